#pragma once
#include "engine/Component.h"

namespace inkfuse {

class MovieRewardController;

// The all-stars offer on the clear panel: watch a video to record the stage with three stars.
class MovieStarButton : public engine::Component {
    INK_COMPONENT(MovieStarButton, engine::Component)
public:
    MovieRewardController* mrc = nullptr;

    void OnEnable() override;

    void PlayMovie();
    void PlayMovieExecute();
};

}  // namespace inkfuse
