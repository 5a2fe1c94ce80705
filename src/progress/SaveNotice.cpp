#include "progress/SaveNotice.h"

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace inkfuse {

using engine::Preferences;

void SaveNotice::Start() {
    if (panel) panel->SetActive(false);
    // Failures before this scene were already told (or happen in a scene without a notice).
    seenFailures_ = Preferences::totalFailedWrites();
    if (Preferences::readOnly()) Show(kReadOnly);
}

void SaveNotice::Update() {
    const int failures = Preferences::totalFailedWrites();
    if (failures != seenFailures_) {
        seenFailures_ = failures;
        Show(kNotSaved);
    }
    if (left_ <= 0) return;
    // Real time: the slow motion of a failure must not keep it up ten times longer.
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ <= 0 && panel) panel->SetActive(false);
}

void SaveNotice::Show(const char* text) {
    if (label) label->text = text;
    if (panel) panel->SetActive(true);
    left_ = kShowSeconds;
}

}  // namespace inkfuse
