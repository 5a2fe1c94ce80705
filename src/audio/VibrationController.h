#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace inkfuse {

// The vibration on/off toggle: keeps the choice in "BgmVibration" (1 on, 0 off) and shows its off
// icon while vibration is off. On a device that cannot vibrate the setting is forced off at every
// start and presses change nothing. Sits beside its button; the button calls ChangeVibration().
class VibrationController : public engine::Component {
    INK_COMPONENT(VibrationController, engine::Component)

public:
    engine::GameObject* vibrationOffIcon = nullptr;

    void ChangeVibration();

    void Start() override;
};

}  // namespace inkfuse
