/*
 * Checks the timed effects by stepping them frame by frame in a small scene that starts with only
 * a camera and its shake component. Each test starts an effect, from a prefab or by adding its
 * component, runs a number of frames and then reads the component's state, the particle bounds or
 * the sound cue log. Frame counts are worked out from seconds at 60 frames a second, so start,
 * step and read have to stay in that order.
 */
#include <gtest/gtest.h>

#include "bombs/BombController.h"
#include "content/CountdownRearm.h"
#include "content/ExplosionFx.h"
#include "content/FireworksFx.h"
#include "content/SoundBank.h"
#include "content/StarFlyIn.h"
#include "content/TimeCountLook.h"
#include "bombs/BallController.h"
#include "audio/SeManager.h"
#include "content/Templates.h"
#include "engine/Camera.h"
#include "engine/CameraShake.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "progress/ComfortSettings.h"
#include "support/EngineFixture.h"

using engine::Vec3;

namespace {

class EffectsTest : public testing_support::EngineFixture {
protected:
    // The camera and its shake have to be in the scene before an effect starts: shake() and
    // camera() search for them on each call, and the tests use the result without a null check.
    void SetUp() override {
        Boot([](engine::Scene& s) {
            engine::GameObject* cam = s.CreateObject("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<engine::Camera>();
            cam->AddComponent<engine::CameraShake>();
        });
    }
    // Position and scale are set before the one frame runs, so the caller gets an effect in its
    // final place whose particles are out and whose shake, if there is one, has begun.
    engine::GameObject* Explode(float scale) {
        engine::GameObject* fx = scene().Instantiate(inkfuse::templates::ExplosionEffect());
        fx->transform().SetPosition(Vec3(1, -5, 0));
        fx->transform().SetLocalScale(Vec3(scale, scale, scale));
        Frames(1);
        return fx;
    }
    engine::CameraShake* shake() { return scene().FindFirst<engine::CameraShake>(); }
    engine::Camera* camera() { return scene().FindFirst<engine::Camera>(); }
};

}  // namespace

// The explosion shakes the screen for a moment and leaves the camera where it was.
TEST_F(EffectsTest, ExplosionShakesBrieflyAroundTheExplosion) {
    engine::GameObject* fx = Explode(3);
    EXPECT_TRUE(shake()->shaking());
    Frames(1);
    EXPECT_NE(camera()->shakeOffset, engine::Vec2(0, 0));
    // One frame more than the shake's length, on top of the two already run, so that rounding to
    // whole frames can't leave it running.
    Frames(static_cast<int>(inkfuse::ExplosionFx::kShakeSeconds * 60) + 1);
    EXPECT_FALSE(shake()->shaking());
    EXPECT_EQ(camera()->shakeOffset, engine::Vec2(0, 0));
    // The shake lives in shakeOffset alone, so the camera's own position has to stay at the
    // origin.
    EXPECT_EQ(camera()->transform().position(), Vec3(0, 0, 0));

    // The fireball sits on the bomb and the debris falls back down over the next second.
    auto* ps = fx->GetComponent<engine::ParticleSystem>();
    ASSERT_GT(ps->aliveCount(), 20);
    // The bomb is at x = 1, y = -5, so the particles must reach to both sides of it and above it.
    EXPECT_LT(ps->minCorner().x, 1.0f);
    EXPECT_GT(ps->maxCorner().x, 1.0f);
    EXPECT_GT(ps->maxCorner().y, -5.0f);
    Frames(200);
    EXPECT_EQ(ps->aliveCount(), 0);
}

// Reduced motion: no shake at all, and far fewer particles.
TEST_F(EffectsTest, ReducedMotionStopsTheShakeAndThinsTheParticles) {
    const int full = Explode(3)->GetComponent<engine::ParticleSystem>()->aliveCount();
    // Both explosions share one shake component, so the first shake needs time to end; a leftover
    // would fail the check below.
    Frames(30);
    inkfuse::ComfortSettings::SetReducedMotion(true);
    EXPECT_EQ(engine::Preferences::GetInt("ReducedMotion"), 1);
    engine::GameObject* fx = Explode(3);
    EXPECT_FALSE(shake()->shaking());
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_EQ(camera()->shakeOffset, engine::Vec2(0, 0));
    }
    EXPECT_LT(fx->GetComponent<engine::ParticleSystem>()->aliveCount(), full / 2);
}

// Fireworks: every rocket bursts, at places spread over the sky.
TEST_F(EffectsTest, FireworksBurstEveryRocketAcrossTheSky) {
    engine::GameObject* show = scene().Instantiate(inkfuse::templates::Fireworks());
    Frames(60 * 3);
    auto* fw = show->GetComponent<inkfuse::FireworksFx>();
    EXPECT_EQ(fw->burstCount(), inkfuse::FireworksFx::kRockets);
    auto* ps = show->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(ps->maxCorner().x - ps->minCorner().x, 4.0f);
    EXPECT_GT(ps->maxCorner().y, 1.5f);
}

// Stars land one after another, each with its chime, and rest at their own size.
TEST_F(EffectsTest, ClearStarsFlyInOneByOneWithAChimeEach) {
    inkfuse::sound::AddSePlayer(scene());
    inkfuse::SeManager::ClearCueLog();
    std::vector<inkfuse::StarFlyIn*> stars;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* go = scene().CreateObject("Lit");
        // Inactive while it is set up, so that order is in place before the star starts and all
        // three can start together below.
        go->SetActive(false);
        auto* s = go->AddComponent<inkfuse::StarFlyIn>();
        s->order = i;
        stars.push_back(s);
    }
    for (auto* s : stars) s->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(stars[2]->transform().localScale().x, 0.0f) << "the last star waits its turn";
    // -1 means not landed yet, and the first frame that reports a landing is kept. A star still in
    // the air after the 119 frames keeps -1 and stops the test at the ASSERT_GE.
    int landedAt[3] = {-1, -1, -1};
    for (int f = 1; f < 120; ++f) {
        Frames(1);
        for (int i = 0; i < 3; ++i)
            if (landedAt[i] < 0 && stars[static_cast<size_t>(i)]->landed()) landedAt[i] = f;
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(landedAt[i], 0) << i;
        EXPECT_EQ(stars[static_cast<size_t>(i)]->transform().localScale(), Vec3(1, 1, 1));
    }
    // Neighbouring stars land kEvery seconds apart, give or take two frames.
    EXPECT_NEAR(landedAt[1] - landedAt[0], inkfuse::StarFlyIn::kEvery * 60, 2);
    EXPECT_NEAR(landedAt[2] - landedAt[1], inkfuse::StarFlyIn::kEvery * 60, 2);
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayStar"), 3);
}

// The count stays upright on a spinning bomb, mirrored or not, and beats in the last second only.
TEST_F(EffectsTest, TimeCountStaysUprightAndBeatsInItsLastSecond) {
    engine::GameObject* bomb = scene().CreateObject("TimeBomb");
    auto* ball = bomb->AddComponent<inkfuse::BallController>();
    engine::GameObject* count = scene().CreateObject("TimeCount", bomb);
    count->transform().SetLocalScale(Vec3(-0.01f, 0.01f, 1));  // a mirrored throw's flip
    auto* look = count->AddComponent<inkfuse::TimeCountLook>();
    look->bomb = ball;
    ball->limit = 5;
    for (float mirror : {0.0f, 180.0f}) {
        for (float spin : {0.0f, 70.0f, 200.0f}) {
            // Both angles go on the parent, so the count inherits them and stays upright only if
            // its component cancels the spin.
            bomb->transform().SetLocalEulerAngles(Vec3(0, mirror, spin));
            ball->time = 1;
            Frames(1);
            const Vec3 up = count->transform().up();
            EXPECT_NEAR(up.x, 0, 1e-4f) << mirror << " " << spin;
            EXPECT_NEAR(up.y, 1, 1e-4f) << mirror << " " << spin;
            // The half turn itself is not cancelled: forward points to negative z exactly when
            // mirror is 180.
            EXPECT_EQ(count->transform().forward().z < 0, mirror != 0);
            EXPECT_FLOAT_EQ(count->transform().localScale().y, 0.01f) << "no beat with 4 s left";
        }
    }
    // Half a second is left of the limit of 5, and the beat must now enlarge the count by more
    // than a quarter, from 0.01 to over 0.0125.
    ball->time = 4.5f;
    Frames(1);
    EXPECT_GT(count->transform().localScale().y, 0.0125f);
    EXPECT_LT(count->transform().localScale().x, 0) << "the flip is kept";
}

// The home screen's bomb bursts with a small explosion at 0 and ticks again a moment later.
TEST_F(EffectsTest, HomeCountdownBombBurstsAndRearms) {
    auto* spot = scene().CreateObject("CountdownSpot")->AddComponent<inkfuse::CountdownRearm>();
    spot->at = {2.9f, -5.4f};
    spot->count = 2;
    Frames(2);
    EXPECT_EQ(scene().FindAll<inkfuse::BombController>().size(), 1u);
    Frames(60 * 2 + 2);  // a count of 2 reaches 0 after a second, then the 1 s swell
    EXPECT_EQ(spot->bursts(), 1);
    ASSERT_NE(scene().FindFirst<inkfuse::ExplosionFx>(), nullptr);
    EXPECT_NEAR(scene().FindFirst<inkfuse::ExplosionFx>()->transform().position().x, 2.9f, 1e-4f);
    EXPECT_TRUE(scene().FindAll<inkfuse::BombController>().empty());
    // This stops short of the pause, and the 22 frames below bring the total to two more than
    // kRearmAfter, so the next bomb has to appear within those 22.
    Frames(static_cast<int>(inkfuse::CountdownRearm::kRearmAfter * 60) - 20);
    EXPECT_TRUE(scene().FindAll<inkfuse::BombController>().empty()) << "a pause before the next one";
    Frames(22);
    ASSERT_EQ(scene().FindAll<inkfuse::BombController>().size(), 1u);
    EXPECT_GT(scene().FindFirst<inkfuse::BombController>()->count, 0) << "ticking again";
}
