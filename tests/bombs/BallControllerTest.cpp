#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "BombTestSupport.h"
#include "engine/BoxCollider2D.h"
#include "engine/Time.h"

using namespace bombs_test;
using engine::BoxCollider2D;
using Status = GameMaster::STATUS;
using BallStatus = BallController::STATUS;

namespace {

class BallControllerTest : public BombsFixture {
protected:
    // A still box 4 wide at `at`, tagged, solid or a trigger.
    static GameObject* Area(Scene& s, const char* tag, Vec2 at, bool trigger) {
        GameObject* go = s.CreateObject(tag);
        go->tag = tag;
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({4, 0.5f});
        box->SetIsTrigger(trigger);
        return go;
    }
};

// The largest limit a window can hand over: float(2147483647) is 2^31, one past the int range.
// The count shown is the int range's end, not undefined behaviour.
TEST_F(BallControllerTest, AHugeTimeBombLimitShowsWithoutOverflow) {
    Make();
    BallController* b = Release(TimeBomb(), {0, 0});
    b->SetLimitTime(2147483647, false);
    EXPECT_EQ(b->timeCountText->text, "2147483647");
    PlayUntilStart();
    Frames(2);
    EXPECT_EQ(b->status, BallStatus::NORMAL);
}

TEST_F(BallControllerTest, TimeBombCountsDownInPlayAndFailsTheStageAtTheEnd) {
    Make();
    BallController* b = Release(TimeBomb(), {0, 0});
    b->SetLimitTime(5, false);
    EXPECT_EQ(b->timeCountText->text, "5");

    // Not while the stage is getting ready.
    Frames(30);
    ASSERT_EQ(gm->status, Status::READY);
    EXPECT_EQ(b->time, 0);
    EXPECT_EQ(b->timeCountText->text, "5");

    PlayUntilStart();
    int frames = 0;
    while (b->status == BallStatus::NORMAL && frames < 10 * 60) {
        Frames(1);
        ++frames;
        if (b->time <= 5) {
            EXPECT_EQ(b->timeCountText->text, std::to_string(static_cast<int>(5 - b->time))) << b->time;
            EXPECT_EQ(gm->status, Status::START);
        }
    }
    // The first frame with more than 5 s counted (float steps of 1/60 s may get there a frame
    // early).
    EXPECT_NEAR(frames, 5 * 60, 1);
    EXPECT_GT(b->time, 5);
    EXPECT_EQ(b->timeCountText->text, "0");
    EXPECT_EQ(b->status, BallStatus::DEAD);
    EXPECT_EQ(gm->status, Status::FINISHED);
    EXPECT_TRUE(gm->failed());
    EXPECT_TRUE(tm->isSlowDown);
    EXPECT_EQ(tm->tempBC.get(), b);

    // One real second later it explodes and stays, invisible and still.
    Frames(60);
    EXPECT_FALSE(tm->isSlowDown);
    ASSERT_EQ(CountNamed("Explosion"), 1);
    EXPECT_EQ(FirstNamed("Explosion")->transform().localScale(), Vec3(3, 3, 3));
    EXPECT_FALSE(b->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(b->gameObject()->Find("TimeCount")->activeSelf());
    EXPECT_TRUE(b->GetComponent<engine::Rigidbody2D>()->isKinematic());
    Frames(3 * 60 + 2);
    EXPECT_EQ(CountNamed("Explosion"), 0) << "the effect goes after 3 s";
    EXPECT_FALSE(b->gameObject()->destroyPending());
}

// What a bomb and the scissors do when they fall onto the ground, into the game-over area, into
// a fire's flames and into the goal.
TEST_F(BallControllerTest, GroundGameOverAreaAndGoalByKind) {
    struct Case {
        const char* target;
        bool trigger;
        bool scissors;
        bool fails;
        bool stopsInGoal;
    };
    const Case cases[] = {
        {"Ground", false, false, true, false},  {"GameOverArea", true, false, true, false},
        {"Goal", true, false, false, true},     {"Ground", false, true, false, false},
        {"GameOverArea", true, true, false, false}, {"Goal", true, true, false, false},
        {"Fire", true, false, true, false},         {"Fire", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.scissors ? " scissors" : " bomb"));
        Make([&](Scene& s) { Area(s, c.target, {0, -2}, c.trigger); });
        PlayUntilStart();
        BallController* b = Release(c.scissors ? Scissors() : NormalBomb(), {0, 0}, c.scissors);
        Frames(60);
        EXPECT_EQ(b->status, c.fails ? BallStatus::DEAD : BallStatus::NORMAL);
        EXPECT_EQ(gm->failed(), c.fails);
        EXPECT_EQ(tm->isSlowDown, c.fails);
        EXPECT_EQ(CountNamed("GoalFx"), c.stopsInGoal ? 1 : 0);
        auto* rb = b->GetComponent<engine::Rigidbody2D>();
        EXPECT_EQ(rb->isKinematic(), c.stopsInGoal);
        if (c.stopsInGoal) {
            EXPECT_EQ(rb->velocity(), Vec2(0, 0));
            EXPECT_TRUE(rb->freezeRotation());
        }
    }
}

TEST_F(BallControllerTest, GimmickHitShowsOneEffectPerContactPointForASecond) {
    Make([&](Scene& s) { Area(s, "Gimmick", {0, -1}, false); });
    PlayUntilStart();
    BallController* b = Release(NormalBomb(), {0, 0});
    int shown = 0;
    for (int i = 0; i < 60 && shown == 0; ++i) {
        Frames(1);
        shown = CountNamed("HitFx");
    }
    EXPECT_EQ(shown, 1) << "a circle on a box touches at one point";
    EXPECT_EQ(b->status, BallStatus::NORMAL);
    Frames(61);
    EXPECT_EQ(CountNamed("HitFx"), 0);
}

TEST_F(BallControllerTest, ExplosionSetsOffTheOtherLiveBombsOnceTheyAreBelowTwo) {
    StartPipeController* w = nullptr;
    Make([&](Scene& s) {
        Area(s, "Ground", {-3, -2}, false);
        w = AddWindow(s, {3, 5});
        w->SetInit({0, 0}, 0, Schedule({Entry(30)}));
    });
    PlayUntilStart();
    // A held item, a bomb resting high up (as in a cannon's mouth) and two bombs that die in the
    // same step.
    w->BeginThrow();
    BallController* held = w->fakeballObj->GetComponent<BallController>();
    BallController* high = Release(NormalBomb(), {1, 3});
    high->GetComponent<engine::Rigidbody2D>()->SetIsKinematic(true);
    BallController* first = Release(NormalBomb(), {-4, 0});
    BallController* second = Release(NormalBomb(), {-2, 0});

    for (int i = 0; i < 60 && second->status != BallStatus::DEAD; ++i) Frames(1);
    ASSERT_EQ(first->status, BallStatus::DEAD);
    ASSERT_EQ(second->status, BallStatus::DEAD);
    // Only the first failure is handed to the slow motion; the other dead bomb never explodes.
    if (tm->tempBC.get() == second) std::swap(first, second);
    ASSERT_EQ(tm->tempBC.get(), first);

    while (tm->isSlowDown) Frames(1);
    EXPECT_EQ(CountNamed("Explosion"), 1);
    EXPECT_TRUE(high->prepareExplode);
    EXPECT_FALSE(held->prepareExplode);
    EXPECT_FALSE(second->prepareExplode);
    EXPECT_TRUE(w->isFinish);

    // Above y = 2 it waits, however long.
    Frames(3 * 60);
    EXPECT_FALSE(high->gameObject()->destroyPending());
    EXPECT_TRUE(high->prepareExplode);

    // Let go, it goes off within half a second of passing below 2.
    high->GetComponent<engine::Rigidbody2D>()->SetIsKinematic(false);
    engine::Ref<GameObject> highObj = high->gameObject();
    int below = -1, gone = -1;
    for (int f = 0; f < 120 && gone < 0; ++f) {
        Frames(1);
        if (!highObj) {
            gone = f;
            break;
        }
        if (below < 0 && highObj->transform().position().y < 2) below = f;
        if (highObj->destroyPending()) gone = f;
    }
    ASSERT_GE(below, 0);
    ASSERT_GE(gone, below);
    EXPECT_LE(gone - below, 30 + 1);
    // The first explosion's effect has gone by now; this one is the chain's, a little smaller.
    ASSERT_EQ(CountNamed("Explosion"), 1);
    const float scale = FirstNamed("Explosion")->transform().localScale().x;
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(scale, 1.5f);
    EXPECT_TRUE(second->gameObject() && !second->gameObject()->destroyPending()) << "a dead bomb stays put";
    EXPECT_TRUE(first->gameObject() && !first->gameObject()->destroyPending());
}

}  // namespace
