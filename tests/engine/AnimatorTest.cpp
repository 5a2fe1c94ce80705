#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The frame counter as the game sees it; the first frame after the scene is built is frame 1,
// and a state entered on frame F has advanced (n - F) / 60 s on frame n.
int64_t Frame() { return Time::frameCount(); }

class AnimatorTest : public testing_support::EngineFixture {
protected:
    // An object with an animator on `controller`, created before the first frame.
    Animator* Spawn(std::shared_ptr<const AnimatorController> controller) {
        GameObject* go = scene().CreateObject("Thrower");
        Animator* a = go->AddComponent<Animator>();
        a->SetController(std::move(controller));
        return a;
    }
};

TEST_F(AnimatorTest, EventsFireOnceAtTheirFrameAndAgainEachLoop) {
    std::vector<int64_t> atStart, atMiddle;
    auto wave = std::make_shared<AnimationClip>("Wave", 0.51f, /*loop*/ true);
    wave->AddEvent(0.26f, [&] { atMiddle.push_back(Frame()); });
    wave->AddEvent(0.0f, [&] { atStart.push_back(Frame()); });
    auto once = std::make_shared<AnimationClip>("Once", 0.21f, false);
    std::vector<int64_t> onceEvents;
    once->AddEvent(0.11f, [&] { onceEvents.push_back(Frame()); });
    once->AddEvent(5.0f, [&] { onceEvents.push_back(-Frame()); });  // clamped to the end, 0.21 s

    auto c = std::make_shared<AnimatorController>();
    c->AddState("Wave", wave);
    auto c2 = std::make_shared<AnimatorController>();
    c2->AddState("Once", once);
    Animator* looping = Spawn(c);
    Animator* single = Spawn(c2);

    Frames(80);
    // Loop k starts at 0.51 k s: frames 1, 32 (0.5167 s), 63 (1.0333 s); the middle event at
    // 0.26 + 0.51 k s: frames 17 (0.2667), 48 (0.7833), 78 (1.2833).
    EXPECT_EQ(atStart, (std::vector<int64_t>{1, 32, 63}));
    EXPECT_EQ(atMiddle, (std::vector<int64_t>{17, 48, 78}));
    // A clip that does not loop fires each event once, and its time runs on past the end.
    EXPECT_EQ(onceEvents, (std::vector<int64_t>{8, -14}));
    EXPECT_GT(single->normalizedTime(), 6.0f);
    EXPECT_NEAR(looping->normalizedTime(), 79.0f / 60.0f / 0.51f, 1e-4);
}

TEST_F(AnimatorTest, PoseFollowsClipTimeAndWrapsOnLoops) {
    auto swing = std::make_shared<AnimationClip>("Swing", 0.5f, true, [](GameObject& root, float t) {
        root.Find("Arm")->transform().SetLocalPosition(Vec3(t, 0, 0));
    });
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Swing", swing);
    Animator* a = Spawn(c);
    GameObject* arm = scene().CreateObject("Arm", a->gameObject());

    Frames(1);
    EXPECT_FLOAT_EQ(arm->transform().localPosition().x, 0.0f);
    Frames(12);  // 12 frames after entry
    EXPECT_NEAR(arm->transform().localPosition().x, 12.0f / 60.0f, 1e-5);
    Frames(24);  // 36 frames: 0.6 s, 0.1 s into the second loop
    EXPECT_NEAR(arm->transform().localPosition().x, 0.1f, 1e-5);
}

// Idle (looping) --Throw trigger--> Throw --clip finished--> Idle.
class ThrowControllerTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
        throwClip = std::make_shared<AnimationClip>("Throw", 0.505f, false);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", idle);
        c->AddState("Throw", throwClip);
        c->AddTransition("Idle", "Throw").WhenTrigger("Throw");
        c->AddTransition("Throw", "Idle").AfterExitTime();
        controller = c;
        animator = Spawn(controller);
        Frames(10);
    }

    std::shared_ptr<AnimationClip> idle, throwClip;
    std::shared_ptr<const AnimatorController> controller;
    Animator* animator = nullptr;
};

TEST_F(ThrowControllerTest, TriggerStartsTheThrowAndIsConsumed) {
    ASSERT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Throw");
    EXPECT_TRUE(animator->IsTriggerSet("Throw"));
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Throw");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_FALSE(animator->IsTriggerSet("Throw"));

    // A trigger set where no transition tests it waits for one that does.
    animator->SetTrigger(Animator::StringToHash("Throw"));
    Frames(40);
    EXPECT_EQ(animator->currentStateName(), "Throw");
    EXPECT_FALSE(animator->IsTriggerSet("Throw"));

    // A reset trigger fires nothing.
    Frames(40);
    ASSERT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Throw");
    animator->ResetTrigger("Throw");
    Frames(5);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(ThrowControllerTest, ExitTimeReturnsWhenTheSharedClipEnds) {
    // The same clip object the controller plays, read from outside as a timeline would.
    const AnimationClip* shared = controller->states()[1].clip.get();
    ASSERT_EQ(shared, throwClip.get());
    const int framesOfThrow = static_cast<int>(std::ceil(shared->length() * 60.0f));  // 31

    animator->SetTrigger("Throw");
    Frames(1);
    ASSERT_EQ(animator->currentClip(), shared);
    Frames(framesOfThrow - 1);
    EXPECT_EQ(animator->currentStateName(), "Throw");
    EXPECT_LT(animator->normalizedTime(), 1.0f);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(ThrowControllerTest, SpeedZeroFreezesAndSpeedsMultiply) {
    animator->SetTrigger("Throw");
    Frames(7);
    const float t = animator->stateTime();
    animator->SetSpeed(0.0f);
    Frames(100);
    EXPECT_EQ(animator->stateTime(), t);
    EXPECT_EQ(animator->currentStateName(), "Throw");
    // Game time stopping freezes it too.
    animator->SetSpeed(1.0f);
    Time::SetTimeScale(0.0f);
    Frames(100);
    EXPECT_EQ(animator->stateTime(), t);
    Time::SetTimeScale(1.0f);
    animator->SetSpeed(3.0f);
    Frames(2);
    EXPECT_NEAR(animator->stateTime(), t + 6.0f / 60.0f, 1e-5);
}

TEST_F(AnimatorTest, ExitTimeOnALoopWaitsForTheEndOfTheLoop) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", std::make_shared<AnimationClip>("Walk", 0.51f, true));
    c->AddState("Stop", nullptr);
    c->AddTransition("Walk", "Stop").AfterExitTime(1.0f).WhenBool("Tired", true);
    Animator* a = Spawn(c);
    Frames(45);  // second loop, 0.7333 s
    a->SetBool("Tired", true);
    Frames(16);  // 1.0 s: the second loop is not over yet
    EXPECT_EQ(a->currentStateName(), "Walk");
    Frames(2);  // frame 63, 1.0333 s: just past the end of the second loop
    EXPECT_EQ(a->currentStateName(), "Stop");
}

TEST_F(AnimatorTest, StateSpeedScalesTime) {
    auto clip = std::make_shared<AnimationClip>("Run", 1.0f, true);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Run", clip, 0.5f);
    Animator* a = Spawn(c);
    a->SetSpeed(4.0f);
    Frames(31);
    EXPECT_NEAR(a->stateTime(), 30.0f / 60.0f * 2.0f, 1e-5);
}

TEST_F(AnimatorTest, ParameterConditionsChooseTheTransition) {
    struct Case {
        const char* name;
        IntCompare compare;
        int threshold;
        int value;
        bool moves;
    };
    const Case cases[] = {
        {"equal hit", IntCompare::Equals, 3, 3, true},        {"equal miss", IntCompare::Equals, 3, 4, false},
        {"greater hit", IntCompare::Greater, 3, 4, true},     {"greater edge", IntCompare::Greater, 3, 3, false},
        {"less hit", IntCompare::Less, 3, 2, true},           {"less edge", IntCompare::Less, 3, 3, false},
        {"not-equal hit", IntCompare::NotEquals, 3, 0, true}, {"not-equal miss", IntCompare::NotEquals, 3, 3, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("A", std::make_shared<AnimationClip>("A", 1.0f, true));
        c->AddState("B", std::make_shared<AnimationClip>("B", 1.0f, true));
        c->AddTransition("A", "B").WhenInt("Level", k.compare, k.threshold).WhenBool("Ready", true);
        Animator* a = Spawn(c);
        Frames(1);
        a->SetInteger("Level", k.value);
        Frames(1);
        EXPECT_EQ(a->currentStateName(), "A") << "the bool condition is still false";
        a->SetBool("Ready", true);
        Frames(1);
        EXPECT_EQ(a->currentStateName(), k.moves ? "B" : "A");
        EXPECT_EQ(a->GetInteger("Level"), k.value);
        scene().Destroy(a->gameObject());
    }
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndSkipTheirOwnTarget) {
    int hits = 0;
    auto hitClip = std::make_shared<AnimationClip>("Hit", 1.0f, true);
    hitClip->AddEvent(0.0f, [&] { ++hits; });
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    c->AddState("Walk", std::make_shared<AnimationClip>("Walk", 1.0f, true));
    c->AddState("Hit", hitClip);
    c->AddTransition("Idle", "Walk").WhenBool("Hurt", true);
    c->AddAnyStateTransition("Hit").WhenBool("Hurt", true);
    Animator* a = Spawn(c);
    Frames(2);
    a->SetBool("Hurt", true);
    Frames(10);
    EXPECT_EQ(a->currentStateName(), "Hit");
    EXPECT_EQ(hits, 1) << "the condition stays true, but Hit does not re-enter itself";
}

TEST_F(AnimatorTest, EventsMayDriveTransitionsPlayOrDestroy) {
    std::vector<std::string> seen;
    Animator* a = nullptr;
    auto start = std::make_shared<AnimationClip>("Start", 1.0f, false);
    start->AddEvent(0.11f, [&] {
        seen.push_back("done");
        a->SetBool("Done", true);
    });
    auto next = std::make_shared<AnimationClip>("Next", 1.0f, false);
    next->AddEvent(0.0f, [&] { seen.push_back("next"); });
    next->AddEvent(0.21f, [&] {
        seen.push_back("jump");
        a->Play("Last");
    });
    next->AddEvent(0.21f, [&] { seen.push_back("after jump"); });  // cut off by the Play
    auto last = std::make_shared<AnimationClip>("Last", 1.0f, false);
    last->AddEvent(0.0f, [&] { seen.push_back("last"); });
    last->AddEvent(0.31f, [&](GameObject& root) {
        seen.push_back("boom " + root.name);
        root.scene().Destroy(&root);
    });
    last->AddEvent(0.31f, [&] { seen.push_back("after boom"); });  // the object is going
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Start", start);
    c->AddState("Next", next);
    c->AddState("Last", last);
    c->AddTransition("Start", "Next").WhenBool("Done", true);
    a = Spawn(c);

    // Frame 8 (0.1167 s): the event sets the bool and the transition follows in the same frame.
    Frames(7);
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"done", "next"}));
    EXPECT_EQ(a->currentStateName(), "Next");
    Frames(13);  // frame 21, 0.2167 s into Next: Play cuts the rest of the frame's events
    EXPECT_EQ(seen.back(), "jump");
    EXPECT_EQ(a->currentStateName(), "Last");
    Frames(1);  // the played state is entered on the next update
    EXPECT_EQ(seen.back(), "last");
    Frames(19);  // 0.3167 s into Last: the object destroys itself
    EXPECT_EQ(scene().Find("Thrower"), nullptr);
    Frames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"done", "next", "jump", "last", "boom Thrower"}));
}

TEST_F(AnimatorTest, ParametersOfTheWrongKindOrUnknownAreIgnored) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", nullptr);
    c->AddParameter("Count", AnimatorParamType::Int, 7);
    c->AddParameter("Flag", AnimatorParamType::Bool, 1);
    Animator* a = Spawn(c);
    EXPECT_EQ(a->GetInteger("Count"), 7);
    EXPECT_TRUE(a->GetBool("Flag"));
    a->SetBool("Count", false);
    a->SetInteger("Flag", 0);
    a->SetInteger("Missing", 3);
    EXPECT_EQ(a->GetInteger("Count"), 7);
    EXPECT_TRUE(a->GetBool("Flag"));
    EXPECT_EQ(a->GetInteger("Missing"), 0);
    EXPECT_FALSE(a->Play("Nowhere"));

    // Mistakes in building a controller show at once.
    AnimatorController d;
    d.AddState("A", nullptr);
    d.AddParameter("Count", AnimatorParamType::Int);
    EXPECT_THROW(d.AddState("A", nullptr), std::invalid_argument);
    EXPECT_THROW(d.AddTransition("A", "Nowhere"), std::invalid_argument);
    EXPECT_THROW(d.AddTransition("A", "A").WhenTrigger("Count"), std::invalid_argument);
}

}  // namespace
