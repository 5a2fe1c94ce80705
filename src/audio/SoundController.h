#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace inkfuse {

// The sound on/off toggle: mutes or unmutes everything through the master volume and keeps the
// choice in "BgmVolume" (1 on, 0 off). Sits beside its button; the button calls ChangeVolume().
class SoundController : public engine::Component {
    INK_COMPONENT(SoundController, engine::Component)

public:
    engine::GameObject* soundOffIcon = nullptr;  // shown while sound is off

    void ChangeVolume();
    // Sets the master volume to the stored choice (on when nothing is stored). The settings
    // panel may never be opened, so the sound player applies it when it first comes up.
    static void ApplyStoredVolume();

    void Start() override;
};

}  // namespace inkfuse
