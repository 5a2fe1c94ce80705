/*
 * Runs the failed panel's countdown and its skip offer. OnEnable hides the other buttons, and
 * Update or a refusal brings them back through NoThanks. An accepted video ends in
 * PlayMovieExecute, which clears the stage before loading onward.
 */
#include "ads/MovieRetryButton.h"

#include <cmath>
#include <string>

#include "ads/MovieRewardController.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "stage/PlayMaster.h"
#include "stage/Nextload.h"

namespace inkfuse {

void MovieRetryButton::OnEnable() {
    for (engine::GameObject* b : buttons)
        if (b) b->SetActive(false);
    mrc = FindFirst<MovieRewardController>();
}

void MovieRetryButton::Update() {
    timer += engine::Time::deltaTime();
    // Rounded down to whole seconds: with disableTime 2 and timer 0.5, the label shows 1.
    const int left = static_cast<int>(std::floor(disableTime - timer));
    if (countDown && left != shown_) {
        shown_ = left;
        countDown->text = std::to_string(left);
    }
    if (timer >= disableTime) NoThanks();
}

void MovieRetryButton::NoThanks() {
    // Update calls this on every frame after the countdown, so only objects in the wrong state are
    // switched.
    if (noThanksBtn && noThanksBtn->activeSelf()) noThanksBtn->SetActive(false);
    for (engine::GameObject* b : buttons)
        if (b && !b->activeSelf()) b->SetActive(true);
}

void MovieRetryButton::PlayMovie() {
    if (!mrc) return;
    engine::Ref<MovieRetryButton> self(this);
    mrc->rewardExecute = [self] {
        if (self) self->PlayMovieExecute();
    };
    mrc->PlayMovie();
}

void MovieRetryButton::PlayMovieExecute() {
    if (PlayMaster* gm = FindFirst<PlayMaster>()) gm->ForcedClear();
    if (Nextload* next = GetComponent<Nextload>()) next->Load(false);
}

}  // namespace inkfuse
