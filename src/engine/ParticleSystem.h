#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

// One emission: how many particles, where they start, how they move, grow and fade. Sizes,
// speeds, offsets and gravity are in world units and are multiplied by the emitter's scale, so
// an effect made three times larger also flies three times as far.
struct ParticleBurst {
    std::shared_ptr<const Sprite> sprite;  // drawn at `size` across (its own width = 1 size)
    int count = 8;
    Vec2 offset{0, 0};          // from the emitter's position
    float spawnRadius = 0;      // particles start anywhere inside this disc
    float speedMin = 1, speedMax = 2;
    float angleMin = 0, angleMax = 360;  // direction of travel, degrees counter-clockwise from +x
    float lifeMin = 0.5f, lifeMax = 1.0f;
    float sizeStart = 0.2f, sizeEnd = 0.0f;
    float gravity = 0;          // downward acceleration
    float drag = 0;             // fraction of speed lost per second
    float spinMin = 0, spinMax = 0;      // degrees per second
    float stretch = 0;          // lengthens along the velocity: extra length per unit of speed
    float fadeFrom = 0.6f;      // share of the life after which the alpha falls to 0
    float delayMax = 0;         // each particle waits up to this long before it appears
    std::array<Color, 4> colors{Color::White(), Color::White(), Color::White(), Color::White()};
    int colorCount = 1;         // a particle takes one of the first `colorCount` colours
    Color endColor = Color::White();
    bool toEndColor = false;    // blend from the particle's colour to endColor over its life
};

// A pool of simple particles drawn in the world. All the memory is taken by SetCapacity; Emit,
// the per-frame step and drawing never allocate (a full pool drops new particles instead).
// Particles live in world space: moving the emitter does not drag the ones already out.
class ParticleSystem : public Renderer {
    INK_COMPONENT(ParticleSystem, Renderer)
public:
    ParticleSystem();

    void SetCapacity(int capacity);
    int capacity() const { return static_cast<int>(pool_.capacity()); }
    int aliveCount() const { return static_cast<int>(pool_.size()); }
    // Its own random sequence, so effects never move the game's.
    void SetSeed(uint32_t seed) { rng_ = seed ? seed : 1u; }
    // Advances on real time rather than game time (effects that play over a pause or slow motion).
    bool useUnscaledTime = false;

    // Returns the number of particles actually emitted.
    int Emit(const ParticleBurst& burst);
    int EmitAt(const ParticleBurst& burst, Vec2 worldPosition, float scale);
    void Clear() { pool_.clear(); }

    // One step of `dt` seconds; Update calls it with the frame's time.
    void Step(float dt);
    void Update() override;
    void Render(RenderContext& ctx) override;

    // The bounding box of the live particles' centres (empty rect when none).
    Vec2 minCorner() const;
    Vec2 maxCorner() const;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, delay;
        float size0, size1;
        float rotation, spin;
        float gravity, drag, stretch, fadeFrom;
        Color color, endColor;
        bool toEnd;
        uint8_t sprite;
    };
    float Unit();
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    uint8_t SpriteSlot(const std::shared_ptr<const Sprite>& sprite);

    std::vector<Particle> pool_;
    static constexpr int kSpriteSlots = 8;
    std::array<std::shared_ptr<const Sprite>, kSpriteSlots> sprites_;
    uint32_t rng_ = 0x2545f491u;
};

}  // namespace engine
