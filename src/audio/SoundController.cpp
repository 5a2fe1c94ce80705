/*
 * Reads and writes one stored float, then passes the same value to the audio system, so the icon,
 * the stored choice and the master volume agree after each call. The icon pointer may be null; the
 * volume still changes.
 */
#include "audio/SoundController.h"

#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "progress/Const.h"

namespace inkfuse {

namespace {
void ShowIcon(engine::GameObject* icon, bool show) {
    if (icon) icon->SetActive(show);
}
}  // namespace

void SoundController::Start() {
    using engine::Preferences;
    if (!Preferences::HasKey(Const::prefBgmVolume)) {
        ShowIcon(soundOffIcon, false);
        Preferences::SetFloat(Const::prefBgmVolume, 1.0f);
    }
    const float v = Preferences::GetFloat(Const::prefBgmVolume, 1.0f);
    ShowIcon(soundOffIcon, v != 1.0f);
    engine::AudioSystem::SetMasterVolume(v);
}

void SoundController::ApplyStoredVolume() {
    engine::AudioSystem::SetMasterVolume(engine::Preferences::GetFloat(Const::prefBgmVolume, 1.0f));
}

void SoundController::ChangeVolume() {
    using engine::Preferences;
    float v = Preferences::GetFloat(Const::prefBgmVolume, 1.0f);
    // Anything but exactly 1 counts as off, as in Start: a stored 0.5 shows the off icon, and the
    // next press gives 1, not 0.
    if (v != 1.0f) {
        ShowIcon(soundOffIcon, false);
        v = 1.0f;
    } else {
        ShowIcon(soundOffIcon, true);
        v = 0.0f;
    }
    Preferences::SetFloat(Const::prefBgmVolume, v);
    engine::AudioSystem::SetMasterVolume(v);
}

}  // namespace inkfuse
