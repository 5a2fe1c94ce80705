#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bombs/BallController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "lines/RopeBehavior.h"
#include "stage/GameMaster.h"
#include "stage/TutorialController.h"
#include "support/EngineFixture.h"

using namespace engine;
using inkfuse::GameMaster;
using inkfuse::TutorialController;
using Status = GameMaster::STATUS;

namespace {

constexpr int kStep = 90;  // 1.5 s of 1/60 s frames

class TutorialControllerTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        GameMaster::stageNo = 0;
        EngineFixture::TearDown();
    }

    // Three hints, shown in the scene; the controller's status is driven by the test, so the
    // play controller itself does not run.
    void Make(int stageNo) {
        GameMaster::stageNo = stageNo;
        hints.clear();
        Boot([this](Scene& s) {
            gm = s.CreateObject("GameMaster")->AddComponent<GameMaster>();
            gm->SetEnabled(false);
            GameObject* root = s.CreateObject("Tutorial");
            tutorial = root->AddComponent<TutorialController>();
            for (int i = 0; i < 3; ++i) hints.push_back(s.CreateObject("Hint" + std::to_string(i + 1)));
            tutorial->tutorialObjs = hints;
        });
    }

    // What the hints show: "" for nothing, "all", or the one hint shown alone ("1" to "3").
    std::string Shown() const {
        std::string alone;
        int n = 0;
        for (int i = 0; i < 3; ++i)
            if (hints[i]->activeSelf()) {
                ++n;
                alone = std::to_string(i + 1);
            }
        return n == 3 ? "all" : n == 1 ? alone : n == 0 ? "" : "?";
    }

    // Runs `frames` frames and returns the displays in order, each with the frames it lasted.
    std::vector<std::pair<std::string, int>> Watch(int frames) {
        std::vector<std::pair<std::string, int>> runs;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const std::string s = Shown();
            if (runs.empty() || runs.back().first != s) runs.push_back({s, 0});
            ++runs.back().second;
        }
        return runs;
    }

    GameMaster* gm = nullptr;
    TutorialController* tutorial = nullptr;
    std::vector<GameObject*> hints;
};

TEST_F(TutorialControllerTest, CyclesThroughTheHintsFromTheFirstFrame) {
    Make(1);
    const auto runs = Watch(10 * kStep);
    // all, 1, 2, 3, nothing for three steps, all, 1, ...
    const std::vector<std::pair<std::string, int>> expected = {
        {"all", 1}, {"1", 1}, {"2", 1}, {"3", 1}, {"", 3}, {"all", 1}, {"1", 1}};
    ASSERT_GE(runs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].first, expected[i].first);
        if (i + 1 < expected.size()) {
            // Each step lasts 1.5 s, give or take the frame in which the timer passes it.
            EXPECT_NEAR(runs[i].second, expected[i].second * kStep, 1 + expected[i].second);
        }
    }
}

// Play keeps the hints up until the player places a line or a bomb comes out, whichever is
// first; every new attempt shows them again from the start of the cycle.
TEST_F(TutorialControllerTest, HintsLastUntilTheFirstLineOrBombOfEachAttempt) {
    for (const char* first : {"line", "bomb", "end"}) {
        SCOPED_TRACE(first);
        Make(1);
        Watch(kStep + kStep / 2);  // in the middle of hint 1 alone
        ASSERT_EQ(Shown(), "1");

        gm->status = Status::START;
        Watch(kStep);
        EXPECT_EQ(Shown(), "2") << "play alone does not hide them";

        GameObject* made = nullptr;
        if (std::string(first) == "line") {
            made = scene().CreateObject("Line");
            made->AddComponent<inkfuse::RopeBehavior>()->SetEnabled(false);  // a placed line
        } else if (std::string(first) == "bomb") {
            made = scene().CreateObject("Bomb");
            made->AddComponent<inkfuse::BallController>();
        } else {
            gm->status = Status::FINISHED;
        }
        Frames(1);
        EXPECT_EQ(Shown(), "");
        if (made) scene().Destroy(made);  // gone again, as at a retry
        Frames(5 * kStep);
        EXPECT_EQ(Shown(), "") << "the attempt has begun";

        gm->status = Status::READY;
        Frames(1);
        EXPECT_EQ(Shown(), "all") << "the next attempt opens on all the hints";
        gm->status = Status::START;
        const auto runs = Watch(2 * kStep);
        ASSERT_GE(runs.size(), 2u);
        EXPECT_EQ(runs[0].first, "all");
        EXPECT_EQ(runs[1].first, "1");
    }
}

// A line still being drawn is not placed yet: the hints stay while the player drags it out.
TEST_F(TutorialControllerTest, ALineBeingDrawnKeepsTheHints) {
    Make(1);
    Frames(1);
    gm->status = Status::START;
    auto* line = scene().CreateObject("Line")->AddComponent<inkfuse::RopeBehavior>();
    line->SetEnabled(false);  // no pointer drives it here
    line->isStretching = true;
    Frames(10);
    EXPECT_EQ(Shown(), "all");
    line->isStretching = false;
    Frames(1);
    EXPECT_EQ(Shown(), "");
}

TEST_F(TutorialControllerTest, OnlyTheFirstStageShowsHints) {
    Make(2);
    Frames(1);
    for (GameObject* h : hints) EXPECT_FALSE(h->activeSelf());
    EXPECT_EQ(scene().FindFirst<TutorialController>(), nullptr) << "the tutorial removes itself";
    Frames(4 * kStep);
    for (GameObject* h : hints) EXPECT_FALSE(h->activeSelf());
}

}  // namespace
