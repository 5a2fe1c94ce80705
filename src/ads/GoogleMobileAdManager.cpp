/*
 * Loads banner, interstitial and rewarded-video ads and turns the SDK's callbacks into flags and
 * callback slots for the rest of the game. Awake claims the single instance, installs the handlers
 * and sends the first requests. From then on Update drives everything timed: it retries failed
 * loads, counts the interstitial interval, and starts a requested video once it is loaded or gives
 * up on it. Interstitial and rewarded-video state is largely static, so static calls work without
 * an instance, while the banner view and retry timers belong to the instance.
 */
#include "ads/GoogleMobileAdManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "stage/MainController.h"

namespace inkfuse {

void GoogleMobileAdManager::Awake() {
    if (isInstance) {
        // A later scene brought a second manager; only the first one's identifiers count. It
        // must not run its frame work before it goes at the end of the frame.
        SetEnabled(false);
        scene().Destroy(gameObject());
        return;
    }
    gameObject()->DontDestroyOnLoad();
    isInstance = true;
    // OnDestroy checks this mark, so a rejected duplicate being destroyed does not wipe the static
    // state the first manager is still using.
    claimed_ = true;
    // The scene changes ask this class for their interstitial.
    InterstitialGate::showInterstitial = &GoogleMobileAdManager::ShowInterstitial;
    InitMobileAds();
    // The ids are copied before the matching request, because a load with an empty id returns
    // without asking for anything. The handlers go in before LoadMovieReward so that no outcome is
    // missed.
    SetMovieAdId();
    rewardBasedVideo = &adsdk::RewardBasedVideoAd::Instance();
    rewardBasedVideo->OnAdLoaded = [this] { HandleRewardBasedVideoLoaded(); };
    rewardBasedVideo->OnAdFailedToLoad = [this] { HandleRewardBasedVideoFailedToLoad(); };
    rewardBasedVideo->OnAdRewarded = [this] { HandleRewardBasedVideoRewarded(); };
    rewardBasedVideo->OnAdClosed = [this] { HandleRewardBasedVideoClosed(); };
    LoadMovieReward();
    SetInterstitialAdId();
    RequestInterstitial();
    RequestBanner();
}

void GoogleMobileAdManager::OnDestroy() {
    // Only the engine shutting down destroys the surviving manager.
    if (claimed_) ResetStatics();
}

void GoogleMobileAdManager::ResetStatics() {
    // These handlers capture the manager, so they are emptied before the pointer to the SDK's
    // shared video object is dropped.
    if (rewardBasedVideo) {
        rewardBasedVideo->OnAdLoaded = rewardBasedVideo->OnAdFailedToLoad = nullptr;
        rewardBasedVideo->OnAdRewarded = rewardBasedVideo->OnAdClosed = nullptr;
    }
    interstitial.reset();
    rewardBasedVideo = nullptr;
    isDisplayInterstitial = false;
    isInterstitialLoaded = false;
    ConfigInterstitialAndroidAdId.clear();
    ConfigInterstitialIosAdId.clear();
    ConfigInterstitialOtherAdId.clear();
    ConfigMovieRewardAndroidAdId.clear();
    ConfigMovieRewardIosAdId.clear();
    // This and the next name are references to InterstitialGate's slots, so the assignments empty
    // the gate's callbacks.
    interstitialClosedEvent = nullptr;
    interstitialFailedEvent = nullptr;
    AdMovieRewardPlayingEvent = nullptr;
    AdMovieRewardClosedEvent = nullptr;
    AdMovieRewardFailedEvent = nullptr;
    AdMovieRewardTimeOutEvent = nullptr;
    InterstitialGate::showInterstitial = nullptr;
    isInstance = false;
    isBannerHide = false;
    interstitialTimer = 0;
    interstitialInterval = 30;
    insteOK = false;
}

void GoogleMobileAdManager::InitMobileAds() { adsdk::MobileAds::Initialize(ApplicationAndroidId); }

void GoogleMobileAdManager::SetMovieAdId() {
    ConfigMovieRewardAndroidAdId = MovieRewardAndroidAdId;
    ConfigMovieRewardIosAdId = MovieRewardIosAdId;
}

void GoogleMobileAdManager::SetInterstitialAdId() {
    ConfigInterstitialAndroidAdId = InterstitialAndroidAdId;
    ConfigInterstitialIosAdId = InterstitialIosAdId;
    ConfigInterstitialOtherAdId = InterstitialOtherAdId;
}

// True for exactly 32 characters, each 0-9 or A-F; an empty id, a lower-case digit or a separator
// fails.
bool GoogleMobileAdManager::IsWellFormedTestDevice(const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

adsdk::AdRequest GoogleMobileAdManager::createAdRequest() {
    return adsdk::AdRequest::Builder().AddTestDevice(testDeviceId).Build();
}

void GoogleMobileAdManager::LoadMovieReward() {
    if (ConfigMovieRewardAndroidAdId.empty() || !rewardBasedVideo) return;
    rewardBasedVideo->LoadAd(createAdRequest(), ConfigMovieRewardAndroidAdId);
    // Holds off Update's retry until a loaded, failed or rewarded report clears the flag.
    isMovieLoading = true;
}

void GoogleMobileAdManager::RequestInterstitial() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    // With no id, `interstitial` stays null: ShowInterstitial then returns false and Update makes
    // no retries.
    if (ConfigInterstitialAndroidAdId.empty()) return;
    isInterstitialLoaded = false;
    interstitial = std::make_unique<adsdk::InterstitialAd>(ConfigInterstitialAndroidAdId);
    interstitial->OnAdFailedToLoad = [this] { HandleOnAdFailedToLoad(); };
    interstitial->OnAdClosed = [] { HandleInterstitialClosed(); };
    interstitial->OnAdLoaded = [this] { HandleInterstitialLoaded(); };
    // Set before LoadAd, so that a failure reported during the call would not be overwritten and
    // block later retries.
    isInsteLoading = true;
    interstitial->LoadAd(createAdRequest());
}

void GoogleMobileAdManager::RequestBanner() {
    if (BannerAndroidAdId.empty()) return;
    // Only the exact strings "Bottom" and "Banner" select those values; other text gives a smart
    // banner at the top.
    const auto position = BannerAdPosition == "Bottom" ? adsdk::AdPosition::BOTTOM : adsdk::AdPosition::TOP;
    const auto size = BannerSize == "Banner" ? adsdk::AdSize::BANNER : adsdk::AdSize::SMART_BANNER;
    // The view being replaced never loaded (a loaded one is not requested again).
    bannerView = std::make_unique<adsdk::BannerView>(BannerAndroidAdId, size, position);
    bannerView->OnAdFailedToLoad = [this] { BannerFailtoLoad(); };
    bannerView->OnAdLoaded = [this] { BannerLoaded(); };
    isBannerLoading = true;
    bannerView->LoadAd(createAdRequest());
    // A view made while the banner is meant to be hidden appears when it loads; the flag stays.
}

void GoogleMobileAdManager::Update() {
    const float dt = engine::Time::deltaTime();
    // A video has been asked for: play it once loaded, or count down to the timeout. Both
    // coroutines clear isMoviePlay before their first wait, so later frames do not start them
    // again.
    if (isMoviePlay) {
        if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
            StartCoroutine(MoviePlay());
            return;
        }
        timeOutTimer -= dt;
        if (timeOutTimer < 0) StartCoroutine(LoadingFailed());
    }
    if (rewardBasedVideo && !rewardBasedVideo->IsLoaded() && !isMovieLoading && !isShowingMovie) {
        // The timer runs only while nothing is loaded, loading or showing. It starts at 0, so the
        // first failure is retried on the next frame; a second failure then waits the full
        // reLoadTime of 30 seconds. The banner and interstitial timers below work alike.
        movieReloadTimer -= dt;
        if (movieReloadTimer <= 0) {
            LoadMovieReward();
            movieReloadTimer = reLoadTime;
        }
    }
    if (bannerView && !bannerLoaded && !isBannerLoading) {
        bannerReloadTimer -= dt;
        if (bannerReloadTimer <= 0) {
            RequestBanner();
            bannerReloadTimer = reLoadTime;
        }
    }
    if (!insteOK) {
        // Counting stops once permission is granted and restarts from 0 when ShowInterstitial
        // spends it, so the first interstitial also has to wait out the interval.
        interstitialTimer += dt;
        if (interstitialTimer >= interstitialInterval) insteOK = true;
    }
    if (interstitial && !interstitial->IsLoaded() && !isInsteLoading) {
        insteReloadTimer -= dt;
        if (insteReloadTimer <= 0) {
            RequestInterstitial();
            insteReloadTimer = reLoadTime;
        }
    }
}

void GoogleMobileAdManager::ShowBanner() {
    if (!bannerView || !isBannerHide) return;
    bannerView->Show();
    isBannerHide = false;
}

void GoogleMobileAdManager::HideBanner() {
    if (!bannerView || isBannerHide) return;
    bannerView->Hide();
    isBannerHide = true;
}

// With the view gone, Update's retry test fails too, so the banner does not come back by itself.
void GoogleMobileAdManager::DestroyBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

bool GoogleMobileAdManager::ShowInterstitial() {
    // Too early a call costs nothing: at 20 of 30 seconds the count goes on. At 30 seconds with an
    // ad still unloaded, the call also returns false, but the wait starts over.
    if (!interstitial || !insteOK) return false;
    // The permission is used up whether or not an ad is shown.
    insteOK = false;
    interstitialTimer = 0;
    if (!interstitial->IsLoaded()) return false;
    // The return from the ad is not a resume that earns another one.
    MainController::insteOK = false;
    isDisplayInterstitial = true;
    interstitial->Show();
    return true;
}

void GoogleMobileAdManager::ShowAdRewardMovie() {
    isMoviePlay = true;
    // Update does the waiting. Another call while the overlay is up only restarts the 60 seconds,
    // and a missing overlay prefab does not stop the wait.
    timeOutTimer = timeOutTime;
    if (loadingMovie) return;
    auto overlay = engine::Resources::Load<engine::Prefab>("MovieLoadingCanvas");
    if (!overlay) return;
    loadingMovie = scene().Instantiate(*overlay);
    // The overlay belongs with the manager, whichever scene is showing.
    loadingMovie->DontDestroyOnLoad();
    failedPanel = loadingMovie->Find("FailedPanel");
    if (failedPanel) failedPanel->SetActive(false);
}

bool GoogleMobileAdManager::IsAdRewardLoaded() { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
bool GoogleMobileAdManager::IsInterstitialLoad() { return isInterstitialLoaded; }

engine::Task GoogleMobileAdManager::MoviePlay() {
    MainController::insteOK = false;
    // Saved before HideBanner, which sets isBannerHide itself; the close handler uses it to bring
    // back only a banner that was visible.
    isBannerHideBeforeMovie = isBannerHide;
    HideBanner();
    if (loadingMovie) {
        scene().Destroy(loadingMovie);
        loadingMovie = nullptr;
        failedPanel = nullptr;
    }
    isMoviePlay = false;
    isShowingMovie = true;
    co_await engine::Wait{0.3f};
    // Checked again because ResetStatics may have cleared the pointer during the wait.
    if (rewardBasedVideo) rewardBasedVideo->Show();
}

engine::Task GoogleMobileAdManager::LoadingFailed() {
    isMoviePlay = false;
    if (failedPanel) failedPanel->SetActive(true);
    co_await engine::Wait{2.0f};
    // The failed panel has been up for two seconds. The overlay goes before the timeout is
    // reported, and both pointers are cleared so that the next request builds a new one.
    if (loadingMovie) {
        scene().Destroy(loadingMovie);
        loadingMovie = nullptr;
        failedPanel = nullptr;
    }
    if (AdMovieRewardTimeOutEvent) AdMovieRewardTimeOutEvent();
}

void GoogleMobileAdManager::HandleRewardBasedVideoLoaded() { isMovieLoading = false; }

void GoogleMobileAdManager::HandleRewardBasedVideoFailedToLoad() {
    // isMoviePlay is left alone, so a player already waiting keeps waiting while Update retries,
    // until the timeout.
    isMovieLoading = false;
    if (AdMovieRewardFailedEvent) AdMovieRewardFailedEvent();
}

void GoogleMobileAdManager::HandleRewardBasedVideoRewarded() {
    isMovieLoading = false;
    // Despite its name, this slot reports that the reward was granted; the close is reported
    // separately.
    if (AdMovieRewardPlayingEvent) AdMovieRewardPlayingEvent();
}

void GoogleMobileAdManager::HandleRewardBasedVideoClosed() {
    isShowingMovie = false;
    if (!isBannerHideBeforeMovie) ShowBanner();
    if (AdMovieRewardClosedEvent) AdMovieRewardClosedEvent();
}

void GoogleMobileAdManager::BannerFailtoLoad() {
    isBannerLoading = false;
    bannerLoaded = false;
}

void GoogleMobileAdManager::BannerLoaded() {
    isBannerLoading = false;
    bannerLoaded = true;
}

void GoogleMobileAdManager::HandleInterstitialLoaded() {
    isInsteLoading = false;
    isInterstitialLoaded = true;
}

void GoogleMobileAdManager::FinishInterstitial(const std::function<void()>& slot) {
    if (!slot) return;
    // The continuation may load a scene and fill the slots anew; it runs from a copy.
    const std::function<void()> continuation = slot;
    // `slot` refers to one of these two, hence the copy. Emptying both lets a single outcome,
    // close or failure, end the wait, and doing it before the call keeps callbacks that the
    // continuation installs.
    interstitialClosedEvent = nullptr;
    interstitialFailedEvent = nullptr;
    continuation();
}

void GoogleMobileAdManager::HandleOnAdFailedToLoad() {
    isInsteLoading = false;
    isDisplayInterstitial = false;
    // A failed background load also comes here; with no one waiting the slot is empty and nothing
    // is called.
    FinishInterstitial(interstitialFailedEvent);
}

void GoogleMobileAdManager::HandleInterstitialClosed() {
    isDisplayInterstitial = false;
    if (interstitial) {
        interstitial->Destroy();
        interstitial->LoadAd(createAdRequest());
    }
    FinishInterstitial(interstitialClosedEvent);
}

}  // namespace inkfuse
