#include "gimmicks/GoalController.h"

#include <cmath>

#include "bombs/BallController.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "stage/PlayMaster.h"
#include "stage/SceneNames.h"

namespace inkfuse {

engine::GameObject* GoalController::Root() const {
    engine::GameObject* p = gameObject()->parent();
    return p ? p : gameObject();
}

float GoalController::Speed() const {
    // A goal without a valid pass time stands instead of flying off to an undefined place.
    return frequency > 0 ? std::fabs(limitRightX - limitLeftX) / frequency : 0.0f;
}

void GoalController::Awake() { caster_ = Root()->Find("Caster"); }

void GoalController::Start() { gm_ = scene().FindFirst<PlayMaster>(); }

void GoalController::Initialize(bool isMove_, float limitLX, float limitRX, float f) {
    limitLeftX = limitLX;
    limitRightX = limitRX;
    frequency = f;
    isMove = isMove_;
    speed = Speed();
    // Head first for the limit farther from where the goal was last heading (0 at the start).
    posX = std::fabs(posX - limitLX) > std::fabs(posX - limitRX) ? limitLX : limitRX;
    if (caster_) caster_->SetActive(isMove);
}

void GoalController::ChangeSprite(bool t) {
    if (frontObj) frontObj->SetActive(t);
}

void GoalController::Update() {
    // While a stage is being authored, edits to the slide show at once.
    if (gm_ && gm_->makeStage) {
        speed = Speed();
        if (caster_) caster_->SetActive(isMove);
    }
}

void GoalController::FixedUpdate() {
    if (!isMove) return;

    engine::Transform& root = Root()->transform();
    engine::Vec3 p = root.position();
    const float d = speed * engine::Time::fixedDeltaTime();
    if (p.x < posX) {
        p.x += d;
        root.SetPosition(p);
        if (p.x >= posX) posX = limitLeftX;
    } else {
        p.x -= d;
        root.SetPosition(p);
        if (p.x < posX) posX = limitRightX;
    }
}

void GoalController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject()->CompareTag(names::kTagBall)) return;
    BallController* ball = other.gameObject()->GetComponentInParent<BallController>();
    engine::GameObject* bomb = ball ? ball->gameObject() : other.gameObject();
    // A bomb already on its way out (a second collider of it, or a second step of this frame)
    // is counted once.
    if (bomb->destroyPending()) return;
    if (!gm_) gm_ = scene().FindFirst<PlayMaster>();
    if (gm_) gm_->BombCount(ball ? ball->mydata : nullptr);
    scene().Destroy(bomb);
}

}  // namespace inkfuse
