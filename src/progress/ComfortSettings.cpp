/*
 * Reads and writes the comfort flags through one pair of helpers, so they share one format: 1 is
 * on, and an absent key or another number is off. Larger text also has to reach the engine's
 * global text scale.
 */
#include "progress/ComfortSettings.h"

#include "engine/Preferences.h"
#include "engine/Text.h"
#include "progress/Const.h"

namespace inkfuse {
namespace {

bool Get(const char* key) { return engine::Preferences::GetInt(key, 0) == 1; }
void Set(const char* key, bool on) {
    engine::Preferences::SetInt(key, on ? 1 : 0);
    engine::Preferences::Save();
}

}  // namespace

bool ComfortSettings::LeftHanded() { return Get(Const::prefLeftHanded); }
bool ComfortSettings::ReducedMotion() { return Get(Const::prefReducedMotion); }
bool ComfortSettings::LargerText() { return Get(Const::prefLargerText); }
void ComfortSettings::SetLeftHanded(bool on) { Set(Const::prefLeftHanded, on); }
void ComfortSettings::SetReducedMotion(bool on) { Set(Const::prefReducedMotion, on); }
void ComfortSettings::SetLargerText(bool on) {
    Set(Const::prefLargerText, on);
    // Reads the flag back from the preferences, so it must follow the Set above.
    ApplyTextSize();
}

void ComfortSettings::ApplyTextSize() { engine::Text::scale = LargerText() ? kLargerTextScale : 1.0f; }

}  // namespace inkfuse
