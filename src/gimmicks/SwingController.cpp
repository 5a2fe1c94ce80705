#include "gimmicks/SwingController.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace inkfuse {

void SwingController::Start() {
    MoveObjectController::Start();
    if (engine::Camera* cam = engine::Camera::main()) posInScreen = cam->WorldToScreenPoint(transform().position());
    if (gimmickCtrl) {
        angleTxt = gimmickCtrl->GetComponentInChildren<engine::TextMesh>(true);
        ShowAngle(StartAngle(transform().eulerAngles().z));
    }
}

void SwingController::Initialize() {
    MoveObjectController::Initialize();
    dir = rotateDirect == ROTATE_DIRECT::LEFT ? 1 : -1;
    rotate = engine::Vec3(0, 0, swingSpeed * static_cast<float>(dir));
    transform().SetLocalEulerAngles(rotate);
}

void SwingController::Update() {
    MoveObjectController::Update();
    if (isStarted || !engine::Input::GetPointer() || !catchObj) return;
    engine::Transform& root = Root()->transform();
    const engine::Vec3 b = root.position();
    const engine::Vec3 m = engine::Input::pointerWorldPosition();
    // A pointer right on the pivot gives no direction: keep the last one.
    if (std::abs(m.x - b.x) < 1e-6f && std::abs(m.y - b.y) < 1e-6f) return;
    root.SetRotation(GetLookAt(b, engine::Vec3(m.x, m.y, b.z)));
    ShowAngle(DragAngle(transform().eulerAngles().z));
}

engine::Quat SwingController::GetLookAt(engine::Vec3 basePosition, engine::Vec3 lookTargetPosition) {
    const engine::Vec3 from(1, 0, 0);
    const engine::Vec3 d = lookTargetPosition - basePosition;
    const float len = glm::length(d);
    if (len <= 0) return engine::Quat(1, 0, 0, 0);
    const engine::Vec3 to = d / len;
    const float c = glm::dot(from, to);
    // Straight behind: half a turn about the view axis keeps the bar in the picture plane.
    if (c < -0.999999f) return engine::Quat(0, 0, 0, 1);
    const engine::Vec3 axis = glm::cross(from, to);
    return glm::normalize(engine::Quat(1 + c, axis.x, axis.y, axis.z));
}

namespace {

// World angles come back through a quaternion, so a bar set to 200 degrees can read 199.99998:
// settle that noise before taking the whole degrees.
float Settled(float deg) {
    const float r = std::round(deg * 1000.0f) / 1000.0f;
    return r >= 360.0f ? r - 360.0f : r;
}

}  // namespace

int SwingController::StartAngle(float worldZ) {
    const float z = Settled(worldZ);
    const int whole = static_cast<int>(z);
    return z > 180 ? 360 - whole : whole;
}

int SwingController::DragAngle(float worldZ) {
    const float z = Settled(worldZ);
    const int whole = static_cast<int>(z);
    return (z > 180 ? 360 - whole : whole) % 180;
}

std::string SwingController::AngleText(int degrees) {
    // The halfwidth semi-voiced mark stands in for the degree sign.
    return std::to_string(degrees) + "\xEF\xBE\x9F";
}

void SwingController::ShowAngle(int degrees) {
    if (!angleTxt || degrees == shown_) return;
    shown_ = degrees;
    angleTxt->text = AngleText(degrees);
}

}  // namespace inkfuse
