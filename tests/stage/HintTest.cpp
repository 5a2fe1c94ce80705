/*
 * Tests the hints at two levels: the parser that turns a replay's JSON into timed drag steps runs
 * alone, while the hint button runs in an opened stage. The stage tests draw nothing, so an
 * attempt fails by itself, and they read what the hint shows from the "hint" entry of the stage
 * report. Their helpers must be called in order: a failure first, then the wait for the failed
 * panel, then a restart or a press.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/AdsSdk.h"
#include "stage/GameMaster.h"
#include "stage/HintSolution.h"
#include "stage/Reload.h"
#include "support/GameFixture.h"

using inkfuse::GameMaster;
using inkfuse::HintSolution;
using inkfuse::HintStep;

namespace {

TEST(HintSolutionTest, ReadsTheDragsInTimeOrderAndTellsGimmickMovesFromLines) {
    // Play starts 1.2 s into a replay: a drag before that moves a gimmick.
    const std::string text = R"({"inputs": [
        {"t": 4.2, "drag": {"from": {"x": 1, "y": 2}, "to": {"x": 3, "y": 2}, "duration": 0.5}},
        {"t": 0.3, "drag": {"from": {"x": 0, "y": 0}, "to": {"x": 0, "y": -1}}},
        {"t": 2.0, "press": "RetryButton"},
        {"t": 2.5, "drag": {"from": {"x": "1", "y": 2}, "to": {"x": 3, "y": 2}}},
        {"drag": {"from": {"x": 1, "y": 2}, "to": {"x": 3, "y": 2}}},
        {"t": 1.6, "drag": {"from": {"x": -2, "y": 1}, "to": {"x": 2, "y": 1}, "duration": 0.6}}]})";
    // Times come back sorted and counted from the start of play: 0.3, 1.6 and 4.2 less 1.2 give
    // -0.9, 0.4 and 3.0.
    const std::vector<HintStep> steps = HintSolution::Parse(text, 1.2f);
    // Of the six inputs, the press, the drag with a text x and the drag without a time drop out;
    // the one without a duration stays.
    ASSERT_EQ(steps.size(), 3u) << "presses and malformed drags are no steps";
    EXPECT_TRUE(steps[0].gimmick);
    EXPECT_FLOAT_EQ(steps[0].at, -0.9f);
    EXPECT_FALSE(steps[1].gimmick);
    EXPECT_FLOAT_EQ(steps[1].at, 0.4f);
    EXPECT_FLOAT_EQ(steps[1].from.x, -2.0f);
    EXPECT_FLOAT_EQ(steps[2].at, 3.0f);
    EXPECT_FLOAT_EQ(steps[2].duration, 0.5f);
    // Unreadable text and an "inputs" entry that is not a list give no steps instead of an
    // exception.
    EXPECT_TRUE(HintSolution::Parse("not json", 1.2f).empty());
    EXPECT_TRUE(HintSolution::Parse(R"({"inputs": 3})", 1.2f).empty());
}

class HintTest : public testing_support::GameFixture {
protected:
    GameMaster* gm() { return scene().FindFirst<GameMaster>(true); }
    nlohmann::json Hint() { return Stage()["hint"]; }
    void UntilPanel() {
        for (int i = 0; i < 60 * 10 && !Stage()["panels"]["failed"].get<bool>(); ++i) Frames(1);
        ASSERT_TRUE(Stage()["panels"]["failed"].get<bool>());
    }
    // Plays on until the running attempt fails (nothing is drawn, so it does).
    void UntilFailed() {
        // The frame limit makes a stage that never fails end in a failed assertion, not in an
        // endless loop.
        for (int i = 0; i < 60 * 60 && !gm()->failed(); ++i) Frames(1);
        ASSERT_TRUE(gm()->failed());
    }
    // The failed panel's retry (after the interstitial it may ask for), until play runs again.
    void Restart() {
        // A fatal assertion inside a helper ends only that helper, not the test that called it.
        UntilPanel();
        auto* retry = scene().FindFirst<inkfuse::Reload>(true);
        ASSERT_NE(retry, nullptr);
        retry->LoadScene();
        Frames(2);
        for (int i = 0; i < 60 * 5 && gm()->status != GameMaster::STATUS::START; ++i) Frames(1);
        ASSERT_EQ(gm()->status, GameMaster::STATUS::START);
    }
    void Press(const char* name) {
        engine::GameObject* go = scene().Find(name);
        ASSERT_NE(go, nullptr) << name;
        // Click() is called on the component directly, so this check stands in for the button
        // being there to press.
        ASSERT_TRUE(go->activeInHierarchy()) << name;
        go->GetComponent<engine::Button>()->Click();
    }
};

TEST_F(HintTest, TheButtonInPlayComesWithTheSecondFailureOfTheStage) {
    OpenStage(16, "main", "assets/Stage");
    Frames(90);
    ASSERT_TRUE(Hint()["available"].get<bool>());
    EXPECT_FALSE(Hint()["button"].get<bool>());
    UntilFailed();
    Restart();
    EXPECT_EQ(Hint()["failures"], 1);
    EXPECT_FALSE(Hint()["button"].get<bool>()) << "one failure is not enough";
    UntilFailed();
    EXPECT_FALSE(Hint()["button"].get<bool>()) << "hidden while the stage is over";
    Restart();
    EXPECT_EQ(Hint()["failures"], 2);
    EXPECT_TRUE(Hint()["button"].get<bool>());

    OpenStage(16, "main", "assets/Stage");  // a new launch (as the lab makes many) is a new run
    Frames(2);
    EXPECT_EQ(Hint()["failures"], 0);
    EXPECT_FALSE(Hint()["button"].get<bool>());
}

TEST_F(HintTest, AStageWithoutASolutionOffersNoHint) {
    OpenStage(2);  // the test records have no solutions folder beside them
    // Two failures are enough to bring the button up in a stage with a solution, so here only the
    // missing solution can keep it away.
    UntilFailed();
    Restart();
    UntilFailed();
    Restart();
    EXPECT_FALSE(Hint()["available"].get<bool>());
    EXPECT_FALSE(Hint()["button"].get<bool>());
    UntilFailed();
    UntilPanel();
    EXPECT_EQ(scene().Find("FailedHintButton"), nullptr) << "the failed panel keeps its own layout";
    EXPECT_FALSE(Hint()["dot"].get<bool>());
}

TEST_F(HintTest, PaidHintsShowNothingUntilAVideoIsGranted) {
    OpenStage(16, "main", "assets/Stage");
    auto c = inkfuse::adsdk::Sdk::config();
    c.fillRate = 0;  // no video ever comes
    // config() is held as a copy here, so the changed fill rate has to be handed back through
    // Configure.
    inkfuse::adsdk::Sdk::Configure(c);
    UntilFailed();
    UntilPanel();
    Press("FailedHintButton");  // the first hint is free and restarts the stage
    Frames(3);
    EXPECT_EQ(Hint()["level"], 1);
    EXPECT_TRUE(Hint()["dot"].get<bool>());
    EXPECT_EQ(Hint()["ghosts"], 0);

    UntilFailed();
    UntilPanel();
    Press("FailedHintButton");
    // Waits 300 frames so that a late reward or restart would still be caught by the checks below.
    Frames(60 * 5);
    EXPECT_EQ(Hint()["level"], 1);
    EXPECT_EQ(Hint()["ghosts"], 0);
    EXPECT_EQ(Stage()["status"], "FINISHED") << "no restart without the reward";
}

}  // namespace
