/*
 * Drives GoogleMobileAdManager through the scripted ads SDK: interstitials and their 30 s
 * permission, rewarded videos with their loading overlay, and the banner. Each test scripts
 * outcomes first, then builds a manager, which sends its requests at once, and then advances
 * frames at 60 per second. Interstitial tests go through InterstitialGate, which either runs the
 * continuation immediately or holds it until the ad closes or fails. The manager keeps much of its
 * state in statics, which the fixture resets before each test.
 */
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/Time.h"
#include "stage/InterstitialGate.h"

using namespace ads_test;
using inkfuse::InterstitialGate;

namespace {

class AdManagerTest : public AdsFixture {
protected:
    // An interstitial that fills at start, and counted continuations.
    GoogleMobileAdManager* WithInterstitial() {
        // The first request uses one of these fills; the rest are there for later requests in the
        // same test.
        Fill(AdKind::INTERSTITIAL, 0.5f, 4);
        GoogleMobileAdManager* m = MakeManager("", "inter", "");
        // One second covers the 0.5 s latency. It also counts towards the 30 s before an
        // interstitial is permitted, so callers start with one second already spent.
        Frames(kSecond);
        EXPECT_TRUE(GoogleMobileAdManager::IsInterstitialLoad());
        return m;
    }
    void SceneChange() {
        // The counter stands in for the scene load, so it tells whether navigation went on and how
        // often.
        InterstitialGate::Before([this] { ++continued; });
    }
    int continued = 0;
};

TEST_F(AdManagerTest, InterstitialsComeNoMoreThanOnceIn30SecondsAndNeverHoldNavigationBack) {
    WithInterstitial();
    // Within the first 30 s of game time: nothing shows, the caller goes on at once.
    SceneChange();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Sdk::fullScreenShowing());
    EXPECT_FALSE(InterstitialGate::interstitialClosedEvent);

    // With the second spent in WithInterstitial this makes 30 s and 10 frames.
    Frames(29 * kSecond + 10);  // past 30 s
    ASSERT_TRUE(GoogleMobileAdManager::insteOK);
    SceneChange();
    EXPECT_EQ(continued, 1) << "the continuation waits for the ad";
    EXPECT_TRUE(Sdk::fullScreenShowing());
    EXPECT_TRUE(GoogleMobileAdManager::isDisplayInterstitial);
    EXPECT_FALSE(inkfuse::MainController::insteOK) << "the return from the ad earns no second one";
    EXPECT_EQ(engine::Time::timeScale(), 0) << "game time stands still behind the ad";

    // The close delay has to run in real time: game time is stopped here, so a delay counted in
    // game time would never end and the assertion below would fail.
    RunUntil([] { return Sdk::fullScreenClosable(); }, 2 * kSecond);
    ASSERT_TRUE(Sdk::CloseFullScreen());
    // The continuation runs from the close event, so frames are needed before its effects can be
    // seen. Both gate slots must be empty afterwards, or a later event would run the same
    // continuation again.
    Frames(2);
    EXPECT_EQ(continued, 2);
    EXPECT_FALSE(GoogleMobileAdManager::isDisplayInterstitial);
    EXPECT_FALSE(InterstitialGate::interstitialClosedEvent);
    EXPECT_FALSE(InterstitialGate::interstitialFailedEvent);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // A second scene change 10 s later shows nothing.
    Frames(10 * kSecond);
    SceneChange();
    EXPECT_EQ(continued, 3);
    EXPECT_FALSE(Sdk::fullScreenShowing());
    EXPECT_EQ(Sdk::interstitialsShown(), 1);
}

TEST_F(AdManagerTest, PermissionIsUsedUpWhenNoAdIsLoaded) {
    // Loads keep failing for the whole run, so the permission comes up with no ad ready to use it.
    Fail(AdKind::INTERSTITIAL, 0.5f, 200);
    MakeManager("", "inter", "");
    Frames(30 * kSecond + 5);
    ASSERT_TRUE(GoogleMobileAdManager::insteOK);
    // The call reports that nothing was shown, yet it still clears the permission and sets the
    // timer back to zero.
    EXPECT_FALSE(GoogleMobileAdManager::ShowInterstitial());
    EXPECT_FALSE(GoogleMobileAdManager::insteOK);
    EXPECT_EQ(GoogleMobileAdManager::interstitialTimer, 0);
    // A new 30 s wait has started.
    Frames(29 * kSecond);
    EXPECT_FALSE(GoogleMobileAdManager::insteOK);
    Frames(kSecond + 5);
    EXPECT_TRUE(GoogleMobileAdManager::insteOK);
}

TEST_F(AdManagerTest, ALoadFailureWhileTheAdIsAwaitedRunsTheContinuationOnce) {
    GoogleMobileAdManager* m = WithInterstitial();
    // Together with the second in WithInterstitial this is 31 s, so the permission is there and
    // the scene change shows the ad.
    Frames(30 * kSecond);
    SceneChange();
    ASSERT_EQ(continued, 0);
    // The handler is called directly while the ad is still on screen. It has to run the waiting
    // continuation and empty both slots, because the real close comes later and would otherwise
    // navigate a second time.
    m->HandleOnAdFailedToLoad();  // the SDK reports a failure first
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(GoogleMobileAdManager::isDisplayInterstitial);
    EXPECT_FALSE(InterstitialGate::interstitialClosedEvent);
    // The close that follows finds the slots empty.
    RunUntil([] { return Sdk::fullScreenClosable(); }, 2 * kSecond);
    Sdk::CloseFullScreen();
    Frames(2);
    EXPECT_EQ(continued, 1);
}

TEST_F(AdManagerTest, FailedLoadsAreRetriedOnTheNextFrameThenEvery30Seconds) {
    // With zero latency a failure is due on the next frame, so the test measures the retry timing
    // alone.
    Fail(AdKind::INTERSTITIAL, 0, 10);
    Fail(AdKind::BANNER, 0, 10);
    Fail(AdKind::REWARDED_VIDEO, 0, 10);
    MakeManager("banner", "inter", "video");
    // The first requests go out while the manager is being built, before a single frame has run.
    for (AdKind k : {AdKind::BANNER, AdKind::INTERSTITIAL, AdKind::REWARDED_VIDEO}) EXPECT_EQ(Sdk::requests(k), 1);
    // The failures arrive on the first frame; the retries follow straight after.
    Frames(3);
    for (AdKind k : {AdKind::BANNER, AdKind::INTERSTITIAL, AdKind::REWARDED_VIDEO}) EXPECT_EQ(Sdk::requests(k), 2);
    // This reaches frame 1793. The retries went out within the first three frames, so 30 s, or
    // 1800 frames, have not yet passed since then; ten more frames carry it over and bring the
    // third request.
    Frames(30 * kSecond - 10);
    for (AdKind k : {AdKind::BANNER, AdKind::INTERSTITIAL, AdKind::REWARDED_VIDEO}) EXPECT_EQ(Sdk::requests(k), 2);
    Frames(10);
    for (AdKind k : {AdKind::BANNER, AdKind::INTERSTITIAL, AdKind::REWARDED_VIDEO}) EXPECT_EQ(Sdk::requests(k), 3);
}

TEST_F(AdManagerTest, EmptyUnitsSwitchTheirAdsOff) {
    GoogleMobileAdManager* m = MakeManager("", "", "");
    // The run goes past the 30 s retry interval, so a switched-off ad must not be requested by a
    // retry either.
    Frames(31 * kSecond);
    EXPECT_EQ(Sdk::requests(AdKind::BANNER), 0);
    EXPECT_EQ(Sdk::requests(AdKind::INTERSTITIAL), 0);
    EXPECT_EQ(Sdk::requests(AdKind::REWARDED_VIDEO), 0);
    EXPECT_EQ(m->bannerView, nullptr);
    EXPECT_EQ(GoogleMobileAdManager::interstitial, nullptr);
    EXPECT_FALSE(GoogleMobileAdManager::ShowInterstitial());
}

TEST_F(AdManagerTest, AVideoAlreadyLoadedShowsAfterTheOverlayAndAThirdOfASecond) {
    Fill(AdKind::REWARDED_VIDEO, 0.1f);
    GoogleMobileAdManager* m = MakeManager("", "", "video");
    int rewarded = 0, closed = 0;
    GoogleMobileAdManager::AdMovieRewardPlayingEvent = [&] { ++rewarded; };
    GoogleMobileAdManager::AdMovieRewardClosedEvent = [&] { ++closed; };
    // The video loads during this second, so the press below finds it ready and takes the short
    // path.
    Frames(kSecond);
    ASSERT_TRUE(GoogleMobileAdManager::IsAdRewardLoaded());

    m->ShowAdRewardMovie();
    ASSERT_NE(m->loadingMovie, nullptr);
    EXPECT_FALSE(m->failedPanel->activeSelf());
    Frames(1);  // MoviePlay starts
    EXPECT_EQ(m->loadingMovie, nullptr);
    EXPECT_FALSE(m->isMoviePlay);
    EXPECT_TRUE(m->isShowingMovie);
    EXPECT_FALSE(Sdk::fullScreenShowing());
    // A third of a second is 20 frames. With the frame above, 18 have passed here and the video is
    // still held back; two more bring it up.
    Frames(17);
    EXPECT_FALSE(Sdk::fullScreenShowing());
    Frames(2);
    EXPECT_TRUE(Sdk::fullScreenShowing());

    RunUntil([] { return Sdk::fullScreenClosable(); }, 2 * kSecond);
    // The reward and the close are separate events: once the video can be closed, the reward has
    // been given while the close event is still to come.
    Frames(1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 0);
    Sdk::CloseFullScreen();
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(m->isShowingMovie);
}

TEST_F(AdManagerTest, AVideoStillLoadingShowsWhenItArrives) {
    Fail(AdKind::REWARDED_VIDEO, 0);
    Fill(AdKind::REWARDED_VIDEO, 3.0f);
    GoogleMobileAdManager* m = MakeManager("", "", "video");
    int failed = 0;
    GoogleMobileAdManager::AdMovieRewardFailedEvent = [&] { ++failed; };
    Frames(2);  // the first load fails, the retry goes out
    // The failure event fires even though nobody has asked for the video yet.
    EXPECT_EQ(failed, 1);
    m->ShowAdRewardMovie();
    // The retry takes 3 s to load. After 2 s the overlay is still up and the manager is still
    // waiting; the video then starts by itself, without another press.
    Frames(2 * kSecond);
    EXPECT_NE(m->loadingMovie, nullptr);
    EXPECT_TRUE(m->isMoviePlay);
    RunUntil([] { return Sdk::fullScreenShowing(); }, 3 * kSecond);
    EXPECT_TRUE(Sdk::fullScreenShowing());
    EXPECT_EQ(m->loadingMovie, nullptr);
}

TEST_F(AdManagerTest, AVideoThatNeverComesShowsTheFailedPanelThenTimesOut) {
    Fail(AdKind::REWARDED_VIDEO, 0.5f, 10);
    GoogleMobileAdManager* m = MakeManager("", "", "video");
    int timedOut = 0;
    GoogleMobileAdManager::AdMovieRewardTimeOutEvent = [&] { ++timedOut; };
    m->ShowAdRewardMovie();
    // The wait lasts 60 s, or 3600 frames: the panel is hidden at 3595 and visible at 3605.
    Frames(60 * kSecond - 5);
    ASSERT_NE(m->failedPanel, nullptr);
    EXPECT_FALSE(m->failedPanel->activeSelf());
    Frames(10);
    ASSERT_NE(m->failedPanel, nullptr);
    EXPECT_TRUE(m->failedPanel->activeSelf());
    EXPECT_FALSE(m->isMoviePlay);
    // The panel stays for two more seconds, which puts the timeout near frame 3720: it has not
    // fired at 3715 and has by 3725. The overlay is then gone from the scene as well.
    Frames(2 * kSecond - 10);
    EXPECT_EQ(timedOut, 0);
    Frames(10);
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(m->loadingMovie, nullptr);
    EXPECT_EQ(scene().Find("MovieLoadingCanvas"), nullptr);
}

TEST_F(AdManagerTest, TheBannerReturnsAfterTheVideoOnlyIfItWasShownBefore) {
    for (bool hiddenBefore : {false, true}) {
        SCOPED_TRACE(hiddenBefore ? "hidden before" : "shown before");
        Fill(AdKind::BANNER, 0.1f);
        Fill(AdKind::REWARDED_VIDEO, 0.1f);
        GoogleMobileAdManager* m = MakeManager("banner", "", "video", hiddenBefore ? "Ads2" : "Ads1");
        Frames(kSecond);
        ASSERT_TRUE(Sdk::bannerVisible());
        // The two rounds differ in this call alone. The video takes the banner down in both, so
        // what it does afterwards must depend on the state before the press.
        if (hiddenBefore) m->HideBanner();
        m->ShowAdRewardMovie();
        Frames(2);
        EXPECT_FALSE(Sdk::bannerVisible()) << "no banner over the video";
        RunUntil([] { return Sdk::fullScreenClosable(); }, 3 * kSecond);
        Sdk::CloseFullScreen();
        Frames(1);
        EXPECT_EQ(Sdk::bannerVisible(), !hiddenBefore);
        EXPECT_EQ(GoogleMobileAdManager::isBannerHide, hiddenBefore);
        // The next round starts from scratch.
        engine().LoadSceneNow("test");
        // The manager survives the scene load above, so it is destroyed by hand. A frame runs
        // before the statics are reset so that the destruction is over by then; a surviving
        // manager would make the next round's remove itself.
        scene().Destroy(scene().FindFirst<GoogleMobileAdManager>(true)->gameObject());
        Frames(1);
        GoogleMobileAdManager::ResetStatics();
    }
}

TEST_F(AdManagerTest, ABannerRemadeWhileHiddenShowsWhenItLoadsAndKeepsTheFlag) {
    Fail(AdKind::BANNER, 0.1f);
    Fill(AdKind::BANNER, 0.1f);
    GoogleMobileAdManager* m = MakeManager("banner", "", "");
    // The banner is still loading at this point, so the call records the wish to hide it before
    // there is anything to hide.
    m->HideBanner();
    EXPECT_TRUE(GoogleMobileAdManager::isBannerHide);
    Frames(kSecond);  // failed, remade, loaded
    EXPECT_EQ(Sdk::requests(AdKind::BANNER), 2);
    EXPECT_TRUE(Sdk::bannerVisible());
    // Flag and screen now disagree: the remade banner is visible while the flag still says hidden.
    // HideBanner does nothing while the flag is set, which is why ShowBanner has to clear it
    // first.
    EXPECT_TRUE(GoogleMobileAdManager::isBannerHide);
    m->HideBanner();
    EXPECT_TRUE(Sdk::bannerVisible()) << "hiding waits for a ShowBanner first";
    m->ShowBanner();
    m->HideBanner();
    EXPECT_FALSE(Sdk::bannerVisible());
}

TEST_F(AdManagerTest, ASecondManagerRemovesItselfAndTheFirstOnesUnitsStay) {
    Fill(AdKind::INTERSTITIAL, 0.1f);
    GoogleMobileAdManager* first = MakeManager("", "first-unit", "");
    engine().LoadSceneNow("test");
    MakeManager("", "second-unit", "", "Ads2");
    // These frames let the second manager find the first and be removed. The static unit id and
    // the single request show that it left no trace before going.
    Frames(2);
    const auto managers = scene().FindAll<GoogleMobileAdManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    EXPECT_EQ(GoogleMobileAdManager::ConfigInterstitialAndroidAdId, "first-unit");
    EXPECT_EQ(Sdk::requests(AdKind::INTERSTITIAL), 1);
}

TEST_F(AdManagerTest, TheBackKeyClosesAnAdOnlyOnceItIsClosable) {
    WithInterstitial();
    Frames(30 * kSecond);
    SceneChange();
    ASSERT_TRUE(Sdk::fullScreenShowing());
    // True means the key was used up, not that the ad closed: before the delay is over the ad
    // swallows the key and stays.
    EXPECT_TRUE(Sdk::HandleBackKey()) << "the ad takes the key";
    EXPECT_TRUE(Sdk::fullScreenShowing());
    RunUntil([] { return Sdk::fullScreenClosable(); }, 2 * kSecond);
    EXPECT_TRUE(Sdk::HandleBackKey());
    EXPECT_FALSE(Sdk::fullScreenShowing());
    EXPECT_FALSE(Sdk::HandleBackKey()) << "with no ad up the key is the game's";
}

}  // namespace
