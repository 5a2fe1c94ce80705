#pragma once
#include <cstdint>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Rigidbody2D.h"
#include "gimmicks/MoveObjectController.h"

namespace inkfuse {

class CannonCollider;

// A cannon: catches the first bomb that enters its mouth, turns through its arc holding it and
// fires it along the barrel. Sits on the cannon's body object; the mouth is its child "Muzzle".
class CannonController : public MoveObjectController {
    INK_COMPONENT(CannonController, MoveObjectController)

public:
    enum class ROTATE_DIRECT : int32_t { LEFT = 0, RIGHT = 1 };

    float tilt = 0;      // half the firing arc, degrees
    float power = 2300;  // applied over one physics step
    bool inBall = false;
    engine::Ref<engine::Rigidbody2D> ballRgd;  // reads as empty once the held bomb is destroyed
    bool isShot = false;
    ROTATE_DIRECT rotateDirect = ROTATE_DIRECT::LEFT;
    engine::Vec3 rotate{0, 0, 1};
    int32_t dir = 1;  // +1 counter-clockwise (LEFT), -1 clockwise (RIGHT)
    float baseGravity = 1;
    CannonCollider* cc = nullptr;

    void Start() override;
    void Initialize() override;
    void Update() override;
    // The barrel turns with a bomb in its mouth and fires it: that is physics, so it runs in
    // the physics step.
    void FixedUpdate() override;
    void SetBall(engine::Rigidbody2D* rgd);
    void SetCC(CannonCollider* c) { cc = c; }

private:
    void Fire();
};

}  // namespace inkfuse
