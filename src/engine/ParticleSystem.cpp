/*
 * Emission turns a burst description into particles with their own random values, already scaled
 * and in world space. Step then ages, moves and removes them, and Render works out size, colour
 * and orientation from each one's age and velocity. Particles refer to sprites by an index into a
 * small shared table, which keeps them plain data that can be copied freely.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RenderContext.h"
#include "engine/Time.h"

namespace engine {

ParticleSystem::ParticleSystem() { SetCapacity(128); }

void ParticleSystem::SetCapacity(int capacity) {
    // Live particles are dropped. The old storage is released first because reserve alone never
    // makes a vector smaller.
    pool_.clear();
    pool_.shrink_to_fit();
    pool_.reserve(static_cast<size_t>(std::max(capacity, 1)));
}

// Returns a value from 0 to 1, both ends included, from the top 24 bits of the state, which a
// float holds exactly. The state must not be zero, since xorshift would then stay at zero; SetSeed
// turns 0 into 1.
float ParticleSystem::Unit() {
    // xorshift32: cheap, and ours alone.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777215.0f);
}

// Bursts with the same sprite share a slot, and slots stay filled after their particles die. The
// sprite must not be null, or it would match an empty slot; EmitAt rejects null beforehand.
uint8_t ParticleSystem::SpriteSlot(const std::shared_ptr<const Sprite>& sprite) {
    for (int i = 0; i < kSpriteSlots; ++i)
        if (sprites_[static_cast<size_t>(i)] == sprite) return static_cast<uint8_t>(i);
    for (int i = 0; i < kSpriteSlots; ++i)
        if (!sprites_[static_cast<size_t>(i)]) {
            sprites_[static_cast<size_t>(i)] = sprite;
            return static_cast<uint8_t>(i);
        }
    // More kinds than slots: reuse the last slot only once nothing alive draws with it.
    const uint8_t last = kSpriteSlots - 1;
    // While particles still use the last slot, new ones take the sprite already in it, so the look
    // of live ones does not change midway.
    if (std::none_of(pool_.begin(), pool_.end(), [&](const Particle& p) { return p.sprite == last; }))
        sprites_[last] = sprite;
    return last;
}

int ParticleSystem::Emit(const ParticleBurst& burst) {
    const Vec3 s = transform().lossyScale();
    // The absolute value keeps sizes and speeds positive when the emitter is mirrored by a
    // negative x scale.
    return EmitAt(burst, Vec2(transform().position()), std::fabs(s.x));
}

int ParticleSystem::EmitAt(const ParticleBurst& b, Vec2 at, float scale) {
    if (!b.sprite) return 0;
    const uint8_t slot = SpriteSlot(b.sprite);
    const int colours = std::clamp(b.colorCount, 1, static_cast<int>(b.colors.size()));
    int made = 0;
    // The capacity test keeps push_back from reallocating. With room for 128 and 120 in use, a
    // burst of 20 makes 8.
    for (int i = 0; i < b.count && pool_.size() < pool_.capacity(); ++i, ++made) {
        Particle p{};
        // The square root spreads particles evenly over the disc's area; a plain random radius
        // would crowd the centre. Each draw advances rng_, so reordering the draws changes what a
        // given seed produces.
        const float spawnA = Range(0.0f, 6.2831853f), spawnR = b.spawnRadius * std::sqrt(Unit());
        p.position = at + (b.offset + Vec2(std::cos(spawnA), std::sin(spawnA)) * spawnR) * scale;
        const float dir = Range(b.angleMin, b.angleMax) * kDeg2Rad;
        p.velocity = Vec2(std::cos(dir), std::sin(dir)) * Range(b.speedMin, b.speedMax) * scale;
        // The minimum keeps age / life in Render from dividing by zero.
        p.life = std::max(Range(b.lifeMin, b.lifeMax), 1e-3f);
        p.delay = b.delayMax > 0 ? Range(0.0f, b.delayMax) : 0.0f;
        p.size0 = b.sizeStart * scale;
        p.size1 = b.sizeEnd * scale;
        p.rotation = Range(0.0f, 360.0f);
        p.spin = Range(b.spinMin, b.spinMax);
        p.gravity = b.gravity * scale;
        p.drag = b.drag;
        p.stretch = b.stretch;
        // Kept below 1 so that the fade in Render never divides by zero.
        p.fadeFrom = std::clamp(b.fadeFrom, 0.0f, 0.999f);
        // Unit can return exactly 1, which with 3 colours gives index 3; the min brings it back to
        // 2.
        p.color = b.colors[static_cast<size_t>(std::min(colours - 1, static_cast<int>(Unit() * colours)))];
        p.endColor = b.endColor;
        p.toEnd = b.toEndColor;
        p.sprite = slot;
        pool_.push_back(p);
    }
    return made;
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    for (size_t i = 0; i < pool_.size();) {
        Particle& p = pool_[i];
        if (p.delay > 0) {
            // Ageing starts on the step after the delay runs out, so a particle first appears at
            // age 0.
            p.delay -= dt;
            ++i;
            continue;
        }
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap and i stays put, so the moved one still gets its
            // step.
            p = pool_.back();  // order does not matter; drawing order is not kept
            pool_.pop_back();
            continue;
        }
        p.velocity.y -= p.gravity * dt;
        // Without the floor at 0, a large drag or a long frame would reverse the velocity.
        if (p.drag > 0) p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
}

void ParticleSystem::Update() { Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Render(RenderContext& ctx) {
    const glm::mat3& view = ctx.view().worldToPixels;
    for (const Particle& p : pool_) {
        if (p.delay > 0) continue;
        const Sprite* sprite = sprites_[p.sprite].get();
        if (!sprite) continue;
        const float t = p.age / p.life;
        const float size = p.size0 + (p.size1 - p.size0) * t;
        if (size <= 0) continue;
        Color c = p.color;
        if (p.toEnd) {
            c = {c.r + (p.endColor.r - c.r) * t, c.g + (p.endColor.g - c.g) * t, c.b + (p.endColor.b - c.b) * t,
                 c.a + (p.endColor.a - c.a) * t};
        }
        // With fadeFrom 0.6, a particle at t = 0.8 is halfway through its fade and keeps half its
        // alpha.
        if (t > p.fadeFrom) c.a *= 1.0f - (t - p.fadeFrom) / (1.0f - p.fadeFrom);
        // Scales the sprite so that its width equals size; its height keeps the same proportion.
        const float k = size / std::max(sprite->size().x, 1e-4f);
        float angle = p.rotation * kDeg2Rad;
        Vec2 scale(k, k);
        if (p.stretch > 0) {
            const float speed = glm::length(p.velocity);
            // A stretched particle points along its motion instead of its spin, unless it is
            // almost still. At stretch 0.5 and speed 2 it is drawn twice as long.
            if (speed > 1e-4f) angle = std::atan2(p.velocity.y, p.velocity.x);
            scale.x *= 1.0f + p.stretch * speed;
        }
        const float cs = std::cos(angle), sn = std::sin(angle);
        glm::mat3 m(1.0f);
        m[0] = Vec3(cs * scale.x, sn * scale.x, 0);
        m[1] = Vec3(-sn * scale.y, cs * scale.y, 0);
        m[2] = Vec3(p.position, 1);
        ctx.DrawSprite(*sprite, view * m, c);
    }
}

Vec2 ParticleSystem::minCorner() const {
    if (pool_.empty()) return {0, 0};
    Vec2 m = pool_.front().position;
    // Particles still waiting out their delay count towards the box too.
    for (const Particle& p : pool_) m = glm::min(m, p.position);
    return m;
}

Vec2 ParticleSystem::maxCorner() const {
    if (pool_.empty()) return {0, 0};
    Vec2 m = pool_.front().position;
    for (const Particle& p : pool_) m = glm::max(m, p.position);
    return m;
}

}  // namespace engine
