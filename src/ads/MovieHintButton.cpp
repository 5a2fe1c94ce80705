/*
 * Keeps a hint offer's label and video badge in step with the stage's next hint, and hands that
 * hint over when pressed. A free hint goes straight to PlayMovieExecute; otherwise that call is
 * left with MovieRewardController to run after the reward.
 */
#include "ads/MovieHintButton.h"

#include "ads/MovieRewardController.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "stage/HintController.h"
#include "stage/Reload.h"

namespace inkfuse {

void MovieHintButton::OnEnable() {
    if (!mrc) mrc = FindFirst<MovieRewardController>();
    if (!hints) hints = FindFirst<HintController>();
    Update();
}

void MovieHintButton::Update() {
    const int next = hints ? hints->NextLevel() : 0;
    if (next == shown_) return;
    shown_ = next;
    if (label) label->text = HintController::Label(next);
    if (videoBadge) videoBadge->SetActive(next > 0 && !HintController::Free(next));
}

void MovieHintButton::PlayMovie() {
    const int next = hints ? hints->NextLevel() : 0;
    // Level 0 means there is no hint to offer.
    if (next == 0) return;
    if (HintController::Free(next)) {
        PlayMovieExecute(next);
        return;
    }
    if (!mrc) return;
    // The reward comes later, when this button may be gone, so the action checks a Ref. The level
    // is the one offered at the press.
    engine::Ref<MovieHintButton> self(this);
    mrc->rewardExecute = [self, next] {
        if (self) self->PlayMovieExecute(next);
    };
    mrc->PlayMovie();
}

void MovieHintButton::PlayMovieExecute(int level) {
    if (!hints) return;
    hints->Take(level);
    // A restart, not a scene change: no interstitial before it.
    if (restart)
        if (Reload* reload = GetComponent<Reload>()) reload->LoadScene();
}

}  // namespace inkfuse
