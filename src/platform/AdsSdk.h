#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/JsonText.h"

namespace inkfuse::adsdk {

// The mobile ads SDK as the game sees it. This desktop build serves its own ads: a load finishes
// after a configurable latency and fills with a configurable rate; a banner is a strip on the
// screen, an interstitial or a rewarded video a full-screen card. Events reach the handlers on
// the main thread, from the SDK's host object once per frame, never inside the call that caused
// them. While a full-screen ad is up the app counts as paused and game time stands still.

using Handler = std::function<void()>;

enum class AdSize : int32_t { BANNER, SMART_BANNER };
enum class AdPosition : int32_t { TOP, BOTTOM };
enum class AdKind : int32_t { BANNER, INTERSTITIAL, REWARDED_VIDEO };

// One load request. It names the test device the ads are served to.
struct AdRequest {
    std::string testDevice;
    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string id) {
        request_.testDevice = std::move(id);
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

// How the local SDK serves ads (assets/config/ads.json "sdk", then the command line).
// The settings file is small and flat; anything bigger or deeper is not one.
inline constexpr engine::JsonLimits kConfigLimits{64 * 1024, 8};

struct Config {
    float latency = 1.0f;                 // real seconds from a load request to its result
    float fillRate = 1.0f;                // share of requests that fill, 0 to 1
    float interstitialCloseDelay = 2.0f;  // real seconds before the card can be closed
    float videoSeconds = 5.0f;            // real seconds a rewarded video plays
    uint32_t seed = 1;                    // draws of the fill, apart from the game's own random
    bool autoClose = false;               // no player to press close (headless runs)
};

// Outcome of one scripted request (tests): it fills or fails after `latency` real seconds.
struct Outcome {
    bool fill = true;
    float latency = 0.0f;
};

class MobileAds {
public:
    static void Initialize(const std::string& applicationId);
    static bool initialized();
    static const std::string& applicationId();
};

class AdObject;

class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    Handler OnAdLoaded;
    Handler OnAdFailedToLoad;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    // What the player sees: loaded, not hidden, not destroyed.
    bool visible() const;
    AdSize size() const;
    AdPosition position() const;

private:
    friend class Sdk;
    std::shared_ptr<AdObject> ad_;
};

class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    Handler OnAdLoaded;
    Handler OnAdFailedToLoad;
    Handler OnAdClosed;

    // A destroyed interstitial has let go of its ad; it may be loaded again.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    void Destroy();

private:
    friend class Sdk;
    std::shared_ptr<AdObject> ad_;
};

// The one shared rewarded-video object.
class RewardBasedVideoAd {
public:
    static RewardBasedVideoAd& Instance();

    Handler OnAdLoaded;
    Handler OnAdFailedToLoad;
    Handler OnAdRewarded;
    Handler OnAdClosed;

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    void Show();

private:
    RewardBasedVideoAd();
    friend class Sdk;
    std::shared_ptr<AdObject> ad_;
};

// Set-up, scripting and the counts that the run report reads.
class Sdk {
public:
    static void Configure(const Config& config);
    static const Config& config();
    // Reads the "sdk" block of a JSON text into `config`; fields not given keep their value.
    static void ReadConfig(const std::string& jsonText, Config& config);

    // The next request of `kind` ends as scripted instead of by the configured fill (tests).
    static void Script(AdKind kind, Outcome outcome);

    // A full-screen ad is on screen; `closable` once its close button shows.
    static bool fullScreenShowing();
    static bool fullScreenClosable();
    // The close button or the back key on the card. False when there is nothing to close.
    static bool CloseFullScreen();
    // The back key while a full-screen ad is up belongs to the ad; true when it was taken.
    static bool HandleBackKey();
    // The card's seconds left: the video's countdown, or the wait for the close button.
    static float fullScreenSecondsLeft();

    static bool bannerVisible();
    // The banner on screen, if one is: its size and place.
    static bool VisibleBanner(AdSize& size, AdPosition& position);
    static std::optional<AdKind> fullScreenKind();
    static int interstitialsShown();
    static int videosShown();
    static int rewardsGranted();
    static int requests(AdKind kind);

    // Forgets every ad, event, script, count and the start-up (tests, a new run).
    static void Reset();

    // Called once per frame by the host object.
    static void Tick();
    // Makes the host object in the active scene if it has none.
    static void EnsureHost();
    // Real seconds now; the SDK's own clock.
    static double Now();

private:
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardBasedVideoAd;
    static void RequestLoad(const std::shared_ptr<AdObject>& ad);
    static void ShowFullScreen(const std::shared_ptr<AdObject>& ad);
};

}  // namespace inkfuse::adsdk
