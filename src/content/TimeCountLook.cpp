#include "content/TimeCountLook.h"

#include <cmath>

#include "bombs/BallController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace inkfuse {

using engine::Vec3;

void TimeCountLook::Update() {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    // Upright in the world; a bomb thrown from a mirrored window stays mirrored (its count
    // flips its own scale to read the right way round).
    const bool mirrored = parent->forward().z < 0;
    const engine::Quat target = engine::EulerToQuat(Vec3(0, mirrored ? 180.0f : 0.0f, 0));
    transform().SetLocalRotation(glm::inverse(parent->rotation()) * target);

    float k = 1;
    if (bomb && bomb->limit > 0 && !bomb->isFake && bomb->status == BallController::STATUS::NORMAL) {
        const float left = bomb->limit - bomb->time;
        if (left < 1.0f && left > 0) k = 1 + kBeat * std::fabs(std::sin(left * 3.14159265f * 3.0f));
    }
    const Vec3 s = transform().localScale();
    transform().SetLocalScale(Vec3(std::copysign(size * k, s.x), size * k, s.z));
}

}  // namespace inkfuse
