/*
 * Leaves the three-star action with MovieRewardController and asks it for a video; the action
 * holds a Ref, so it does nothing if the button is gone when the reward arrives.
 */
#include "ads/MovieStarButton.h"

#include "ads/MovieRewardController.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "stage/PlayMaster.h"

namespace inkfuse {

void MovieStarButton::OnEnable() { mrc = FindFirst<MovieRewardController>(); }

void MovieStarButton::PlayMovie() {
    if (!mrc) return;
    engine::Ref<MovieStarButton> self(this);
    mrc->rewardExecute = [self] {
        if (self) self->PlayMovieExecute();
    };
    mrc->PlayMovie();
}

void MovieStarButton::PlayMovieExecute() {
    if (PlayMaster* gm = FindFirst<PlayMaster>()) gm->ForcedAllStars();
}

}  // namespace inkfuse
