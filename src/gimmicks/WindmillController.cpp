/*
 * Spins the windmill in the physics step and decides when its whirr starts and stops. The
 * collision callbacks mainly set flags, and Update does the timing: more than 0.5 s of contact
 * starts the sound, and more than 0.1 s after contact ends stops it.
 */
#include "gimmicks/WindmillController.h"

#include "audio/SeManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace inkfuse {

void WindmillController::Start() { MoveObjectController::Start(); }

void WindmillController::Initialize() {
    MoveObjectController::Initialize();
    engine::Transform& root = Root()->transform();
    const engine::Vec3 e = root.localEulerAngles();
    root.SetLocalEulerAngles(engine::Vec3(e.x, rotateDirect == ROTATE_DIRECT::RIGHT ? 180.0f : 0.0f, e.z));
    rotate = engine::Vec3(0, 0, -rotateSpeed);
}

void WindmillController::Update() {
    MoveObjectController::Update();
    const float dt = engine::Time::deltaTime();

    if (willStopSe) {
        willStopSeTime += dt;
        if (willStopSeTime > 0.1f) {
            if (SeManager* se = scene().FindFirst<SeManager>()) se->StopWindmill();
            isPlaySe = false;
            willStopSe = false;
            willStopSeTime = 0;
        }
    }
    if (isTouch && !isPlaySe) {
        touchTime += dt;
        if (touchTime > 0.5f) {
            if (SeManager* se = scene().FindFirst<SeManager>()) se->PlayWindmill();
            isPlaySe = true;
        }
    }
}

// Scaling by 60 times the step length makes the speed independent of the physics rate: a
// rotateSpeed of 2 turns 2.4 degrees in a 0.02 s step.
void WindmillController::FixedUpdate() { transform().Rotate(rotate * (60.0f * engine::Time::fixedDeltaTime())); }

void WindmillController::OnCollisionEnter2D(const engine::Collision2D&) {
    if (willStopSe) {
        // Touched again before the whirr stopped: it just carries on.
        willStopSe = false;
        willStopSeTime = 0;
    } else if (SeManager* se = scene().FindFirst<SeManager>()) {
        se->playCollide();
    }
    isTouch = true;
}

void WindmillController::OnCollisionExit2D(const engine::Collision2D&) {
    isTouch = false;
    touchTime = 0;
    // A touch that ended before the whirr began has nothing to stop, so no countdown starts.
    if (isPlaySe) willStopSe = true;
}

}  // namespace inkfuse
