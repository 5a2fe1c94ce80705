/*
 * Plays rounds of GameMaster frame by frame in a small scene built in code, and checks status,
 * panels, stars, tally and stored progress at exact frame counts. Make boots the scene and refills
 * the fixture's pointers; the first frame runs the controller's start-up and 72 more take it from
 * READY to START, which StartPlay wraps. The tests then call BombCount, ReachToGround or GameOver,
 * as bombs and buttons would in play. The stage number and the build switch are static on
 * GameMaster, so a test that needs other values sets them before the first frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bombs/BombTimeLineController.h"
#include "bombs/LifeController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "gimmicks/GoalController.h"
#include "gimmicks/MoveObjectController.h"
#include "lines/InkController.h"
#include "lines/RopeController.h"
#include "progress/ClearStageController.h"
#include "stage/GameMaster.h"
#include "stage/GimmickCreator.h"
#include "stage/Stage.h"
#include "stage/TimeManager.h"
#include "StageTestSupport.h"

using namespace engine;
using inkfuse::BombData;
using inkfuse::GameMaster;
using Status = GameMaster::STATUS;

namespace {

// Counted after the first frame, which goes to start-up. The boundary is exact: READY still holds
// after 71 of these frames, and the 72nd brings START.
constexpr int kStartFrames = 72;  // 1.2 s of 1/60 s frames

// The play scene as the controller sees it: panels, star slots, stage texts, ink gauge, tally,
// slow motion, goal, one draggable gimmick and a pre-placed anchor.
class GameMasterTest : public stage_test::StageFixture {
protected:
    // Both switches are static and outlive any one GameMaster, so they get known values before the
    // test body runs and are put back in TearDown.
    void SetUp() override {
        StageFixture::SetUp();
        GameMaster::stageNo = 7;
        GameMaster::createStage = false;
    }
    void TearDown() override {
        GameMaster::stageNo = 0;
        GameMaster::createStage = false;
        StageFixture::TearDown();
    }

    // Builds a fresh scene and points the fixture's members at its objects, so a test may call it
    // inside a loop but must not keep pointers from an earlier pass. makeStage selects the
    // authoring mode; withCreator adds the builder that is needed once createStage is on.
    void Make(bool makeStage = false, bool withCreator = false) {
        Boot([=, this](Scene& s) {
            GameObject* master = s.CreateObject("GameMaster");
            gm = master->AddComponent<GameMaster>();
            gm->makeStage = makeStage;
            // The scene's own budget and star thresholds. The record test writes other numbers (64
            // and 10, 20, 40), so it can tell whether the record replaced them.
            gm->limitLength = 100;
            gm->evaluLegths = {30, 50, 70};
            if (withCreator) {
                auto* creator = master->AddComponent<inkfuse::GimmickCreator>();
                creator->ropePointObj = Prefab("Anchor", [](GameObject& root) {
                    root.AddComponent<inkfuse::RopeController>();
                });
            }

            gm->startPanel = s.CreateObject("StartPanel");
            gm->clearPanel = s.CreateObject("ClearPanel");
            GameObject* content = s.CreateObject("Content", gm->clearPanel);
            s.CreateObject("AllStarButton", content)->SetActive(false);
            // The lit image has to be the slot's first child, because LitStars looks at child 0
            // and nowhere else.
            for (int i = 0; i < 3; ++i) {
                gm->clearStar[i] = s.CreateObject("Slot" + std::to_string(i), gm->clearPanel);
                s.CreateObject("Lit", gm->clearStar[i])->SetActive(false);
            }
            gm->failedPanel = s.CreateObject("FailedPanel");
            gm->retryBtn = s.CreateObject("RetryButton");
            for (const char* name : {"StageTitle", "StageSubtitle"}) {
                auto* t = s.CreateObject(name)->AddComponent<Text>();
                // A marker that start-up replaces with the stage title. When a missing record
                // stops start-up the question mark stays, and a test below checks for it.
                t->text = "?";
                gm->stageNoTxts.push_back(t);
            }
            gm->FireFlower = Prefab("Fireworks", [](GameObject&) {});

            ink = stage_test::BuildInkGauge(s);

            GameObject* timeline = s.CreateObject("Timeline");
            timeline->AddComponent<RectTransform>()->sizeDelta = {400, 40};
            tally = s.CreateObject("Tally")->AddComponent<inkfuse::LifeController>();
            tally->slider = timeline->GetComponent<RectTransform>();
            tally->bombObj = Prefab("Icon", [](GameObject& root) {
                root.AddComponent<RectTransform>();
                root.scene().CreateObject("Bomb", &root)->AddComponent<Image>();
                root.scene().CreateObject("Bomb_shadow", &root)->AddComponent<Image>();
            });

            tm = s.CreateObject("TimeManager")->AddComponent<inkfuse::TimeManager>();

            GameObject* goal = s.CreateObject("Goal");
            GameObject* trigger = s.CreateObject("Trigger", goal);
            goalCtrl = trigger->AddComponent<inkfuse::GoalController>();
            goalCtrl->frontObj = s.CreateObject("Front", goal);
            s.CreateObject("Caster", goal);

            // The component sits on the child, while a clear hides the parent, so the clear test
            // looks at Floor and not at Body.
            GameObject* floor = s.CreateObject("Floor");
            gimmick = s.CreateObject("Body", floor)->AddComponent<inkfuse::MoveObjectController>();

            s.CreateObject("Anchor")->AddComponent<inkfuse::RopeController>();
        });
        UseStageDir();
    }

    // Two scheduled bombs on the tally, as the timeline would put them there.
    void ScheduleTwoBombs() {
        // The tally is given the addresses of the fixture's entries, and the tests pass the same
        // addresses to BombCount. Make must have run first.
        tally->SetBombUI(&bombs[0], 10);
        tally->SetBombUI(&bombs[1], 10);
        tally->ResetUI();
    }
    void StartPlay() {
        // One frame for start-up plus 72 for the ready phase, 73 in total. A failed ASSERT_EQ ends
        // this helper only; the calling test carries on.
        Frames(1 + kStartFrames);
        ASSERT_EQ(gm->status, Status::START);
    }
    // Reads each star's own active flag, so the count also works while the clear panel around the
    // stars is hidden.
    int LitStars() const {
        int n = 0;
        for (GameObject* slot : gm->clearStar) n += slot->GetChild(0)->activeSelf() ? 1 : 0;
        return n;
    }
    GameObject* AllStarButton() const { return gm->clearPanel->Find("Content/AllStarButton"); }

    GameMaster* gm = nullptr;
    inkfuse::InkController* ink = nullptr;
    inkfuse::LifeController* tally = nullptr;
    inkfuse::TimeManager* tm = nullptr;
    inkfuse::GoalController* goalCtrl = nullptr;
    inkfuse::MoveObjectController* gimmick = nullptr;
    // Kept in the fixture and not in the scene, so the addresses stay the same when a loop calls
    // Make again.
    BombData bombs[2] = {{2, {}, {}, 0, 0, false}, {4, {}, {}, 0, 0, false}};
};

TEST_F(GameMasterTest, StartUpPreparesTheSceneAndPlayStartsAfterOnePointTwoSeconds) {
    Make();
    gm->startPanel->SetActive(true);
    Frames(1);
    EXPECT_EQ(gm->status, Status::READY);
    for (GameObject* panel : {gm->clearPanel, gm->failedPanel, gm->retryBtn})
        EXPECT_FALSE(panel->activeSelf()) << panel->name;
    EXPECT_TRUE(gm->startPanel->activeSelf()) << "the ready cue shows while presses are not taken yet";
    for (Text* t : gm->stageNoTxts) EXPECT_EQ(t->text, "Stage 7");
    EXPECT_EQ(scene().FindFirst<inkfuse::RopeController>(true), nullptr) << "pre-placed anchors are removed";
    EXPECT_EQ(gm->lc.get(), tally);

    Frames(kStartFrames - 1);
    EXPECT_EQ(gm->status, Status::READY);
    EXPECT_FALSE(gm->gameStart);
    EXPECT_FALSE(gimmick->isStarted);
    EXPECT_TRUE(gm->startPanel->activeSelf());
    Frames(1);
    EXPECT_EQ(gm->status, Status::START);
    EXPECT_TRUE(gm->gameStart);
    EXPECT_FALSE(gm->startPanel->activeSelf()) << "the cue goes with the start";
    EXPECT_TRUE(gimmick->isStarted) << "gimmicks freeze when play starts";
}

TEST_F(GameMasterTest, FailureSlowsTimeForOneRealSecondAndShowsTheFailedPanelSixSecondsLater) {
    Make();
    StartPlay();
    // What a dying bomb does: slow motion first, then the failure.
    tm->SlowDown(nullptr);
    gm->ReachToGround();
    EXPECT_EQ(gm->status, Status::FINISHED);
    EXPECT_TRUE(gm->failed());

    // Slow motion is timed in real seconds: the scale is still 0.1 after 59 frames and returns to
    // 1 on the 60th.
    Frames(59);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_TRUE(goalCtrl->frontObj->activeSelf());
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "one real second of slow motion";
    EXPECT_FALSE(tm->isSlowDown);
    EXPECT_FALSE(goalCtrl->frontObj->activeSelf()) << "the explosion hides the goal's front";

    // The 6 s wait runs in game time: 0.1 s passed during the slow motion, 5.9 s (354 frames) remain.
    Frames(353);
    EXPECT_FALSE(gm->failedPanel->activeSelf());
    Frames(1);
    EXPECT_TRUE(gm->failedPanel->activeSelf());
    EXPECT_EQ(gm->status, Status::FINISHED);
}

TEST_F(GameMasterTest, ASecondFailureIsIgnored) {
    Make();
    StartPlay();
    gm->ReachToGround();
    gm->ReachToGround();
    Frames(180);
    gm->ReachToGround();
    Frames(180);
    ASSERT_TRUE(gm->failedPanel->activeSelf());

    // Reset: the panel goes at Initialize (1 s). A second failure sequence, had one started 3 s
    // after the first, would bring the panel back 6 s after it.
    gm->GameOver();
    Frames(60);
    EXPECT_FALSE(gm->failedPanel->activeSelf());
    // A sequence started at 3 s would end at 9 s, 180 frames after GameOver. This check falls 300
    // frames after GameOver, so it lies past that moment and past the restart at 132 frames.
    Frames(240);
    EXPECT_FALSE(gm->failedPanel->activeSelf());
    EXPECT_EQ(gm->status, Status::START);
}

TEST_F(GameMasterTest, ResetAfterGameOverSpendsTwoTenthsOfASecondInReady) {
    Make();
    ScheduleTwoBombs();
    StartPlay();
    gm->BombCount(&bombs[0]);
    gm->ReachToGround();
    ASSERT_EQ(tally->GetLifeCount(), 1);
    goalCtrl->frontObj->SetActive(false);

    gm->GameOver();
    EXPECT_TRUE(gm->isPlayFailSe);
    Frames(59);
    EXPECT_EQ(gm->status, Status::FINISHED);
    EXPECT_TRUE(gimmick->isStarted);
    Frames(1);  // 1 s: tally and gimmicks are reset, the goal's front is back
    EXPECT_EQ(tally->GetLifeCount(), 2);
    EXPECT_FALSE(gimmick->isStarted);
    EXPECT_FALSE(gm->gameStart);
    EXPECT_TRUE(goalCtrl->frontObj->activeSelf());
    EXPECT_EQ(gm->status, Status::FINISHED);

    Frames(59);
    EXPECT_EQ(gm->status, Status::FINISHED);
    Frames(1);  // 2 s
    EXPECT_EQ(gm->status, Status::READY);
    EXPECT_FALSE(gm->isPlayFailSe);
    EXPECT_FALSE(gm->failed());
    // READY lasts 12 frames here: play has not started after 11 and starts on the next. The whole
    // reset takes 60 + 60 + 12 = 132 frames.
    Frames(11);
    EXPECT_EQ(gm->status, Status::READY);
    Frames(1);  // 2.2 s
    EXPECT_EQ(gm->status, Status::START);
    EXPECT_TRUE(gimmick->isStarted);
}

TEST_F(GameMasterTest, ClearShowsTheStarsStillEarned) {
    // Ink used beyond the fixed cost of one line, and the stars it leaves (thresholds 30/50/70).
    struct Case {
        float useInk;
        int stars;
    };
    // The fixed cost comes on top of these amounts. Using 25 of 100 would leave 75, still above
    // 70, yet it earns two stars because the fixed cost takes the rest below that threshold. In
    // the same way 45 would leave 55 but earns one star, not two.
    for (Case c : {Case{0, 3}, Case{20, 3}, Case{25, 2}, Case{45, 1}, Case{80, 0}}) {
        SCOPED_TRACE(c.useInk);
        Make();
        ink->Initialized(100, gm->evaluLegths);
        ScheduleTwoBombs();
        StartPlay();
        if (c.useInk > 0) {
            ASSERT_TRUE(ink->SetInkVisionUI(c.useInk, true).first);
        }

        gm->BombCount(nullptr);  // a bomb with no schedule entry leaves the tally as it is
        // The second entry is counted first: the clear waits until both have arrived, whatever
        // their order.
        gm->BombCount(&bombs[1]);
        EXPECT_EQ(gm->status, Status::START);
        EXPECT_FALSE(gm->cleared());
        gm->BombCount(&bombs[0]);
        EXPECT_EQ(gm->status, Status::FINISHED);
        EXPECT_TRUE(gm->cleared());
        EXPECT_NE(scene().Find("Fireworks"), nullptr);
        Frames(1);
        EXPECT_FALSE(gimmick->gameObject()->parent()->activeSelf()) << "gimmicks leave at a clear";

        Frames(58);
        EXPECT_FALSE(gm->clearPanel->activeSelf());
        Frames(1);
        EXPECT_TRUE(gm->clearPanel->activeSelf());
        EXPECT_EQ(LitStars(), c.stars);
        EXPECT_EQ(AllStarButton()->activeSelf(), c.stars != 3);

        gm->ForcedAllStars();
        EXPECT_EQ(LitStars(), 3);
        EXPECT_FALSE(AllStarButton()->activeSelf());
    }
}

TEST_F(GameMasterTest, RetryButtonTimerCountsPlayTimeAcrossResets) {
    Make();
    StartPlay();
    // 294 frames are just under 5 s and 303 just over, so the button has to appear between the two
    // checks.
    Frames(294);  // 4.9 s of play
    EXPECT_FALSE(gm->retryBtn->activeSelf());
    Frames(9);
    EXPECT_TRUE(gm->retryBtn->activeSelf());
    gm->retryBtn->SetActive(false);

    // A reset: play goes on for its first second, then stops until the next start. The timer
    // keeps that second and carries on from it.
    gm->GameOver();
    // Play runs for 60 frames, stops for 72, then runs for 228. The timer therefore stands at
    // about 60 + 228 = 288 frames, or 4.8 s, and the 12 frames that follow bring it to 5 s.
    Frames(60 + kStartFrames + 228);  // back to START, then 3.8 s of play
    EXPECT_FALSE(gm->retryBtn->activeSelf());
    Frames(12);
    EXPECT_TRUE(gm->retryBtn->activeSelf());
}

TEST_F(GameMasterTest, AuthoringSceneNeitherFailsNorCounts) {
    // In authoring mode play still starts, but a failure does not end it and arriving bombs leave
    // the tally at 2.
    Make(true);
    ScheduleTwoBombs();
    Frames(1);
    EXPECT_EQ(ink->inkLimit, 100) << "the scene's own budget";
    EXPECT_EQ(ink->starUIs.size(), 3u);
    Frames(kStartFrames);
    gm->ReachToGround();
    gm->BombCount(&bombs[0]);
    gm->BombCount(&bombs[1]);
    EXPECT_EQ(gm->status, Status::START);
    EXPECT_EQ(tally->GetLifeCount(), 2);
}

TEST_F(GameMasterTest, StageBuiltFromItsRecordTakesTheRecordsInk) {
    inkfuse::Stage s;
    s.limitLength = 64;
    s.evaluLength = std::array<float, 3>{10, 20, 40};
    s.ropes.emplace_back(Vec2{1, 1}, true);
    WriteStage(7, s);
    GameMaster::createStage = true;
    Make(false, true);
    auto* timeline = scene().CreateObject("Clock")->AddComponent<inkfuse::BombTimeLineController>();
    timeline->maxtime = -1;

    Frames(1);
    EXPECT_EQ(gm->limitLength, 64);
    EXPECT_EQ(gm->evaluLegths, (std::array<float, 3>{10, 20, 40}));
    EXPECT_EQ(ink->inkLimit, 64);
    EXPECT_NE(timeline->maxtime, -1) << "the timeline is initialised from the built stage";
    ASSERT_NE(gm->stage(), nullptr);
    Frames(1);
    EXPECT_EQ(scene().FindFirst<inkfuse::RopeController>(true), nullptr) << "built anchors go too";
}

TEST_F(GameMasterTest, MissingRecordStopsTheStartUp) {
    GameMaster::createStage = true;
    GameMaster::stageNo = 99;
    Make(false, true);
    // Registered after Make has booted the scene and before the first frame, in which the
    // controller finds no record for 99 and asks for this scene.
    engine().RegisterScene("home", 1, [](Scene&) {});
    gm->startPanel->SetActive(true);
    Frames(1);
    EXPECT_EQ(scene().name(), "home");
}

TEST_F(GameMasterTest, MissingRecordLeavesTheSceneUntouchedUntilItGoes) {
    GameMaster::createStage = true;
    GameMaster::stageNo = 99;
    Make(false, true);
    gm->startPanel->SetActive(true);
    // 73 frames would be enough for a normal start, so READY at the end shows that the controller
    // stopped and was not merely slow.
    Frames(1 + kStartFrames);  // no "home" registered here, so the scene stays
    EXPECT_TRUE(gm->startPanel->activeSelf());
    EXPECT_EQ(gm->stageNoTxts[0]->text, "?");
    EXPECT_EQ(gm->status, Status::READY);
    EXPECT_NE(scene().FindFirst<inkfuse::RopeController>(true), nullptr);
}

// The last scheduled bomb reaching the bin during the slow motion of a failure.
TEST_F(GameMasterTest, AFailedStageStaysFailedWhenTheLastBombStillReachesTheBin) {
    Make();
    ScheduleTwoBombs();
    StartPlay();
    gm->BombCount(&bombs[0]);
    tm->SlowDown(nullptr);
    gm->ReachToGround();
    // With the first bomb already counted, this one would clear a stage still in play. The failure
    // came first, so it has to win.
    gm->BombCount(&bombs[1]);
    EXPECT_FALSE(gm->cleared());
    EXPECT_TRUE(gm->failed());
    EXPECT_EQ(scene().Find("Fireworks"), nullptr);

    // The panel is due after 60 slow frames and 354 at full speed, 414 in all, which leaves six to
    // spare.
    Frames(60 + 360);
    EXPECT_TRUE(gm->failedPanel->activeSelf());
    EXPECT_FALSE(gm->clearPanel->activeSelf());
    EXPECT_EQ(LitStars(), 0);
    const inkfuse::ClearStageController cs;
    EXPECT_TRUE(cs.clearStages.clearStageNos.empty()) << "nothing is saved";
}

// Bombs without a schedule entry (from periodic windows) are not on the tally and never clear.
TEST_F(GameMasterTest, OnlyScheduledBombsDecideTheClear) {
    // The pass without scheduled bombs starts with an empty tally, so a count of zero must not be
    // taken for a clear by itself.
    for (bool scheduled : {false, true}) {
        SCOPED_TRACE(scheduled);
        Make();
        if (scheduled) ScheduleTwoBombs();
        StartPlay();
        gm->BombCount(nullptr);
        gm->BombCount(nullptr);
        EXPECT_FALSE(gm->cleared());
        EXPECT_EQ(gm->status, Status::START);
        EXPECT_EQ(tally->GetLifeCount(), scheduled ? 2 : 0);
    }
}

TEST_F(GameMasterTest, DebugForcedClearStoresTheFirstStagesWithThreeStars) {
    Make();
    Frames(1);
    gm->DebugForcedClear(0);
    gm->DebugForcedClear(-2);
    EXPECT_TRUE(inkfuse::ClearStageController().clearStages.clearStageNos.empty());

    inkfuse::ClearStageController().SaveClearStage(2);
    // Stage 2 is stored already and keeps its place at the front; 1 and 3 are added behind it and
    // 2 is not listed twice. Each of them ends with three stars, so the total is 3 x 3 = 9.
    gm->DebugForcedClear(3);
    const inkfuse::ClearStageController cs;
    EXPECT_EQ(cs.clearStages.clearStageNos, (std::vector<int32_t>{2, 1, 3}));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(cs.clearStages.stars.at(i), 3) << i;
    EXPECT_EQ(cs.GetStarNum(), 9);
}

}  // namespace
