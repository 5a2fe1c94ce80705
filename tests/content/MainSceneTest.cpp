/*
 * Plays whole stages in the main scene and checks what the game reports about them. OpenStage
 * loads a stage by its number, Frames and RunUntil move time on, and Stage() gives a JSON snapshot
 * of status, bombs, stars and panels, so it has to be called again once time has moved. Some tests
 * also read components, the time scale or the sound cue log directly.
 */
#include <gtest/gtest.h>

#include "audio/SeManager.h"
#include "bombs/BallController.h"
#include "bombs/StartPipeController.h"
#include "engine/Time.h"
#include "gimmicks/GoalController.h"
#include "gimmicks/MoveObjectController.h"
#include "stage/GameMaster.h"
#include "stage/RetryButton.h"
#include "stage/TutorialController.h"
#include "support/GameFixture.h"

namespace {

using inkfuse::GameMaster;

class MainSceneTest : public testing_support::GameFixture {};

// The test gives no input, so the stage has to be cleared by the bombs' own fall, without a line
// drawn.
TEST_F(MainSceneTest, BombsDroppedIntoTheBinClearTheStage) {
    OpenStage(1);
    Frames(1);
    auto s = Stage();
    EXPECT_EQ(s["status"], "READY");
    EXPECT_EQ(s["bombsTotal"], 2);
    EXPECT_FLOAT_EQ(s["inkLimit"].get<float>(), 100.0f);
    RunUntil(1.3);
    EXPECT_EQ(Stage()["status"], "START");
    RunUntil(12.0);
    s = Stage();
    EXPECT_TRUE(s["cleared"]) << s.dump();
    EXPECT_FALSE(s["failed"]);
    EXPECT_EQ(s["status"], "FINISHED");
    EXPECT_EQ(s["bombsLeft"], 0);
    EXPECT_EQ(s["stars"], 3);
    EXPECT_TRUE(s["panels"]["clear"]);
    EXPECT_EQ(s["litStars"], 3);
    EXPECT_FALSE(s["allStarButton"]);
    EXPECT_EQ(s["liveBombs"], 0);
}

// The result cards sound once each when they open, never while the scene is being built; each
// lit star chimes as it lands on the clear card.
TEST_F(MainSceneTest, ResultCardsAndStarsSoundOnlyWhenShown) {
    OpenStage(1);
    RunUntil(1.3);
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayPanelOpen"), 0);
    RunUntil(12.0);
    ASSERT_TRUE(Stage()["panels"]["clear"]);
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayPanelOpen"), 1);
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayStar"), 3);
}

TEST_F(MainSceneTest, ABombOnTheStreetSlowsTimeExplodesAndFailsTheStage) {
    OpenStage(2);
    // Watch for the failure frame by frame.
    double failedAt = -1;
    // failedAt stays negative until the first failed frame, which ends the loop. A stage that
    // doesn't fail within 600 frames stops the test at the ASSERT below.
    for (int i = 0; i < 60 * 10 && failedAt < 0; ++i) {
        Frames(1);
        if (Stage()["failed"]) failedAt = engine::Time::timeAsDouble();
    }
    ASSERT_GT(failedAt, 1.2) << "the bomb is released at 1 s of play and has to fall";
    EXPECT_NEAR(engine::Time::timeScale(), 0.1f, 1e-6);
    // At 60 frames a second, 59 frames are just under a real second, and the two further down make
    // 61, just past it.
    Frames(59);
    EXPECT_NEAR(engine::Time::timeScale(), 0.1f, 1e-6) << "slow motion lasts one real second";
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Stage()["panels"]["failed"]);
    // The card is due 6 s after the failure, so it must still be closed at 5.9 s and open at 6.05
    // s.
    RunUntil(failedAt + 5.9);
    EXPECT_FALSE(Stage()["panels"]["failed"]);
    RunUntil(failedAt + 6.05);
    const auto s = Stage();
    EXPECT_TRUE(s["panels"]["failed"]);
    EXPECT_FALSE(s["cleared"]);
    EXPECT_EQ(s["bombsLeft"], 1);
}

TEST_F(MainSceneTest, EveryRecordFieldBuildsAndPlays) {
    OpenStage(3);
    Frames(1);
    EXPECT_EQ(scene().FindAll<inkfuse::StartPipeController>().size(), 3u);
    EXPECT_EQ(scene().FindAll<inkfuse::MoveObjectController>().size(), 14u);
    auto* goal = scene().FindFirst<inkfuse::GoalController>();
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->isMove);
    // The slide is read from the goal's parent, which is the object that moves.
    const float x0 = goal->gameObject()->parent()->transform().position().x;
    RunUntil(3.0);
    EXPECT_NE(goal->gameObject()->parent()->transform().position().x, x0) << "the bin slides";
    // The mirrored window throws mirrored bombs; nothing here may crash or leak while it all plays.
    RunUntil(14.0);
    const auto s = Stage();
    EXPECT_EQ(s["bombsTotal"], 3) << "two LIST bombs and one heavy; scissors and PERIOD throws have no icon";
}

TEST_F(MainSceneTest, ATimeBombThatRunsOutFailsWhereverItIs) {
    OpenStage(4);
    RunUntil(5.0);
    bool failed = false;
    for (int i = 0; i < 600 && !failed; ++i) {
        Frames(1);
        failed = Stage()["failed"];
    }
    EXPECT_TRUE(failed);
    EXPECT_GT(engine::Time::timeAsDouble(), 1.2 + 1.0 + 2.0 - 0.1) << "released at 1 s of play, 2 s count";
}

TEST_F(MainSceneTest, AMissingRecordSendsThePlayerHome) {
    OpenStage(77);
    Frames(2);
    EXPECT_EQ(scene().name(), "home");
}

// A first-time player sees the hand and the line to draw from the first frame of stage 1 until
// the first bomb comes out, and again when the stage is retried.
TEST_F(MainSceneTest, TheFirstStageShowsItsHintsUntilTheFirstBomb) {
    OpenStage(1);
    Frames(1);
    auto* tutorial = scene().FindFirst<inkfuse::TutorialController>(true);
    ASSERT_NE(tutorial, nullptr);
    auto shown = [&] {
        int n = 0;
        for (engine::GameObject* h : tutorial->tutorialObjs) n += h->activeInHierarchy() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 3) << "all hints on the first frame";
    double hiddenAt = -1;
    int shownFrames = 0;
    // The hints come and go in a cycle, so a frame without them doesn't yet mean they are over.
    // The time is taken only when none show and a bomb is live; if that hasn't happened by 6 s,
    // hiddenAt stays -1 and the check below fails.
    while (engine::Time::timeAsDouble() < 6 && hiddenAt < 0) {
        Frames(1);
        if (shown() > 0) ++shownFrames;
        else if (Stage()["liveBombs"] > 0) hiddenAt = engine::Time::timeAsDouble();
    }
    EXPECT_GT(hiddenAt, 1.2 + 0.5) << "hidden when the first bomb came out, well into play";
    EXPECT_GE(shownFrames, 100) << "the cycle showed hints for most of the wait";

    scene().FindFirst<inkfuse::RetryButton>(true)->Click();
    // The wait counts from the click, as the clock may be anywhere by now. READY then shows that a
    // new attempt has begun and its play has not.
    RunUntil(engine::Time::timeAsDouble() + 2.05);
    EXPECT_EQ(Stage()["status"], "READY");
    EXPECT_EQ(shown(), 3) << "and again for the retried attempt";
}

}  // namespace
