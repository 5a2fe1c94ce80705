/*
 * Checks how the player gets from one scene to another: which stage buttons open, where the play
 * and next-stage buttons lead, what the back key does and when an interstitial is asked for. Two
 * bare scenes take the place of the full ones, and a test fills them by setting homeBuild or
 * mainBuild before it loads them. Choices travel between scenes through static fields and stored
 * preferences, so SetUp puts those statics back for each test. After a component asks for a scene
 * change, the tests run a frame before they read the scene's name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progress/ClearStageController.h"
#include "progress/HomeMaster.h"
#include "progress/ProgressTestSupport.h"
#include "progress/StageSelector.h"
#include "progress/UnlockStarNum.h"
#include "stage/GameMaster.h"
#include "stage/InterstitialGate.h"
#include "stage/LoadScene.h"
#include "stage/MainController.h"
#include "stage/Nextload.h"

namespace {

using engine::GameObject;
using engine::Preferences;
using inkfuse::GameMaster;
using inkfuse::HomeMaster;
using inkfuse::InterstitialGate;
using inkfuse::MainController;
using inkfuse::StageSelector;

// "home" (index 0) and "main" (index 1) as bare scenes, each with what a test adds to it.
class NavigationTest : public progress_test::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // The builder is looked up when the scene loads, not when it is registered, so a test can
        // set or change it later. An unset one has to be skipped, since calling an empty
        // std::function throws.
        engine().RegisterScene("home", 0, [this](engine::Scene& s) {
            ++homeLoads;
            if (homeBuild) homeBuild(s);
        });
        engine().RegisterScene("main", 1, [this](engine::Scene& s) {
            ++mainLoads;
            if (mainBuild) mainBuild(s);
        });
        // Statics outlive the engine and the test; without this, a flag or stage number left by
        // one test would decide the result of the next.
        HomeMaster::isLevelSelect = false;
        GameMaster::stageNo = 0;
        MainController::showCount = 0;
        MainController::insteOK = true;
        InterstitialGate::showInterstitial = nullptr;
        InterstitialGate::interstitialClosedEvent = nullptr;
        InterstitialGate::interstitialFailedEvent = nullptr;
    }
    void TearDown() override {
        // A test's hook captures counters in its own body by reference. They are gone by now, so
        // the hook must go before the engine is taken down.
        InterstitialGate::showInterstitial = nullptr;
        ProgressFixture::TearDown();
    }

    // Stars per stage as stored text: `total` stars spread at 3 per stage from stage 1.
    static void StoreStars(int stages, int total, const std::string& cleared = "") {
        // The leading 0 is the slot that belongs to no stage. StoreStars(12, 20) gives 0, six
        // times 3, then 2, then five zeros. Stars beyond 3 per stage are dropped.
        std::string s = "0";
        for (int n = 1; n <= stages; ++n) {
            const int here = total >= 3 ? 3 : total;
            total -= here;
            s += ',';
            s += std::to_string(here);
        }
        Store("{\"clearStageNos\":[" + cleared + "],\"stars\":[" + s + "]}");
    }

    // Both are read at every load, so a value set here stays in force until the test replaces it.
    std::function<void(engine::Scene&)> homeBuild, mainBuild;
    int homeLoads = 0, mainLoads = 0;
};

// A stage button as the template has it: release and lock marks, three slots with a hidden star.
StageSelector* MakeSelector(engine::Scene& s) {
    GameObject* go = s.CreateObject("StageSelector");
    go->AddComponent<engine::Button>();
    auto* sel = go->AddComponent<StageSelector>();
    sel->stageNoTxt = s.CreateObject("Label", go)->AddComponent<engine::Text>();
    sel->releasePanel = s.CreateObject("Release", go);
    sel->lockPanel = s.CreateObject("Lock", go);
    // The lit star is the slot's first child, which is why the tests read GetChild(0) to see
    // whether a star is shown.
    for (auto& slot : sel->stars) {
        slot = s.CreateObject("Slot", go);
        s.CreateObject("Lit", slot)->SetActive(false);
    }
    // Both marks start hidden, so one that is visible later was switched on by SetStageNo.
    sel->releasePanel->SetActive(false);
    sel->lockPanel->SetActive(false);
    return sel;
}

// The lock mark is asked first and wins. "cleared" means that neither mark is shown, which is also
// how a button looks in authoring mode.
std::string Look(const StageSelector& s) {
    if (s.lockPanel->activeSelf()) return "locked";
    return s.releasePanel->activeSelf() ? "open" : "cleared";
}

TEST_F(NavigationTest, StageButtonLooksFollowTheReachRules) {
    struct Case {
        int no;
        std::vector<int32_t> cleared;
        bool forcedLock;
        const char* look;
    };
    // With nothing cleared, stage 3 is open and 4 is locked. 12 and 13 show the same step in the
    // next group of nine, even though 13's case has two clears in the first group. A forced lock
    // closes stage 10, which is open without it, but leaves the cleared stage 9 as it is.
    const Case cases[] = {
        {1, {}, false, "open"},          {3, {}, false, "open"},          {4, {}, false, "locked"},
        {12, {1, 9}, false, "open"},     {13, {1, 9}, false, "locked"},   {10, {5}, false, "open"},
        {11, {}, false, "open"},         {10, {5}, true, "locked"},       {9, {9}, true, "cleared"},
    };
    for (const Case& c : cases) {
        StageSelector* sel = MakeSelector(scene());
        sel->SetStageNo(c.no, c.cleared, c.forcedLock);
        EXPECT_EQ(Look(*sel), c.look) << "stage " << c.no;
        EXPECT_EQ(sel->stageNoTxt->text, std::to_string(c.no));
        // A cleared stage stays clickable so that it can be played again; the lock alone turns the
        // button off.
        EXPECT_EQ(sel->GetComponent<engine::Button>()->interactable, std::string(c.look) != "locked");
        EXPECT_EQ(sel->isLock, std::string(c.look) == "locked");
        if (std::string(c.look) == "open") {
            EXPECT_EQ(sel->stageNoTxt->color, engine::Color::Black());
        }
        if (std::string(c.look) == "cleared") {
            EXPECT_EQ(sel->stageNoTxt->color, engine::Color::White());
        }
    }
    // With makeStage set, the button ignores both an empty cleared list and the forced lock.
    StageSelector* authoring = MakeSelector(scene());
    authoring->makeStage = true;
    authoring->SetStageNo(40, {}, true);
    EXPECT_EQ(Look(*authoring), "cleared");

    StageSelector* two = MakeSelector(scene());
    two->SetStageNo(2, {2}, false);
    // The whole star array goes in and the button picks the slot of its own number. Stage 2 finds
    // a 2 and lights two stars; reading the slot before it would light three.
    two->SetStarNum({0, 3, 2});
    EXPECT_TRUE(two->stars[0]->GetChild(0)->activeSelf());
    EXPECT_TRUE(two->stars[1]->GetChild(0)->activeSelf());
    EXPECT_FALSE(two->stars[2]->GetChild(0)->activeSelf());
}

TEST_F(NavigationTest, UnlockedMaxLevelAndPlayNewLevel) {
    UseStages(18);
    HomeMaster* hm = scene().CreateObject("Home")->AddComponent<HomeMaster>();
    hm->unlockStarNum = inkfuse::UnlockStarNum().unlockStarNum;
    // Each pair is a star count and the highest level it opens, mostly on both sides of a
    // threshold. 129 stars still give level 5, and 130, the last threshold, gives 7. The answer is
    // not held to the stages that exist: 18 records make two levels of nine.
    const std::pair<int, int> table[] = {{0, 1}, {19, 1}, {20, 2}, {44, 2}, {45, 3}, {70, 4}, {129, 5}, {130, 7}};
    for (auto [stars, level] : table) {
        hm->haveStars = stars;
        EXPECT_EQ(hm->UnlockedMaxLevel(), level) << stars << " stars";
    }

    // Nothing cleared: stage 1 opens.
    hm->cs = std::make_unique<inkfuse::ClearStageController>();
    hm->haveStars = 0;
    EXPECT_TRUE(hm->isPlayable(1));
    // Stage 1 is both uncleared and playable with 0 stars, so the first search already gives the
    // stage to open.
    hm->PlayNewLevel();
    Frames(1);
    EXPECT_EQ(scene().name(), "main");
    EXPECT_EQ(GameMaster::stageNo, 1);
    EXPECT_TRUE(GameMaster::createStage);
}

TEST_F(NavigationTest, PlayNewLevelSkipsStagesPastTheOpenLevels) {
    UseStages(18);
    HomeMaster* hm = nullptr;
    // A fresh "test" scene replaces the one before it, including its Home object. The text has to
    // be stored before the controller is made, because the controller reads it once. The panel
    // starts hidden, so finding it active means PlayNewLevel opened it.
    auto build = [&](const std::string& stored, int haveStars) {
        engine().LoadSceneNow("test");
        Store(stored);
        hm = scene().CreateObject("Home")->AddComponent<HomeMaster>();
        hm->unlockStarNum = inkfuse::UnlockStarNum().unlockStarNum;
        hm->cs = std::make_unique<inkfuse::ClearStageController>();
        hm->haveStars = haveStars;
        hm->levelSelectPanel = scene().CreateObject("LevelSelect");
        hm->levelSelectPanel->SetActive(false);
    };
    // Stages 1 to 11 cleared, 30 stars: 12 is out (12 >= 9 * 2 - 6); stage 3 has 1 star and opens.
    build(R"({"clearStageNos":[1,2,3,4,5,6,7,8,9,10,11],"stars":[0,3,3,1,3,3,3,3,3,3,3,2,0,0,0,0,0,0,0]})", 30);
    EXPECT_FALSE(hm->isPlayable(12));
    hm->PlayNewLevel();
    Frames(1);
    // Stage 12 is the first one not cleared but cannot be played, so the choice falls to the first
    // stage short of 3 stars.
    EXPECT_EQ(GameMaster::stageNo, 3);

    // The same, all with 3 stars except the unplayable 12 on: the level selection opens instead.
    build(R"({"clearStageNos":[1,2,3,4,5,6,7,8,9,10,11],"stars":[0,3,3,3,3,3,3,3,3,3,3,3,0,0,0,0,0,0,0]})", 33);
    GameMaster::stageNo = 0;
    // Now 12 is also the first stage short of 3 stars, so neither search offers a playable stage.
    hm->PlayNewLevel();
    Frames(1);
    EXPECT_EQ(scene().name(), "test");
    EXPECT_TRUE(hm->levelSelectPanel->activeSelf());
}

TEST_F(NavigationTest, NextStageNeedsMoreStarsThanTheNextLevelsThreshold) {
    UseStages(12);
    mainBuild = [](engine::Scene& s) { s.CreateObject("Next")->AddComponent<inkfuse::Nextload>(); };
    struct Case {
        int from, stars;
        const char* scene;
        int stageNo;
        int selectedLevel;  // 0: not stored
    };
    // In each case the stage number moves on by one; what differs is whether it is played at once.
    // Stage 10 lies in level 2, whose threshold is 20: with 20 stars the player lands on the home
    // screen with level 2 selected, with 21 in the next stage. In the last case 36 stars would be
    // plenty, but stage 13 has no record.
    const Case cases[] = {
        {9, 20, "home", 10, 2},   // exactly the threshold of level 2
        {9, 21, "main", 10, 0},   // one star more
        {1, 0, "home", 2, 1},     // level 1 also needs more than its 0
        {12, 36, "home", 13, 2},  // past the last record: the last level, which exists
    };
    for (const Case& c : cases) {
        engine().LoadSceneNow("main");
        Preferences::DeleteKey("SelectedLevel");
        HomeMaster::isLevelSelect = false;
        // The stars are stored after the scene was loaded, so Load has to read them at the moment
        // it is called.
        StoreStars(12, c.stars);
        GameMaster::stageNo = c.from;
        // The name is "main" both before and after a reload, so the load counter is what tells a
        // reload from standing still.
        const int mainsBefore = mainLoads;
        scene().FindFirst<inkfuse::Nextload>(true)->Load(true);
        Frames(1);
        EXPECT_EQ(scene().name(), c.scene) << "from " << c.from << " with " << c.stars;
        EXPECT_EQ(GameMaster::stageNo, c.stageNo);
        EXPECT_EQ(Preferences::GetInt("SelectedLevel", 0), c.selectedLevel);
        EXPECT_EQ(HomeMaster::isLevelSelect, c.selectedLevel != 0);
        if (std::string(c.scene) == "main") {
            EXPECT_EQ(mainLoads, mainsBefore + 1) << "the scene is reloaded";
        }
    }

    // Nine records: after stage 9 the next number's level 2 does not exist, so level 1 is stored.
    UseStages(9);
    engine().LoadSceneNow("main");
    // 27 stars are more than the 20 of level 2, so it is the lack of a tenth record that sends the
    // player home. The loop's last case left a 2 in SelectedLevel, so the 1 expected below must
    // have been written by this call.
    StoreStars(9, 27);
    GameMaster::stageNo = 9;
    scene().FindFirst<inkfuse::Nextload>(true)->LoadNext();
    Frames(1);
    EXPECT_EQ(scene().name(), "home");
    EXPECT_EQ(Preferences::GetInt("SelectedLevel", 0), 1);
}

TEST_F(NavigationTest, SceneButtonWaitsForAShownInterstitialAndFlagsHome) {
    auto* home = scene().CreateObject("Home")->AddComponent<inkfuse::LoadScene>();
    home->sceneName = "home";
    auto* main = scene().CreateObject("Main")->AddComponent<inkfuse::LoadScene>();
    main->sceneName = "main";

    // No ad manager: the change happens at once; "main" leaves the flag as it was.
    GameMaster::stageNo = 5;
    main->Load();
    // The stage number is cleared inside Load itself, before a frame has run.
    EXPECT_EQ(GameMaster::stageNo, 0);
    Frames(1);
    EXPECT_EQ(scene().name(), "main");
    EXPECT_FALSE(HomeMaster::isLevelSelect);
    // With no ad to wait for, no callback may be left behind that would fire a second change
    // later.
    EXPECT_FALSE(InterstitialGate::interstitialClosedEvent);

    // An interstitial is up: nothing happens until the ad manager calls back.
    engine().LoadSceneNow("test");
    // The earlier button belonged to the scene that was just replaced, so the pointer has to be
    // renewed.
    home = scene().CreateObject("Home")->AddComponent<inkfuse::LoadScene>();
    home->sceneName = "home";
    int shown = 0;
    // Returning true tells the caller that an ad is on screen and that it must wait for the closed
    // or failed event.
    InterstitialGate::showInterstitial = [&] { return ++shown, true; };
    home->Load();
    Frames(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(scene().name(), "test");
    ASSERT_TRUE(InterstitialGate::interstitialFailedEvent);
    // A failed ad releases the change just as a closed one does; otherwise the player would be
    // stuck on this scene.
    InterstitialGate::interstitialFailedEvent();
    Frames(1);
    EXPECT_EQ(scene().name(), "home");
    EXPECT_TRUE(HomeMaster::isLevelSelect);
}

TEST_F(NavigationTest, BackKeyActsOncePerPressAndQuitsOnlyFromHome) {
    homeBuild = [](engine::Scene& s) { s.CreateObject("MC")->AddComponent<MainController>(); };
    // Home gets a controller too. That makes the first check meaningful: one press that leaves
    // "main" must not also be taken by home's controller as a request to quit.
    mainBuild = homeBuild;
    engine().LoadSceneNow("main");
    engine().input().BackKey();
    Frames(1);
    EXPECT_EQ(scene().buildIndex(), 0);
    EXPECT_FALSE(engine().quitRequested());

    // Held over many frames of one scene: it acts on the first only.
    engine().LoadSceneNow("main");
    MainController* mc = scene().FindFirst<MainController>();
    for (int i = 0; i < 5; ++i) {
        // Key, latch and Update are driven by hand, without a full frame, so the same controller
        // can be watched through several updates with the key down.
        engine().input().BackKey();
        engine().input().Latch();
        mc->Update();
        EXPECT_TRUE(mc->isEscape);
    }
    // A latch with no BackKey before it is an update with the key up, and that is what resets
    // isEscape.
    engine().input().Latch();
    mc->Update();
    EXPECT_FALSE(mc->isEscape) << "released";

    engine().LoadSceneNow("home");
    engine().input().BackKey();
    Frames(1);
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(NavigationTest, TallScreensKeepTheWideWidth) {
    // The reference shape is 1080 by 1920. At 2340 the factor is 2340 / 1920 = 1.21875; at 1600
    // the quotient would be about 0.83, but the factor does not fall below 1.
    EXPECT_FLOAT_EQ(MainController::TallScreenFactor(1080, 1920), 1.0f);
    EXPECT_NEAR(MainController::TallScreenFactor(1080, 2340), 1.21875f, 1e-4);
    EXPECT_FLOAT_EQ(MainController::TallScreenFactor(1080, 1600), 1.0f);

    // The size is set before the scene loads, so the controller meets the tall shape when it
    // starts.
    engine().SetScreenSize(1080, 2340);
    homeBuild = [](engine::Scene& s) {
        s.CreateObject("Camera")->AddComponent<engine::Camera>()->orthographicSize = 8;
        s.CreateObject("MC")->AddComponent<MainController>();
    };
    engine().LoadSceneNow("home");
    engine::Camera* cam = scene().FindFirst<engine::Camera>();
    // 8 times 1.21875 is 9.75: the view grows in height so that its width stays what it is at
    // 9:16.
    EXPECT_NEAR(cam->orthographicSize, 8 * 1.21875f, 1e-3);

    // On every screen shape, and again after each change of size: the playfield's full width
    // shows, and its bottom (the pavement) sits on the banner's top, never under it.
    for (auto [w, h] : {std::pair{1080, 2340}, {1080, 1920}, {720, 1280}, {1080, 1600}, {1440, 3200}}) {
        engine().SetScreenSize(w, h);
        Frames(1);
        // The reserve is given for a screen 1080 wide and scales with the width, so a screen 720
        // wide reserves two thirds of it.
        const float banner = MainController::kBannerReserve * static_cast<float>(w) / 1080.0f;
        // The playfield is 16 units high and 9 wide around the origin, hence the corners at 8 and
        // 4.5. Half a pixel of slack absorbs float rounding.
        EXPECT_NEAR(cam->WorldToScreenPoint(engine::Vec3(0, -8, 0)).y, banner, 0.5f) << w << "x" << h;
        EXPECT_GE(cam->WorldToScreenPoint(engine::Vec3(-4.5f, 0, 0)).x, -0.5f) << w << "x" << h;
        EXPECT_LE(cam->WorldToScreenPoint(engine::Vec3(4.5f, 0, 0)).x, static_cast<float>(w) + 0.5f) << w << "x" << h;
        EXPECT_LE(cam->WorldToScreenPoint(engine::Vec3(0, 8, 0)).y, static_cast<float>(h) + 0.5f) << w << "x" << h;
    }
}

TEST_F(NavigationTest, ReturnsFromTheBackgroundAskForAnInterstitialFromTheSecondOn) {
    homeBuild = [](engine::Scene& s) { s.CreateObject("MC")->AddComponent<MainController>(); };
    engine().LoadSceneNow("home");
    int asked = 0;
    // Counts the request and returns false, meaning that no ad was shown, so no callback is due.
    InterstitialGate::showInterstitial = [&] { return ++asked, false; };
    auto away = [&] {
        engine().SetApplicationPaused(true);
        engine().SetApplicationPaused(false);
    };
    away();
    EXPECT_EQ(asked, 0) << "the first return shows nothing";
    away();
    EXPECT_EQ(asked, 1);
    // A false flag swallows one return and is set back to true by it, so the return after that
    // asks again.
    MainController::insteOK = false;  // an ad took the app away
    away();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(MainController::insteOK);
    away();
    EXPECT_EQ(asked, 2);
}

}  // namespace
