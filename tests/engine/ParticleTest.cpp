#include <gtest/gtest.h>

#include <memory>

#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::Vec2;

namespace {

ParticleBurst Burst(int count) {
    static const auto dot = [] {
        auto s = std::make_shared<engine::Sprite>(Vec2(1, 1));
        s->Circle({0, 0}, 0.5f, engine::Color::White());
        return std::shared_ptr<const engine::Sprite>(s);
    }();
    ParticleBurst b;
    b.sprite = dot;
    b.count = count;
    b.lifeMin = b.lifeMax = 0.5f;
    return b;
}

}  // namespace

// A full pool drops what does not fit instead of growing; dead particles free their places.
TEST(ParticleSystem, PoolNeverGrowsAndRecyclesDeadParticles) {
    ParticleSystem ps;
    ps.SetCapacity(10);
    EXPECT_EQ(ps.EmitAt(Burst(8), {0, 0}, 1), 8);
    EXPECT_EQ(ps.EmitAt(Burst(8), {0, 0}, 1), 2);
    EXPECT_EQ(ps.aliveCount(), 10);
    EXPECT_EQ(ps.capacity(), 10);
    ps.Step(0.49f);
    EXPECT_EQ(ps.aliveCount(), 10);
    ps.Step(0.02f);
    EXPECT_EQ(ps.aliveCount(), 0);
    EXPECT_EQ(ps.EmitAt(Burst(4), {0, 0}, 1), 4);
    EXPECT_EQ(ps.capacity(), 10);
}

// Motion: speed and gravity scale with the emitter, a delay holds a particle back (it does not age).
TEST(ParticleSystem, MotionFollowsTheBurstAndTheEmitterScale) {
    struct Case {
        float scale, speed, gravity, delay;
        Vec2 expected;  // centre after 0.5 s
    };
    const Case cases[] = {
        {1, 2, 0, 0, {1.0f, 0}},       // straight along +x at 2 units/s
        {3, 2, 0, 0, {3.0f, 0}},       // three times as large flies three times as far
        {1, 0, 4, 0, {0, -0.5167f}},  // velocity first, then position: 4 * 465 / 3600
        {1, 2, 0, 10, {0, 0}},         // still waiting
    };
    for (const Case& c : cases) {
        ParticleSystem ps;
        ParticleBurst b = Burst(1);
        b.lifeMin = b.lifeMax = 20;
        b.speedMin = b.speedMax = c.speed;
        b.angleMin = b.angleMax = 0;
        b.gravity = c.gravity;
        b.delayMax = c.delay;
        b.offset = {0, 0};
        ps.EmitAt(b, {0, 0}, c.scale);
        for (int i = 0; i < 30; ++i) ps.Step(1.0f / 60.0f);
        if (c.delay > 0) {
            EXPECT_EQ(ps.aliveCount(), 1);
            continue;
        }
        EXPECT_NEAR(ps.minCorner().x, c.expected.x, 0.02f) << c.scale << " " << c.gravity;
        EXPECT_NEAR(ps.minCorner().y, c.expected.y, 0.01f) << c.scale << " " << c.gravity;
    }
}

// The same seed gives the same particles; the system keeps its own random sequence.
TEST(ParticleSystem, SeededSequenceRepeats) {
    ParticleBurst b = Burst(20);
    b.speedMin = 1;
    b.speedMax = 3;
    b.lifeMin = b.lifeMax = 5;
    auto run = [&](uint32_t seed) {
        ParticleSystem ps;
        ps.SetSeed(seed);
        ps.EmitAt(b, {0, 0}, 1);
        for (int i = 0; i < 10; ++i) ps.Step(0.05f);
        return std::make_pair(ps.minCorner(), ps.maxCorner());
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}
