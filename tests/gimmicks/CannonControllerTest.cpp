/*
 * Follows a cannon built from the game's template through its cycle: catch a bomb in the muzzle,
 * carry it along an arc, fire it, then refuse others until Initialize is called. The tests place
 * bodies at the muzzle, advance frames and read the controller's flags, the bomb's parent and
 * gravity, and the sound cue counts. Angles are compared through a wrapped difference, because the
 * arc may cross zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/SeManager.h"
#include "content/Templates.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "gimmicks/CannonCollider.h"
#include "gimmicks/CannonController.h"
#include "support/EngineFixture.h"

using namespace engine;
using inkfuse::CannonCollider;
using inkfuse::CannonController;
using inkfuse::SeManager;
using Dir = CannonController::ROTATE_DIRECT;

namespace {

// Signed distance between two angles, in -180..180.
float AngleGap(float a, float b) { return std::remainder(a - b, 360.0f); }

class CannonControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Boot([](Scene& s) {
            s.CreateObject("Camera")->AddComponent<Camera>();
            s.CreateObject("SeManager")->AddComponent<SeManager>();
        });
        // The cue log is reached through static calls, not through the scene's object, so it is
        // emptied here to let counts start from zero after each boot.
        SeManager::ClearCueLog();
    }

    // The game's cannon template, set up as the builder would and started.
    CannonController* Build(float tilt, Dir d) {
        GameObject* root = scene().Instantiate(inkfuse::templates::Cannon());
        root->transform().SetPosition(Vec2(0, 0));
        auto* c = root->GetComponentInChildren<CannonController>();
        // Tilt and direction must be set before the frame below, in which the controller starts
        // and takes its rest angle from them.
        c->tilt = tilt;
        c->rotateDirect = d;
        Frames(1);
        return c;
    }

    // Bombs and scissors built here differ only by tag, so a different outcome comes from the tag
    // and not from layer, mass or shape. The mass of 3 enters the expected muzzle speed.
    Rigidbody2D* Throwable(Vec3 at, const char* tag = "Ball", float gravity = 0.7f) {
        GameObject* go = scene().CreateObject("Bomb");
        go->tag = tag;
        go->layer = Physics2D::NameToLayer("Ball");
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetMass(3);
        rb->SetGravityScale(gravity);
        go->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        return rb;
    }

    // The muzzle moves as the barrel turns, so this has to be read again after a frame instead of
    // being kept.
    static Vec3 Mouth(CannonController* c) { return c->transform().Find("Muzzle")->position(); }
    static float Z(CannonController* c) { return c->transform().localEulerAngles().z; }
    static Collider2D* MouthCollider(CannonController* c) {
        return c->transform().Find("Muzzle")->gameObject()->GetComponent<Collider2D>();
    }
};

// The barrel rests at one end of its arc and sweeps twice the tilt to the other. For LEFT and 30
// that is 330 to 30, 60 degrees in 30 / 30 = 1 s. For RIGHT and 45 it is 45 to 315, 90 degrees in
// 1.5 s, or 90 frames.
TEST_F(CannonControllerTest, ArcsHoldTheBombWithoutGravityThenFireAlongTheBarrel) {
    struct Case {
        Dir dir;
        float tilt, rest, end;
        int heldFrames;  // tilt / 30 seconds at 60 frames a second
    };
    for (const Case k : {Case{Dir::LEFT, 30, 330, 30, 60}, Case{Dir::RIGHT, 45, 45, 315, 90}}) {
        SCOPED_TRACE(k.tilt);
        // A new boot for each case brings a fresh world and an empty cue log. Without it the
        // second case would count two catches where one is expected.
        SetUp();
        CannonController* c = Build(k.tilt, k.dir);
        EXPECT_NEAR(AngleGap(Z(c), k.rest), 0, 1e-3);

        Rigidbody2D* bomb = Throwable(Mouth(c));
        // The bomb arrives moving, so staying in the mouth shows that the catch stops this motion
        // as well as gravity.
        bomb->SetVelocity({2, -3});
        Frames(1);
        ASSERT_TRUE(c->inBall);
        EXPECT_EQ(SeManager::CueCount("PlayCannonSet"), 1);
        EXPECT_EQ(bomb->gravityScale(), 0);
        EXPECT_EQ(bomb->transform().parent(), c->transform().Find("Muzzle"));
        EXPECT_FALSE(MouthCollider(c)->enabled());

        // The frame that caught the bomb already counts as held. The limit of 400 ends the loop if
        // the cannon does not fire.
        int held = 1;
        while (c->inBall && held < 400) {
            Frames(1);
            ++held;
            // The frame just run may have fired the bomb, and then it has no reason to be near the
            // mouth.
            if (c->inBall) {
                // Still in the mouth, however far the barrel has turned.
                EXPECT_LT(glm::length(bomb->transform().position() - Mouth(c)), 0.02f);
            }
        }
        EXPECT_NEAR(held, k.heldFrames, 1);
        EXPECT_TRUE(c->isShot);
        EXPECT_NEAR(AngleGap(Z(c), k.end), 0, 1e-3);
        EXPECT_EQ(SeManager::CueCount("PlayCannonShoot"), 1);
        EXPECT_EQ(bomb->transform().parent(), nullptr);
        EXPECT_FLOAT_EQ(bomb->gravityScale(), 0.7f);

        // The shot is a force, so a physics step has to pass before it shows up as velocity.
        Frames(1);
        // 2300 N over one 1/60 s step on 3 kg: about 12.8 m/s along the barrel.
        const Vec2 v = bomb->velocity();
        const float a = k.end * kDeg2Rad;
        EXPECT_NEAR(glm::length(v), 2300.0f / 60.0f / 3.0f, 0.5f);
        // A dot product above 0.99 allows the shot to stray about 8 degrees from the barrel.
        EXPECT_GT(glm::dot(glm::normalize(v), Vec2(std::cos(a), std::sin(a))), 0.99f);

        // It stays at the end of its arc until a reset.
        Frames(30);
        EXPECT_NEAR(AngleGap(Z(c), k.end), 0, 1e-3);
    }
}

TEST_F(CannonControllerTest, NoTiltFiresOnTheFirstFrameAfterTheCatch) {
    CannonController* c = Build(0, Dir::LEFT);
    Rigidbody2D* bomb = Throwable(Mouth(c));
    // A tilt of 0 gives a hold of 0 / 30 seconds: the first frame catches and the second fires.
    Frames(2);
    EXPECT_TRUE(c->isShot);
    EXPECT_NEAR(AngleGap(Z(c), 0), 0, 1e-3);
    EXPECT_EQ(bomb->transform().parent(), nullptr);
}

TEST_F(CannonControllerTest, OneCatchPerAttemptAndScissorsNeverUntilAReset) {
    CannonController* c = Build(30, Dir::LEFT);
    Rigidbody2D* scissors = Throwable(Mouth(c), "Scissors");
    Frames(2);
    EXPECT_FALSE(c->inBall);
    EXPECT_EQ(scissors->transform().parent(), nullptr);
    scene().Destroy(scissors->gameObject());

    Rigidbody2D* first = Throwable(Mouth(c));
    Frames(1);
    ASSERT_TRUE(c->inBall);
    // The arc for a tilt of 30 takes 60 frames, so 70 is enough for the shot.
    Frames(70);
    ASSERT_TRUE(c->isShot);
    scene().Destroy(first->gameObject());

    Rigidbody2D* second = Throwable(Mouth(c));
    Frames(3);
    EXPECT_FALSE(c->inBall);
    EXPECT_EQ(second->transform().parent(), nullptr);
    EXPECT_EQ(SeManager::CueCount("PlayCannonSet"), 1);
    scene().Destroy(second->gameObject());
    Frames(1);

    // A reset opens the mouth again at the start of the arc.
    c->Initialize();
    EXPECT_NEAR(AngleGap(Z(c), 330), 0, 1e-3);
    EXPECT_TRUE(MouthCollider(c)->enabled());
    EXPECT_FALSE(c->cc->usedCannon);
    Throwable(Mouth(c));
    Frames(1);
    EXPECT_TRUE(c->inBall);
    EXPECT_EQ(SeManager::CueCount("PlayCannonSet"), 2);
}

TEST_F(CannonControllerTest, AHeldBombThatIsDestroyedIsLetGoWithoutAShot) {
    CannonController* c = Build(30, Dir::LEFT);
    Rigidbody2D* bomb = Throwable(Mouth(c));
    Frames(10);
    ASSERT_TRUE(c->inBall);
    scene().Destroy(bomb->gameObject());
    Frames(2);
    // The angle is read after the controller has had two frames to notice the loss. The next 80
    // frames are longer than the whole arc, so a barrel still turning would show up.
    const float z = Z(c);
    Frames(80);
    EXPECT_FALSE(c->inBall);
    EXPECT_FALSE(c->isShot);
    EXPECT_FLOAT_EQ(Z(c), z);
    EXPECT_EQ(SeManager::CueCount("PlayCannonShoot"), 0);
    // Nothing else gets in before the reset; after it the cannon works again.
    Throwable(Mouth(c));
    Frames(2);
    EXPECT_FALSE(c->inBall);
    // No new bomb is thrown after the reset. The one refused above is still close enough to be
    // caught.
    c->Initialize();
    Frames(2);
    EXPECT_TRUE(c->inBall);
}

}  // namespace
