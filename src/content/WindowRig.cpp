#include "content/WindowRig.h"

#include "engine/GameObject.h"

namespace inkfuse {

using engine::Vec3;

void WindowRig::Pose(float open, float rise, float swing) {
    const float sx = 1.0f - 0.85f * open;
    if (doorL) doorL->transform().SetLocalScale(Vec3(sx, 1, 1));
    if (doorR) doorR->transform().SetLocalScale(Vec3(-sx, 1, 1));
    // The villain stands on the sill, behind the shutters until they open.
    if (villain) villain->transform().SetLocalPosition(Vec3(0, -0.55f + 0.12f * rise, 0));
    if (arm) arm->transform().SetLocalEulerAngles(Vec3(0, 0, swing));
}

}  // namespace inkfuse
