#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace inkfuse {

class BallController;

// The slow motion of a failure: game time runs at `timeScale` for `slowTime` real seconds, then
// the bomb that died explodes.
class TimeManager : public engine::Component {
    INK_COMPONENT(TimeManager, engine::Component)
public:
    float timeScale = 0.1f;
    float slowTime = 1;
    float elapsedTime = 0;
    bool isSlowDown = false;
    engine::Ref<BallController> tempBC;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SlowDown(BallController* b);
    void SetNormalTime();

private:
    double startedAt_ = 0;  // unscaled clock when the slow motion began
};

}  // namespace inkfuse
