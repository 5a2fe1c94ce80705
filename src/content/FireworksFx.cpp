/*
 * Plans a whole fireworks show in Start and plays it back in Update. Each rocket gets its path,
 * launch time, rise time and colour in advance from a private random generator. Update then
 * compares the show's age with those times, leaving a trail while a rocket rises and calling Burst
 * once when it arrives. The age follows scaled game time, so the show slows or stops with the
 * game.
 */
#include "content/FireworksFx.h"

#include <algorithm>
#include <cmath>

#include "content/Art.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "progress/ComfortSettings.h"

namespace inkfuse {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color kColours[] = {Color::Hex(0xff4d6d), Color::Hex(0xffc43d), Color::Hex(0x1fd1a0),
                              Color::Hex(0x4cc9f0), Color::Hex(0xc77dff), Color::Hex(0xff8fab)};

// Every show starts somewhere else in its sequence, yet never touches the game's own randomness.
uint32_t g_shows = 0;

}  // namespace

// Advances a xorshift state and maps its top 24 bits to 0 to 1, with both ends possible. A state
// of zero would stay zero forever.
float FireworksFx::Unit() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777215.0f);
}

void FireworksFx::Start() {
    particles_ = GetComponent<engine::ParticleSystem>();
    // The counter is raised before it is used, so even the first show moves the seed.
    rng_ += 0x9e3779b9u * ++g_shows;
    // Reduced motion cuts the number of rockets; each burst keeps its full particle count.
    count_ = ComfortSettings::ReducedMotion() ? 3 : kRockets;
    // Laid out around the show's own place (the play scene puts it at the origin).
    const Vec2 origin(transform().position());
    float lastX = 0;
    for (int i = 0; i < count_; ++i) {
        Rocket& r = rockets_[static_cast<size_t>(i)];
        // Spread the bursts: each lands at least a couple of units from the one before.
        float x = -3.3f + 6.6f * Unit();
        // After a burst at 0.5, a draw of 1.2 is too close and moves on to 2.9. The limits of 3.3
        // on either side win over the push, so bursts stay within the show's width.
        if (i > 0 && std::fabs(x - lastX) < 2.0f) x = x > lastX ? std::min(3.3f, lastX + 2.4f) : std::max(-3.3f, lastX - 2.4f);
        lastX = x;
        r.to = origin + Vec2(x, 1.6f + 4.0f * Unit());
        // Rockets start below the show's place and up to 0.8 to either side of their target, which
        // tilts the paths.
        r.from = origin + Vec2(x + (Unit() - 0.5f) * 1.6f, -6.6f);
        // The random part is added to the rocket's own slot, so delays do not build up over the
        // show.
        r.launch = static_cast<float>(i) * kLaunchEvery + 0.1f * Unit();
        r.rise = 0.55f + 0.25f * Unit();
        // The factor is just under 6, so a draw of exactly 1 still gives index 5, the last colour.
        r.colour = kColours[static_cast<size_t>(Unit() * 5.999f)];
    }
}

void FireworksFx::Update() {
    if (!particles_) return;
    const float before = age_;
    age_ += engine::Time::deltaTime();
    for (int i = 0; i < count_; ++i) {
        Rocket& r = rockets_[static_cast<size_t>(i)];
        // Skips rockets that are finished or not yet due.
        if (r.burst || age_ < r.launch) continue;
        const float t = std::min((age_ - r.launch) / r.rise, 1.0f);
        // A long frame can jump past the entire rise; the rocket then bursts at its target without
        // a trail. The flag is what keeps it from bursting again next frame.
        if (t >= 1.0f) {
            r.burst = true;
            Burst(r);
            continue;
        }
        if (before >= r.launch + r.rise) continue;
        // The trail: a spark or two where the rocket is now, falling away behind it.
        const float ease = 1 - (1 - t) * (1 - t);
        engine::ParticleBurst trail;
        trail.sprite = art::ParticleDot();
        trail.count = 2;
        trail.spawnRadius = 0.05f;
        trail.speedMin = 0.1f;
        trail.speedMax = 0.5f;
        trail.angleMin = 240;
        trail.angleMax = 300;
        trail.lifeMin = 0.25f;
        trail.lifeMax = 0.45f;
        trail.sizeStart = 0.16f;
        trail.sizeEnd = 0.02f;
        trail.colors[0] = Color::Hex(0xfff3c4);
        trail.toEndColor = true;
        trail.endColor = r.colour;
        // The easing slows the rocket near the top: halfway through the rise, t = 0.5 gives 0.75,
        // so three quarters of the path is done.
        particles_->EmitAt(trail, r.from + (r.to - r.from) * ease, 1.0f);
    }
}

// Emits the flash, the coloured sparks and the late glitter at the rocket's target, not at its
// last trail position, so the place does not depend on the frame rate.
void FireworksFx::Burst(const Rocket& r) {
    ++bursts_;
    engine::ParticleBurst flash;
    flash.sprite = art::ParticleDot();
    flash.count = 1;
    flash.speedMin = flash.speedMax = 0;
    flash.lifeMin = flash.lifeMax = 0.2f;
    flash.sizeStart = 0.9f;
    flash.sizeEnd = 1.4f;
    flash.fadeFrom = 0.1f;
    flash.colors[0] = Color(1, 1, 1, 0.9f);
    particles_->EmitAt(flash, r.to, 1.0f);

    engine::ParticleBurst sparks;
    sparks.sprite = art::ParticleSpark();
    sparks.count = 56;
    // The narrow speed range keeps the sparks close together as an expanding shell.
    sparks.speedMin = 3.0f;
    sparks.speedMax = 4.0f;
    sparks.drag = 1.8f;
    sparks.gravity = 1.4f;
    sparks.stretch = 0.12f;
    sparks.lifeMin = 0.9f;
    sparks.lifeMax = 1.35f;
    sparks.sizeStart = 0.28f;
    sparks.sizeEnd = 0.1f;
    sparks.fadeFrom = 0.55f;
    // One entry in four is white, which mixes bright points into the rocket's colour.
    sparks.colors = {r.colour, r.colour, engine::Color(1, 1, 1, 1), r.colour};
    sparks.colorCount = 4;
    particles_->EmitAt(sparks, r.to, 1.0f);

    engine::ParticleBurst glitter;
    glitter.sprite = art::ParticleStar();
    glitter.count = 10;
    glitter.spawnRadius = 0.9f;
    glitter.speedMin = 0.1f;
    glitter.speedMax = 0.4f;
    glitter.gravity = 0.6f;
    glitter.lifeMin = 0.8f;
    glitter.lifeMax = 1.4f;
    // Spreads the glitter's start over 0.4 seconds, so it twinkles while the sparks are still
    // flying.
    glitter.delayMax = 0.4f;
    glitter.sizeStart = 0.22f;
    glitter.sizeEnd = 0.0f;
    glitter.colors[0] = Color::Hex(0xfffbe6);
    particles_->EmitAt(glitter, r.to, 1.0f);
}

}  // namespace inkfuse
