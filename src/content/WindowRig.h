#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace inkfuse {

class VillanAnimController;

// The moving parts of a thrower window, found once so that the window's clips can pose them
// every frame without looking anything up.
class WindowRig : public engine::Component {
    INK_COMPONENT(WindowRig, engine::Component)
public:
    engine::GameObject* doorL = nullptr;
    engine::GameObject* doorR = nullptr;
    engine::GameObject* villain = nullptr;
    engine::GameObject* arm = nullptr;
    VillanAnimController* villainAnim = nullptr;

    // open: 0 closed .. 1 open; rise: how far the villain leans out; swing: the arm's angle.
    void Pose(float open, float rise, float swing);
};

}  // namespace inkfuse
