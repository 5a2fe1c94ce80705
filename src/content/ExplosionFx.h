#pragma once
#include "engine/Component.h"

namespace engine {
class ParticleSystem;
}

namespace inkfuse {

// The explosion's look, played once when the effect object starts: a flash and a shock ring, a
// fireball that burns from yellow to red, smoke that rises and spreads, debris and sparks, and a
// short screen shake. Its size follows the effect object's scale (the failing bomb's is 3, a
// chain explosion's 1 to 1.5). With reduced motion: no shake and fewer particles.
class ExplosionFx : public engine::Component {
    INK_COMPONENT(ExplosionFx, engine::Component)
public:
    static constexpr float kShakeSeconds = 0.15f;

    void Start() override;

private:
    engine::ParticleSystem* particles_ = nullptr;
};

}  // namespace inkfuse
