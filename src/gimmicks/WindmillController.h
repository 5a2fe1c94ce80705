#pragma once
#include <cstdint>

#include "engine/Math.h"
#include "gimmicks/MoveObjectController.h"

namespace inkfuse {

// A windmill that never stops turning and whirrs while something keeps touching it.
class WindmillController : public MoveObjectController {
    INK_COMPONENT(WindmillController, MoveObjectController)

public:
    enum class ROTATE_DIRECT : int32_t { LEFT = 0, RIGHT = 1 };

    float rotateSpeed = 0;  // degrees per 1/60 s
    ROTATE_DIRECT rotateDirect = ROTATE_DIRECT::LEFT;  // RIGHT mirrors the windmill
    engine::Vec3 rotate{0, 0, 0};
    bool isTouch = false;
    bool isPlaySe = false;
    float touchTime = 0;
    bool willStopSe = false;
    float willStopSeTime = 0;

    void Start() override;
    void Initialize() override;
    void Update() override;
    // The blades are a body: they turn in the physics step.
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
};

}  // namespace inkfuse
