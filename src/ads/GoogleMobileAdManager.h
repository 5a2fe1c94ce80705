#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "platform/AdsSdk.h"
#include "stage/InterstitialGate.h"

namespace engine {
class GameObject;
}

namespace inkfuse {

// The only talker to the ads SDK: banner, interstitial and rewarded video, requested at start,
// retried every 30 s of game time, interstitials paced to one per 30 s, outcomes reported through
// six callback slots. The first instance survives every scene change; later copies remove
// themselves.
class GoogleMobileAdManager : public engine::Component {
    INK_COMPONENT(GoogleMobileAdManager, engine::Component)
public:
    using InterstitialClosed = std::function<void()>;
    using InterstitialFailed = std::function<void()>;
    using AdMovieRewardPlaying = std::function<void()>;
    using AdMovieRewardClosed = std::function<void()>;
    using AdMovieRewardFailed = std::function<void()>;
    using AdMovieRewardTimeOut = std::function<void()>;

    std::unique_ptr<adsdk::BannerView> bannerView;
    static inline std::unique_ptr<adsdk::InterstitialAd> interstitial;
    static inline adsdk::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    static inline bool isDisplayInterstitial = false;
    static inline bool isInterstitialLoaded = false;
    std::string ApplicationAndroidId;
    std::string ApplicationIosId;
    std::string BannerAndroidAdId;
    std::string BannerIosAdId;
    std::string BannerOtherAdId;
    std::string InterstitialAndroidAdId;
    std::string InterstitialIosAdId;
    std::string InterstitialOtherAdId;
    static inline std::string ConfigInterstitialAndroidAdId;
    static inline std::string ConfigInterstitialIosAdId;
    static inline std::string ConfigInterstitialOtherAdId;
    std::string BannerAdPosition = "Top";
    std::string BannerSize = "SmartBanner";
    std::string MovieRewardAndroidAdId;
    std::string MovieRewardIosAdId;
    static inline std::string ConfigMovieRewardAndroidAdId;
    static inline std::string ConfigMovieRewardIosAdId;
    // The scene changes' handshake keeps its two slots in InterstitialGate; these are those slots.
    static inline InterstitialClosed& interstitialClosedEvent = InterstitialGate::interstitialClosedEvent;
    static inline InterstitialFailed& interstitialFailedEvent = InterstitialGate::interstitialFailedEvent;
    static inline AdMovieRewardPlaying AdMovieRewardPlayingEvent;
    static inline AdMovieRewardClosed AdMovieRewardClosedEvent;
    static inline AdMovieRewardFailed AdMovieRewardFailedEvent;
    static inline AdMovieRewardTimeOut AdMovieRewardTimeOutEvent;
    static inline bool isInstance = false;
    static inline bool isBannerHide = false;
    bool isMoviePlay = false;
    engine::GameObject* loadingMovie = nullptr;
    engine::GameObject* failedPanel = nullptr;
    bool isShowingMovie = false;
    bool isMovieLoading = false;
    bool isBannerLoading = false;
    bool isInsteLoading = false;
    float movieReloadTimer = 0;
    float bannerReloadTimer = 0;
    float insteReloadTimer = 0;
    float reLoadTime = 30;
    float timeOutTime = 60;
    float timeOutTimer = 0;
    bool bannerLoaded = false;
    bool isBannerHideBeforeMovie = false;
    static inline float interstitialTimer = 0;
    static inline float interstitialInterval = 30;
    static inline bool insteOK = false;

    // The test device every request names: 32 upper-case hex digits (assets/config/ads.json).
    static inline std::string testDeviceId;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    static bool ShowInterstitial();
    void ShowAdRewardMovie();
    static bool IsAdRewardLoaded();
    static bool IsInterstitialLoad();

    static adsdk::AdRequest createAdRequest();
    static bool IsWellFormedTestDevice(const std::string& id);

    // The class's fields back to their start (the surviving instance ends with the engine; tests).
    static void ResetStatics();

    // SDK event handlers.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void BannerFailtoLoad();
    void BannerLoaded();
    void HandleInterstitialLoaded();
    void HandleOnAdFailedToLoad();
    static void HandleInterstitialClosed();

private:
    void InitMobileAds();
    void SetMovieAdId();
    void LoadMovieReward();
    void SetInterstitialAdId();
    void RequestInterstitial();
    void RequestBanner();
    engine::Task MoviePlay();
    engine::Task LoadingFailed();
    // Calls the callback in `slot`, if any, then empties both interstitial slots.
    static void FinishInterstitial(const std::function<void()>& slot);

    bool claimed_ = false;  // this is the instance that set isInstance
};

}  // namespace inkfuse
