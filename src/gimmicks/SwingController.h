#pragma once
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/TextMesh.h"
#include "gimmicks/MoveObjectController.h"

namespace inkfuse {

// A tilted bar the player turns before play by dragging its rotate handle; the handle shows the
// bar's angle.
class SwingController : public MoveObjectController {
    INK_COMPONENT(SwingController, MoveObjectController)

public:
    enum class ROTATE_DIRECT : int32_t { LEFT = 0, RIGHT = 1 };

    float tilt = 0;
    float swingSpeed = 0;  // the bar's own tilt in degrees
    ROTATE_DIRECT rotateDirect = ROTATE_DIRECT::LEFT;
    engine::Vec3 rotate{0, 0, 0};
    int32_t dir = 1;
    float rotateSpeed = 0.01f;
    engine::Vec3 posInScreen{0, 0, 0};
    engine::TextMesh* angleTxt = nullptr;

    void Start() override;
    void Initialize() override;
    void Update() override;

    // The rotation that turns +x onto the direction from basePosition to lookTargetPosition.
    static engine::Quat GetLookAt(engine::Vec3 basePosition, engine::Vec3 lookTargetPosition);

    // The handle's texts: at the start an angle above 180 reads as its distance below 360; while
    // dragging the value is also folded into 0..179.
    static int StartAngle(float worldZ);
    static int DragAngle(float worldZ);
    static std::string AngleText(int degrees);

private:
    void ShowAngle(int degrees);
    int shown_ = -1;  // the value on the handle, so an unchanged angle builds no new text
};

}  // namespace inkfuse
