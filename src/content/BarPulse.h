#pragma once
#include "engine/Component.h"

namespace engine {
class ParticleSystem;
}

namespace inkfuse {

class RopeBehavior;

// A line's bar pulses once as it is placed: it swells across and settles, and a few twinkles
// rise along it. Only the picture moves; the bar's collider never changes.
class BarPulse : public engine::Component {
    INK_COMPONENT(BarPulse, engine::Component)
public:
    static constexpr float kLength = 0.28f;
    RopeBehavior* rope = nullptr;
    engine::ParticleSystem* particles = nullptr;

    int pulses() const { return pulses_; }
    void Update() override;

private:
    bool wasStretching_ = false;
    float age_ = -1;
    int pulses_ = 0;
};

}  // namespace inkfuse
