/*
 * Covers the rewarded video from the side of the game: MovieRewardController, which turns ad
 * events into one run of rewardExecute, and MovieRetryButton, which counts down on the failed
 * panel. Several tests have no ad manager and call the static event slots themselves, which gives
 * exact control over order and timing; others run a real manager against the scripted SDK. The
 * action runs half a second after the close, and only if the reward was granted. A development run
 * skips the video and the slots.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdsTestSupport.h"
#include "ads/MovieRetryButton.h"
#include "ads/MovieRewardController.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "engine/Time.h"

using namespace ads_test;
using inkfuse::MovieRetryButton;
using inkfuse::MovieRewardController;

namespace {

class MovieRewardTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        scene().Build([&] { mrc = scene().CreateObject("Reward")->AddComponent<MovieRewardController>(); });
    }
    // The controller empties rewardExecute once it has run, so the action has to be set again
    // before another attempt can be rewarded. The time is kept to measure the delay.
    void Arm() {
        mrc->rewardExecute = [this] {
            ++actions;
            actionAt = engine::Time::timeAsDouble();
        };
    }
    MovieRewardController* mrc = nullptr;
    int actions = 0;
    double actionAt = -1;
};

TEST_F(MovieRewardTest, AGrantedVideoRunsTheActionOnceHalfASecondAfterTheCloseInEitherOrder) {
    // The SDK may report the reward before or after the close, and both orders must give the same
    // result.
    for (bool grantedFirst : {true, false}) {
        SCOPED_TRACE(grantedFirst ? "granted, then closed" : "closed, then granted");
        actions = 0;
        Arm();
        mrc->PlayMovie();
        ASSERT_TRUE(mrc->isLoading);
        Frames(10);
        if (grantedFirst) GoogleMobileAdManager::AdMovieRewardPlayingEvent();
        GoogleMobileAdManager::AdMovieRewardClosedEvent();
        const double closedAt = engine::Time::timeAsDouble();
        Frames(1);
        if (!grantedFirst) GoogleMobileAdManager::AdMovieRewardPlayingEvent();
        // The delay of 30 frames counts from the close in both orders. 28 frames have passed here,
        // 33 after the next step.
        Frames(27);
        EXPECT_EQ(actions, 0);
        Frames(5);
        EXPECT_EQ(actions, 1);
        // The close and the action fall on frame boundaries, so the measured delay may be off by
        // up to one and a half frames.
        EXPECT_NEAR(actionAt - closedAt, 0.5, 1.5 / 60);
        EXPECT_FALSE(mrc->rewardExecute);
        EXPECT_FALSE(mrc->isLoading);
        EXPECT_FALSE(mrc->isFinished);
        // A further second shows that neither event is left pending to run the action again.
        Frames(60);
        EXPECT_EQ(actions, 1);
    }
}

TEST_F(MovieRewardTest, WithoutTheRewardNoActionRunsAndTheOfferOpensAgainOnlyAfterACloseOrATimeOut) {
    Arm();
    mrc->PlayMovie();
    Frames(30);
    // A failed load keeps the attempt going: the manager is still waiting.
    GoogleMobileAdManager::AdMovieRewardFailedEvent();
    Frames(60);
    EXPECT_TRUE(mrc->isLoading);
    GoogleMobileAdManager::AdMovieRewardClosedEvent();
    // 40 frames is longer than the half-second delay, so the action is missing because no reward
    // came and not because it is still due.
    Frames(40);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(mrc->isLoading) << "closed without the reward: idle again";
    EXPECT_TRUE(mrc->rewardExecute) << "nothing ran, so the action is still there";

    mrc->PlayMovie();
    EXPECT_TRUE(mrc->isLoading);
    GoogleMobileAdManager::AdMovieRewardTimeOutEvent();
    // The timeout frees the offer inside the call, with no frame in between.
    EXPECT_FALSE(mrc->isLoading);
    Frames(60);
    EXPECT_EQ(actions, 0);
}

TEST_F(MovieRewardTest, ASecondPressDuringAnAttemptMakesNoSecondRequest) {
    // The video fails to load for the whole minute, so the wait runs to its full length and its
    // end can be timed.
    Fail(AdKind::REWARDED_VIDEO, 0.5f, 200);
    GoogleMobileAdManager* m = MakeManager("", "", "video");
    Arm();
    mrc->PlayMovie();
    Frames(12);  // 0.2 s
    mrc->PlayMovie();
    // One request at 0.3 s: its 60 s wait ends at 60.3 s; a second one would have moved it to 60.5 s.
    Frames(60 * kSecond + 6);  // 60.3 s
    ASSERT_NE(m->failedPanel, nullptr);
    EXPECT_FALSE(m->failedPanel->activeSelf());
    Frames(6);  // 60.4 s
    EXPECT_TRUE(m->failedPanel->activeSelf());
}

TEST_F(MovieRewardTest, AGoneControllerEmptiesOnlyTheSlotsItFilled) {
    MovieRewardController* later = nullptr;
    // The later controller takes over the static slots. Destroying the first must then leave them
    // alone, or the later one would miss its events; destroying the later one empties them, so no
    // callback into a gone object remains.
    scene().Build([&] { later = scene().CreateObject("Later")->AddComponent<MovieRewardController>(); });
    scene().Destroy(mrc->gameObject());
    Frames(1);
    EXPECT_TRUE(GoogleMobileAdManager::AdMovieRewardClosedEvent) << "the later controller's slots stay";
    scene().Destroy(later->gameObject());
    Frames(1);
    EXPECT_FALSE(GoogleMobileAdManager::AdMovieRewardPlayingEvent);
    EXPECT_FALSE(GoogleMobileAdManager::AdMovieRewardClosedEvent);
    EXPECT_FALSE(GoogleMobileAdManager::AdMovieRewardFailedEvent);
    EXPECT_FALSE(GoogleMobileAdManager::AdMovieRewardTimeOutEvent);
}

TEST_F(MovieRewardTest, OneFullAttemptThroughTheSdk) {
    Fill(AdKind::REWARDED_VIDEO, 0.1f);
    MakeManager("", "", "video");
    Arm();
    // The video loads before the press, so the attempt goes straight to showing it.
    Frames(kSecond);
    mrc->PlayMovie();
    RunUntil([] { return Sdk::fullScreenClosable(); }, 3 * kSecond);
    ASSERT_TRUE(Sdk::CloseFullScreen());
    // The action comes half a second after the close; the limit of one second leaves room for
    // that.
    RunUntil([this] { return actions > 0; }, kSecond);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Sdk::rewardsGranted(), 1);
}

// The failed panel's countdown and held-back buttons.
class MovieRetryButtonTest : public AdsFixture {};

TEST_F(MovieRetryButtonTest, OtherButtonsAppearTwoSecondsAfterThePanelOrAtOnceOnDecline) {
    for (bool decline : {false, true}) {
        SCOPED_TRACE(decline ? "declined" : "waited");
        engine().LoadSceneNow("test");
        MovieRetryButton* offer = nullptr;
        engine::GameObject *panel = nullptr, *home = nullptr, *no = nullptr;
        engine::Text* label = nullptr;
        scene().Build([&] {
            panel = scene().CreateObject("FailedPanel");
            home = scene().CreateObject("Home", panel);
            no = scene().CreateObject("NoThanks", panel);
            label = scene().CreateObject("CountDown", no)->AddComponent<engine::Text>();
            offer = scene().CreateObject("Offer", panel)->AddComponent<MovieRetryButton>();
            offer->buttons = {home};
            offer->noThanksBtn = no;
            offer->countDown = label;
            // The panel is built hidden, as the countdown must not begin before it is shown. The
            // two frames that follow would use up time if it did.
            panel->SetActive(false);
        });
        Frames(2);
        panel->SetActive(true);
        // The other buttons disappear as soon as the panel is activated, before a frame runs, so
        // they are not seen even briefly.
        EXPECT_FALSE(home->activeSelf());
        Frames(1);
        // Whole seconds are shown with the fraction dropped: about 1.98 s remain after one frame,
        // giving 1, and about 0.98 s after 61 frames, giving 0. By frame 121 the wait is over.
        EXPECT_EQ(label->text, "1");
        if (decline) {
            offer->NoThanks();
            EXPECT_TRUE(home->activeSelf());
            EXPECT_FALSE(no->activeSelf());
            continue;
        }
        Frames(kSecond);
        EXPECT_EQ(label->text, "0");
        EXPECT_FALSE(home->activeSelf());
        Frames(kSecond);
        EXPECT_TRUE(home->activeSelf());
        EXPECT_FALSE(no->activeSelf());
    }
}

// A development run: the reward comes half a second after the press, with no video.
TEST(MovieRewardDevRun, ThePressGrantsTheRewardHalfASecondLaterWithoutAVideo) {
    // This test does without the fixture, so it has to clear the static slots and flags itself.
    GoogleMobileAdManager::ResetStatics();
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.dev = true;
    // The process id in the folder name keeps test processes running at the same time apart.
    cfg.dataDir = (std::filesystem::temp_directory_path() / ("inkfuse-devrun-" + std::to_string(::getpid()))).string();
    {
        engine::Engine e(cfg);
        MovieRewardController* mrc = nullptr;
        e.RegisterScene("test", 0, [&](engine::Scene& s) {
            mrc = s.CreateObject("Reward")->AddComponent<MovieRewardController>();
        });
        e.LoadSceneNow("test");
        EXPECT_FALSE(GoogleMobileAdManager::AdMovieRewardPlayingEvent) << "no slots in a development run";
        int actions = 0;
        mrc->rewardExecute = [&] { ++actions; };
        mrc->PlayMovie();
        // 29 frames stay just under half a second; three more pass it.
        for (int i = 0; i < 29; ++i) e.Frame(1.0 / 60);
        EXPECT_EQ(actions, 0);
        for (int i = 0; i < 3; ++i) e.Frame(1.0 / 60);
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(Sdk::videosShown(), 0);
    }
    // The engine is destroyed at the end of the block above, so it no longer uses the folder when
    // it is removed.
    std::filesystem::remove_all(cfg.dataDir);
}

}  // namespace
