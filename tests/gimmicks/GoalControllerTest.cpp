/*
 * Checks the goal in two roles: as a bin that slides between two limits, and as the place where
 * bombs are removed and counted. The slide tests boot a lone goal and measure its root's position
 * frame by frame. The counting tests add the play controller and a tally, drop bodies into the
 * opening and read the remaining count and the cleared state. In both, Initialize is called after
 * the boot and before the first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "bombs/BallController.h"
#include "bombs/LifeController.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "gimmicks/GoalController.h"
#include "stage/GameMaster.h"
#include "stage/Stage.h"
#include "support/EngineFixture.h"

using namespace engine;
using inkfuse::BallController;
using inkfuse::BombData;
using inkfuse::GameMaster;
using inkfuse::GoalController;
using inkfuse::LifeController;

namespace {

// The scene's goal: root, "Trigger" tagged "Goal" with the controller, "Caster", front picture.
GoalController* BuildGoal(Scene& s, Vec2 at) {
    // The controller sits on a child while the slide moves the root, so position checks have to go
    // through the parent.
    GameObject* root = s.CreateObject("Goal");
    root->transform().SetPosition(at);
    GameObject* trigger = s.CreateObject("Trigger", root);
    trigger->tag = "Goal";
    auto* box = trigger->AddComponent<BoxCollider2D>();
    box->SetSize({1.2f, 0.6f});
    box->SetIsTrigger(true);
    auto* goal = trigger->AddComponent<GoalController>();
    s.CreateObject("Caster", root);
    goal->frontObj = s.CreateObject("Front", root);
    return goal;
}

class GoalSlideTest : public testing_support::EngineFixture {
protected:
    void Make(Vec2 at) {
        Boot([this, at](Scene& s) { goal = BuildGoal(s, at); });
    }
    // Reads the root, which carries the trigger, caster and front picture along with it.
    float X() const { return goal->gameObject()->parent()->transform().position().x; }
    GameObject* Caster() const { return goal->gameObject()->parent()->Find("Caster"); }

    GoalController* goal = nullptr;
};

// The limit with the larger absolute value wins, and a tie such as -3 and 3 goes to the right one.
// The last case has its limits in reverse order: 3 still comes first, and the speed stays positive
// at |-1 - 3| / 2 = 2.
TEST_F(GoalSlideTest, FirstTargetIsTheLimitFartherFromZero) {
    struct Case {
        float left, right, first;
    };
    for (Case c : {Case{-2, 4, 4}, Case{-3, 3, 3}, Case{-4, 2, -4}, Case{3, -1, 3}}) {
        SCOPED_TRACE(c.left);
        Make({0, -5});
        goal->Initialize(true, c.left, c.right, 2);
        EXPECT_FLOAT_EQ(goal->posX, c.first);
        EXPECT_FLOAT_EQ(goal->speed, std::fabs(c.right - c.left) / 2);
    }
}

TEST_F(GoalSlideTest, SlidesBetweenTheLimitsOnePassPerFrequency) {
    Make({1, -5});
    // One pass covers 4 - (-2) = 6 units in 3 seconds, hence 2 units a second.
    goal->Initialize(true, -2, 4, 3);
    EXPECT_FLOAT_EQ(goal->speed, 2);
    EXPECT_TRUE(Caster()->activeSelf());

    const float step = 2.0f / 60.0f;
    // The slide moves in the physics steps, the first of them in the frame after the goal's start.
    Frames(1);
    float prev = X();
    // Moves right from 1, turns just past 4, reaches -2 three seconds later, and back again.
    int frame = 0, turnRight = -1, turnLeft = -1, turnRight2 = -1;
    float maxX = X(), minX = X();
    int dirPrev = 0;
    // The third turn comes at about 90 + 181 + 181 = 452, so 480 frames are enough to see it.
    for (; frame < 8 * 60; ++frame) {
        Frames(1);
        const float x = X();
        EXPECT_NEAR(std::fabs(x - prev), step, 1e-4) << "constant speed, frame " << frame;
        EXPECT_NEAR(goal->gameObject()->parent()->transform().position().y, -5, 1e-6);
        // A frame without movement would count as leftward here, but the step check above would
        // already have failed.
        const int dir = x > prev ? 1 : -1;
        if (dirPrev == 0) {
            EXPECT_EQ(dir, 1) << "heads right first";
        }
        // Both right-to-left turns meet the same direction test. The first is taken only while
        // turnRight is unset, so the later one falls through to the last branch.
        if (dirPrev == 1 && dir == -1 && turnRight < 0) turnRight = frame;
        else if (dirPrev == -1 && dir == 1 && turnLeft < 0) turnLeft = frame;
        else if (dirPrev == 1 && dir == -1 && turnLeft >= 0 && turnRight2 < 0) turnRight2 = frame;
        dirPrev = dir;
        maxX = std::max(maxX, x);
        minX = std::min(minX, x);
        prev = x;
    }
    ASSERT_GT(turnRight, 0);
    ASSERT_GT(turnLeft, turnRight);
    ASSERT_GT(turnRight2, turnLeft);
    EXPECT_NEAR(turnRight, 90, 1) << "3 units at 2 per second";
    // One pass is frequency seconds, plus the two overshoots of less than a step each.
    EXPECT_NEAR(turnLeft - turnRight, 181, 1);
    EXPECT_NEAR(turnRight2 - turnLeft, 181, 1);
    EXPECT_GE(maxX, 4);
    EXPECT_LT(maxX, 4 + step + 1e-4) << "overshoots by less than one frame's step";
    EXPECT_LT(minX, -2);
    EXPECT_GT(minX, -2 - step - 1e-4);
}

// Real limits and a frequency are passed on purpose: with the first argument false they must have
// no effect on the position.
TEST_F(GoalSlideTest, StandingGoalStaysAndHidesItsCaster) {
    Make({1.5f, -5});
    goal->Initialize(false, -2, 4, 3);
    EXPECT_FALSE(Caster()->activeSelf());
    Frames(120);
    EXPECT_FLOAT_EQ(X(), 1.5f);
}

// A stage scene reduced to what the goal talks to: the play controller and a tally of three.
class GoalCountTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { Make(false); }

    // Boots a scene with or without authoring mode and registers three bombs on the tally. The
    // static flag is set before the boot because it belongs to the class and keeps its value from
    // one engine to the next.
    void Make(bool makeStage) {
        GameMaster::createStage = false;
        Boot([this, makeStage](Scene& s) {
            gm = s.CreateObject("GameMaster")->AddComponent<GameMaster>();
            gm->makeStage = makeStage;
            GameObject* tally = s.CreateObject("Tally");
            auto* bar = tally->AddComponent<RectTransform>();
            bar->sizeDelta = {600, 40};
            lc = tally->AddComponent<LifeController>();
            lc->slider = bar;
            lc->bombObj = Prefab("BombIcon", [](GameObject& root) {
                root.AddComponent<RectTransform>();
                root.scene().CreateObject("Bomb", &root);
                root.scene().CreateObject("Bomb_shadow", &root)->SetActive(false);
            });
            goal = BuildGoal(s, {0, -5});
        });
        goal->Initialize(false, 0, 0, 1);
        Frames(1);
        // The tally gets the addresses of these entries, and the thrown bombs carry the same ones.
        // That is how a removed bomb is matched to its place in the count.
        for (BombData& e : entries) lc->SetBombUI(&e, 10);
    }

    // A thrown object sitting in the goal's opening.
    GameObject* Throw(const char* tag, BombData* entry, float x = 0) {
        GameObject* b = scene().CreateObject(tag);
        b->tag = tag;
        b->transform().SetPosition(Vec2(x, -5));
        b->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        b->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        auto* bc = b->AddComponent<BallController>();
        bc->mydata = entry;
        if (std::string_view(tag) == "Scissors") bc->NotBomb();
        return b;
    }

    std::array<BombData, 3> entries{};
    GameMaster* gm = nullptr;
    LifeController* lc = nullptr;
    GoalController* goal = nullptr;
};

TEST_F(GoalCountTest, BombsAreCountedAndRemovedTheLastOneClears) {
    // A Ref turns false once its object is destroyed, so it can still be tested after the goal has
    // removed the bomb, where a plain pointer could not.
    Ref<GameObject> a = Throw("Ball", &entries[0], -0.3f);
    Ref<GameObject> b = Throw("Ball", &entries[1], 0.3f);
    Frames(2);
    EXPECT_FALSE(a) << "both bombs of the same frame are removed";
    EXPECT_FALSE(b);
    EXPECT_EQ(lc->GetLifeCount(), 1) << "and both are counted";
    EXPECT_FALSE(gm->cleared());

    Ref<GameObject> c = Throw("Ball", &entries[2]);
    Frames(2);
    EXPECT_FALSE(c);
    EXPECT_EQ(lc->GetLifeCount(), 0);
    EXPECT_TRUE(gm->cleared());
    EXPECT_EQ(gm->status, GameMaster::STATUS::FINISHED);
}

TEST_F(GoalCountTest, ScissorsPassAndUnscheduledBombsAreRemovedUncounted) {
    // The scissors carry a real entry, so the unchanged count of three shows that they are
    // skipped, not merely missing from the tally.
    Ref<GameObject> scissors = Throw("Scissors", &entries[0]);
    Ref<GameObject> periodic = Throw("Ball", nullptr, 0.3f);
    Frames(3);
    EXPECT_TRUE(scissors) << "scissors are left alone";
    EXPECT_FALSE(periodic) << "a bomb with no schedule entry still goes into the bin";
    EXPECT_EQ(lc->GetLifeCount(), 3);
    EXPECT_FALSE(gm->cleared());
}

TEST_F(GoalCountTest, AuthoringRemovesWithoutCountingAndAppliesEditsAtOnce) {
    // This boots a second time and replaces the world made by SetUp, so the pointers in the
    // fixture now refer to the new scene.
    Make(true);
    Ref<GameObject> a = Throw("Ball", &entries[0]);
    Frames(2);
    EXPECT_FALSE(a);
    EXPECT_EQ(lc->GetLifeCount(), 3);

    GameObject* caster = goal->gameObject()->parent()->Find("Caster");
    EXPECT_FALSE(caster->activeSelf());
    // The fields are written directly, without Initialize. The next frame must pick them up and
    // work out the speed again: |5 - (-1)| / 2 = 3.
    goal->isMove = true;
    goal->limitLeftX = -1;
    goal->limitRightX = 5;
    goal->frequency = 2;
    Frames(1);
    EXPECT_TRUE(caster->activeSelf());
    EXPECT_FLOAT_EQ(goal->speed, 3);
}

}  // namespace
