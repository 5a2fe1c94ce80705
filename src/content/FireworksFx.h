#pragma once
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class ParticleSystem;
}

namespace inkfuse {

// The clear's fireworks: rockets launched one after another from the street at varied places,
// each rising on a trail of sparks and bursting in its own colour high over the stage.
class FireworksFx : public engine::Component {
    INK_COMPONENT(FireworksFx, engine::Component)
public:
    static constexpr int kRockets = 7;
    static constexpr float kLaunchEvery = 0.32f;

    void Start() override;
    void Update() override;
    int burstCount() const { return bursts_; }

private:
    struct Rocket {
        engine::Vec2 from, to;
        float launch = 0, rise = 0.7f;
        engine::Color colour;
        bool burst = false;
    };
    float Unit();
    void Burst(const Rocket& r);

    engine::ParticleSystem* particles_ = nullptr;
    std::array<Rocket, kRockets> rockets_{};
    int count_ = kRockets;
    float age_ = 0;
    int bursts_ = 0;
    uint32_t rng_ = 0x1b873593u;
};

}  // namespace inkfuse
