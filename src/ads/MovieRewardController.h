#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace inkfuse {

// The stage scene's go-between for the rewarded offers: asks the ad manager for the video, and
// runs the offer's action half a second after the video closes, if the reward was granted.
class MovieRewardController : public engine::Component {
    INK_COMPONENT(MovieRewardController, engine::Component)
public:
    using RewardExecute = std::function<void()>;

    bool isFinished = false;
    bool isLoading = false;
    RewardExecute rewardExecute;

    void Awake() override;
    void OnDestroy() override;

    void PlayMovie();
    void MovieFinished();
    void MovieClosed();
    void MovieFailed();
    void MovieTimeOut();

private:
    engine::Task MoviePlay();
    // `closed`: started by the video's close rather than by a failed load.
    engine::Task MovieClosedExecute(bool closed);
};

}  // namespace inkfuse
