#include "gimmicks/CannonController.h"

#include "audio/SeManager.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "gimmicks/CannonCollider.h"

namespace inkfuse {

void CannonController::Start() { MoveObjectController::Start(); }

void CannonController::Initialize() {
    MoveObjectController::Initialize();
    dir = rotateDirect == ROTATE_DIRECT::LEFT ? 1 : -1;
    rotate = engine::Vec3(0, 0, static_cast<float>(dir));
    // Rest at the start of the arc.
    transform().SetLocalEulerAngles(engine::Vec3(0, 0, -static_cast<float>(dir) * tilt));
    if (engine::Transform* muzzle = transform().Find("Muzzle"))
        if (auto* c = muzzle->gameObject()->GetComponent<engine::Collider2D>()) c->SetEnabled(true);
    inBall = false;
    isShot = false;
    ballRgd.reset();
    if (cc) cc->usedCannon = false;
}

void CannonController::SetBall(engine::Rigidbody2D* rgd) {
    if (SeManager* se = scene().FindFirst<SeManager>()) se->PlayCannonSet();
    ballRgd = rgd;
    rgd->SetVelocity({0, 0});
    baseGravity = rgd->gravityScale();
    rgd->SetGravityScale(0);
    inBall = true;
}

void CannonController::Update() { MoveObjectController::Update(); }

void CannonController::FixedUpdate() {
    if (!inBall || isShot) return;
    if (!ballRgd) {
        // The held bomb went (a retry, a chain explosion): nothing to fire. The mouth stays shut
        // and the barrel where it is until the next reset.
        inBall = false;
        return;
    }
    transform().Rotate(rotate * (60.0f * engine::Time::fixedDeltaTime()));
    const float z = transform().localEulerAngles().z;
    if (z >= tilt && z <= 360.0f - tilt) {
        // Past the end of the arc: snap to it and shoot.
        transform().SetLocalEulerAngles(engine::Vec3(0, 0, static_cast<float>(dir) * tilt));
        Fire();
    }
}

void CannonController::Fire() {
    if (SeManager* se = scene().FindFirst<SeManager>()) se->PlayCannonShoot();
    engine::Rigidbody2D* rgd = ballRgd.get();
    rgd->SetGravityScale(baseGravity);
    rgd->gameObject()->transform().SetParent(nullptr, true);
    const engine::Vec3 along = transform().right();
    rgd->AddForce(engine::Vec2(along.x, along.y) * power, engine::ForceMode::Force);
    isShot = true;
    inBall = false;
}

}  // namespace inkfuse
