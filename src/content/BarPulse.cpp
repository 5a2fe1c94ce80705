/*
 * Watches a rope's stretching flag and, when it drops without the rope breaking, plays a short
 * sideways swell with a row of twinkles. The flag's last value is kept between frames to find that
 * moment, and age_ runs the animation from 0, with a negative age meaning idle.
 */
#include "content/BarPulse.h"

#include <algorithm>
#include <cmath>

#include "content/Art.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "lines/RopeBehavior.h"
#include "progress/ComfortSettings.h"

namespace inkfuse {

using engine::Vec2;
using engine::Vec3;

void BarPulse::Update() {
    if (!rope) return;
    const bool stretching = rope->isStretching;
    if (wasStretching_ && !stretching && !rope->isBreaking) {
        ++pulses_;
        // Reduced motion counts the pulse but leaves the age negative, which skips both the
        // twinkles and the swell.
        age_ = ComfortSettings::ReducedMotion() ? -1.0f : 0.0f;
        if (particles && age_ >= 0) {
            // Along the bar, from its start to its end as drawn.
            const Vec2 a(transform().TransformPoint(Vec3(0, 0, 0)));
            const Vec2 b(transform().TransformPoint(Vec3(0, 1.0f / RopeBehavior::initLength, 0)));
            engine::ParticleBurst twinkle;
            twinkle.sprite = art::ParticleStar();
            twinkle.count = 1;
            twinkle.speedMin = 0.3f;
            twinkle.speedMax = 0.8f;
            twinkle.angleMin = 60;
            twinkle.angleMax = 120;
            twinkle.lifeMin = 0.35f;
            twinkle.lifeMax = 0.6f;
            twinkle.sizeStart = 0.26f;
            twinkle.sizeEnd = 0.02f;
            twinkle.colors = {engine::Color::Hex(0xfff1b8), engine::Color::Hex(0xa9def9)};
            twinkle.colorCount = 2;
            constexpr int kTwinkles = 8;
            // Each twinkle sits in the middle of its eighth of the bar, from 0.0625 to 0.9375.
            for (int i = 0; i < kTwinkles; ++i)
                particles->EmitAt(twinkle, a + (b - a) * ((static_cast<float>(i) + 0.5f) / kTwinkles), 1.0f);
        }
    }
    wasStretching_ = stretching;
    if (age_ < 0) return;
    age_ += engine::Time::unscaledDeltaTime();
    const float t = std::min(age_ / kLength, 1.0f);
    // At t = 0.5 the sine is 1 and the damping 0.8, so the width peaks near 1.36.
    const float swell = std::sin(t * 3.14159265f) * (1 - 0.4f * t);
    transform().SetLocalScale(Vec3(1 + 0.45f * swell, 1, 1));
    // Sets the exact resting scale, free of rounding in the sine.
    if (t >= 1) {
        transform().SetLocalScale(Vec3(1, 1, 1));
        age_ = -1;
    }
}

}  // namespace inkfuse
