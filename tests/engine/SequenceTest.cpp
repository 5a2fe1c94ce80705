/*
 * Checks when coroutines started on a component resume, by letting them append frame numbers to a
 * list and comparing it with frame counts worked out at 60 frames a second. A test starts a
 * sequence, advances the engine through the fixture and reads the list back. Other tests cover how
 * a sequence ends early, when its engine is replaced or its object is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Sequencer : public Component {
    INK_COMPONENT(Sequencer, Component)
public:
    // Sequences started on the same component share this list and append in the order they resume,
    // so it shows both timing and order.
    std::vector<int64_t> marks;  // frame numbers at which steps ran
    Task GameTimed(float first, float second) {
        marks.push_back(Time::frameCount());
        co_await Wait(first);
        marks.push_back(Time::frameCount());
        co_await Wait(second);
        marks.push_back(Time::frameCount());
    }
    Task RealTimed(float s) {
        co_await WaitRealtime(s);
        marks.push_back(Time::frameCount());
    }
    Task EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            marks.push_back(Time::frameCount());
        }
    }
};

class SequenceTest : public testing_support::EngineFixture {
protected:
    Sequencer* Make() { return scene().CreateObject("seq")->AddComponent<Sequencer>(); }
};

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWaitThenResumesOnTime) {
    Sequencer* s = Make();
    Frames(1);
    // The body runs inside this call up to its first wait, so the first mark is frame 1. The 1.2 s
    // wait then ends at 1 + 72 = 73, and the 1 s wait at 73 + 60 = 133.
    s->StartCoroutine(s->GameTimed(1.2f, 1.0f));
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(s->marks[0], 1);
    Frames(71);
    EXPECT_EQ(s->marks.size(), 1u) << "1.2 s is 72 frames";
    Frames(1);
    ASSERT_EQ(s->marks.size(), 2u);
    EXPECT_EQ(s->marks[1], 73);
    Frames(60);
    ASSERT_EQ(s->marks.size(), 3u);
    EXPECT_EQ(s->marks[2], 133);
}

// Sequences and the layer matrix belong to one engine: what a run leaves behind is gone with it.
TEST_F(SequenceTest, ANewEngineStartsWithNoSequencesAndTheGameMatrix) {
    Sequencer* s = Make();
    s->StartCoroutine(s->GameTimed(5.0f, 5.0f));
    EXPECT_EQ(engine().scheduler().count(), 1u);
    engine().layers().Ignore(0, 0);
    ASSERT_FALSE(engine().layers().Collide(0, 0));

    Boot();
    EXPECT_EQ(engine().scheduler().count(), 0u);
    EXPECT_TRUE(engine().layers().Collide(0, 0));
    EXPECT_FALSE(engine().layers().Collide(8, 9)) << "the game's rule is set up again";
    // A 5 s wait takes 300 frames, so 400 gives a leftover sequence time to come due and show
    // itself.
    Frames(400);
    EXPECT_EQ(engine().scheduler().count(), 0u);
}

TEST_F(SequenceTest, GameTimeWaitsStretchUnderSlowMotionButRealTimeDoesNot) {
    Sequencer* game = Make();
    Sequencer* real = Make();
    Time::SetTimeScale(0.1f);
    game->StartCoroutine(game->GameTimed(0.5f, 0.0f));
    real->StartCoroutine(real->RealTimed(0.5f));
    Frames(30);
    ASSERT_EQ(real->marks.size(), 1u);
    EXPECT_EQ(real->marks[0], 30);
    EXPECT_EQ(game->marks.size(), 1u);
    Frames(269);
    EXPECT_EQ(game->marks.size(), 1u);
    Frames(1);  // 300 frames * 1/60 * 0.1 = 0.5 s of game time
    EXPECT_GE(game->marks.size(), 2u);
    EXPECT_EQ(game->marks[1], 300);
}

TEST_F(SequenceTest, SequencesEndWithTheirObject) {
    Sequencer* s = Make();
    s->StartCoroutine(s->EveryFrame(100));
    Frames(3);
    EXPECT_EQ(s->marks.size(), 3u);
    scene().Destroy(s->gameObject());
    Frames(5);  // would crash under ASan if the sequence touched the freed component
    SUCCEED();
}

TEST_F(SequenceTest, SeveralSequencesRunSideBySide) {
    Sequencer* s = Make();
    s->StartCoroutine(s->EveryFrame(2));
    s->StartCoroutine(s->EveryFrame(2));
    Frames(2);
    // Both sequences resume within the same frame, so frame numbers come in pairs instead of one
    // sequence finishing first.
    EXPECT_EQ(s->marks, (std::vector<int64_t>{1, 1, 2, 2}));
}

}  // namespace
