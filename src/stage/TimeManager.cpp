#include "stage/TimeManager.h"

#include "bombs/BallController.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "gimmicks/GoalController.h"

namespace inkfuse {

void TimeManager::Awake() {
    // The time scale belongs to the whole app: a scene left during a slow motion must not hand
    // its tenth-speed clock to the next one.
    engine::Time::SetTimeScale(1);
}

void TimeManager::OnDestroy() {
    if (isSlowDown) engine::Time::SetTimeScale(1);
}

void TimeManager::SlowDown(BallController* b) {
    if (isSlowDown) return;
    tempBC = b;
    elapsedTime = 0;
    startedAt_ = engine::Time::unscaledTimeAsDouble();
    engine::Time::SetTimeScale(timeScale);
    isSlowDown = true;
}

void TimeManager::Update() {
    if (!isSlowDown) return;
    // Read off the real clock rather than summed frame by frame, so a second of 1/60 s frames is
    // a second and not a float rounding short of it.
    elapsedTime = static_cast<float>(engine::Time::unscaledTimeAsDouble() - startedAt_);
    if (elapsedTime >= slowTime) SetNormalTime();
}

void TimeManager::SetNormalTime() {
    engine::Time::SetTimeScale(1);
    isSlowDown = false;
    if (BallController* b = tempBC.get()) b->Explode();
    if (GoalController* goal = FindFirst<GoalController>()) goal->ChangeSprite(false);
}

}  // namespace inkfuse
