#include <gtest/gtest.h>

#include <vector>

#include "bombs/BallController.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "stage/GameMaster.h"
#include "stage/RetryButton.h"
#include "support/GameFixture.h"

namespace {

using inkfuse::BallController;
using inkfuse::GameMaster;
using Status = GameMaster::STATUS;

// The play scene with tests/data stage 1: one window drops bombs into the bin at 1 s and 3 s.
class RetryTest : public testing_support::GameFixture {
protected:
    GameMaster* gm() { return scene().FindFirst<GameMaster>(); }

    // One frame; notes the game time of every object released from a window in it.
    void Step() {
        Frames(1);
        scene().ForEach<BallController>([&](BallController& b) {
            if (b.isFake || b.gameObject()->destroyPending()) return;
            for (const engine::Ref<BallController>& r : seen_)
                if (r.get() == &b) return;
            seen_.emplace_back(&b);
            releases.push_back(engine::Time::timeAsDouble());
        });
        const bool playing = gm()->status == Status::START;
        if (playing && !wasPlaying_) playStart = engine::Time::timeAsDouble();
        wasPlaying_ = playing;
    }
    void StepUntil(double t) {
        while (engine::Time::timeAsDouble() + 1e-9 < t) Step();
    }

    std::vector<double> releases;
    double playStart = -1;

private:
    std::vector<engine::Ref<BallController>> seen_;
    bool wasPlaying_ = false;
};

// A retry pressed while a throw is under way: nothing comes out during the reset, and the new
// attempt releases its bombs at the same times after its start as the first attempt did.
TEST_F(RetryTest, TheNewAttemptThrowsOnTheFirstAttemptsSchedule) {
    OpenStage(1);
    StepUntil(1.2 + 2.5);  // 2.5 s of play: the 3 s bomb is already in the villain's hand
    ASSERT_EQ(gm()->status, Status::START);
    const double firstStart = playStart;
    ASSERT_EQ(releases.size(), 1u);
    const double firstRelease = releases[0] - firstStart;

    auto* retry = scene().FindFirst<inkfuse::RetryButton>(true);
    ASSERT_NE(retry, nullptr);
    retry->Click();
    const double clickedAt = engine::Time::timeAsDouble();
    releases.clear();

    StepUntil(clickedAt + 2.1);
    EXPECT_TRUE(releases.empty()) << "thrown while the stage was resetting, at " << releases[0] - clickedAt;
    StepUntil(clickedAt + 2.3);
    ASSERT_EQ(gm()->status, Status::START);
    ASSERT_GT(playStart, firstStart);
    StepUntil(playStart + 4.0);
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_NEAR(releases[0] - playStart, firstRelease, 1.5 / 60) << "the first bomb of the new attempt";
    EXPECT_NEAR(releases[1] - releases[0], 2.0, 1.5 / 60) << "the second one, 2 s later as scheduled";
    StepUntil(playStart + 9.0);
    EXPECT_TRUE(Stage()["cleared"]) << "the new attempt clears when both bombs are in the bin";
}

// The in-play retry is only offered while the attempt runs: the result panels have their own.
TEST_F(RetryTest, TheRetryButtonLeavesWithTheResult) {
    for (int stage : {1, 2}) {  // stage 1 clears by itself, stage 2 fails by itself
        SCOPED_TRACE(stage);
        OpenStage(stage);
        bool shownOverResult = false;
        for (int i = 0; i < 60 * 20; ++i) {
            Frames(1);
            const auto s = Stage();
            if (s["panels"]["retry"].get<bool>() && s["status"] == "FINISHED") shownOverResult = true;
        }
        const auto s = Stage();
        ASSERT_TRUE(s["panels"]["clear"].get<bool>() || s["panels"]["failed"].get<bool>()) << s.dump();
        EXPECT_FALSE(shownOverResult);
    }
}

}  // namespace
