#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace inkfuse {

// The home screen's ticking bomb, kept going: when its counter bursts at 0 a small explosion
// goes off where it stood, and a new bomb is set ticking there a moment later.
class CountdownRearm : public engine::Component {
    INK_COMPONENT(CountdownRearm, engine::Component)
public:
    engine::Vec2 at{0, 0};
    int count = 5;
    float explosionScale = 0.9f;
    static constexpr float kRearmAfter = 1.5f;  // seconds after the burst

    int bursts() const { return bursts_; }
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> bomb_;
    float wait_ = -1;
    int bursts_ = 0;
};

}  // namespace inkfuse
