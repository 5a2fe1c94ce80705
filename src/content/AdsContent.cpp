/*
 * Sets up the local ads SDK once and places the ad and analytics objects in each scene.
 * SetSdkOverrides only stores values, which RegisterAdsResources then lays over the config file,
 * so it has to be called first. AddAds reads the same file again for the manager's identifiers,
 * and only while no manager exists.
 */
#include "content/AdsContent.h"

#include <SDL_log.h>
#include <nlohmann/json.hpp>

#include "ads/AdsReport.h"
#include "ads/GAManager.h"
#include "ads/GoogleMobileAdManager.h"
#include "content/UiKit.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/AdsSdk.h"
#include "platform/AnalyticsSdk.h"

namespace inkfuse::adscontent {

namespace {

constexpr const char* kConfigPath = "config/ads";

// Empty until a setting is given, which keeps "not set" apart from a setting of 0.
std::optional<float>& LatencyOverride() {
    static std::optional<float> v;
    return v;
}
std::optional<float>& FillOverride() {
    static std::optional<float> v;
    return v;
}

// Yields an empty object when the file is missing or its top level is not an object, so callers
// can look up keys without checking first.
nlohmann::json Config() {
    const auto text = engine::Resources::LoadText(kConfigPath);
    if (!text) return nlohmann::json::object();
    nlohmann::json j = engine::ParseJsonLimited(*text, adsdk::kConfigLimits);
    return j.is_object() ? j : nlohmann::json::object();
}

// The contains test must come first, because indexing a const json object with an absent key is
// undefined. A value that is not a string also gives the fallback.
std::string Text(const nlohmann::json& j, const char* key, const std::string& fallback = {}) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : fallback;
}

// The overlay the ad manager shows while a video is awaited, with the panel it shows when the
// wait runs out.
engine::Prefab MovieLoadingCanvas() {
    return engine::Prefab("MovieLoadingCanvas", [](engine::GameObject& root) {
        engine::Scene& s = root.scene();
        auto* canvas = root.AddComponent<engine::Canvas>();
        canvas->SetSortingLayerName("UI");
        canvas->sortingOrder = 800;
        root.AddComponent<engine::RectTransform>()->Stretch();
        ui::AddImage(&root, nullptr, engine::Color::Hex(0x0b1420, 0.72f));  // keeps presses off the panel
        engine::GameObject* text = ui::Rect(s, &root, "LoadingText", {0.5f, 0.5f}, {0, 60}, {1000, 140});
        ui::AddText(text, "Loading video...", 80, engine::Color::White());
        engine::GameObject* failed = ui::Rect(s, &root, "FailedPanel", {0.5f, 0.5f}, {0, 0}, {900, 420});
        ui::AddImage(failed, nullptr, engine::Color::Hex(0xf4f1e8));
        // The 860 by 300 text box sits centred in the 900 by 420 panel, leaving margins of 20 at
        // the sides and 60 above and below.
        engine::GameObject* msg = ui::Rect(s, failed, "FailedText", {0.5f, 0.5f}, {0, 0}, {860, 300});
        auto* t = ui::AddText(msg, "No video is available right now.\nPlease try again later.", 56,
                              engine::Color::Hex(0x1d2d44));
        t->wrap = true;
    });
}

}  // namespace

// Passing an empty optional removes an earlier override. The values reach the SDK at the next
// RegisterAdsResources.
void SetSdkOverrides(std::optional<float> latency, std::optional<float> fillRate) {
    LatencyOverride() = latency;
    FillOverride() = fillRate;
}

void RegisterAdsResources(bool headless) {
    engine::Resources::Register<engine::Prefab>("MovieLoadingCanvas",
                                                std::make_shared<const engine::Prefab>(MovieLoadingCanvas()));
    // Later steps win: built-in defaults, then the file, then the overrides, then autoClose, which
    // follows headless whatever the file says. An override of 0 still counts, since the test is
    // whether a value is present.
    adsdk::Config c;
    if (const auto text = engine::Resources::LoadText(kConfigPath)) adsdk::Sdk::ReadConfig(*text, c);
    if (LatencyOverride()) c.latency = *LatencyOverride();
    if (FillOverride()) c.fillRate = *FillOverride();
    c.autoClose = headless;
    // The reset comes before Configure so that the settings land on the fresh SDK.
    adsdk::Sdk::Reset();
    adsdk::Sdk::Configure(c);
    analytics::Analytics::ClearEntries();
    RegisterAdsReport();
}

void AddAds(engine::Scene& scene, bool analytics) {
    // A copy in a later scene removes itself at once, so its settings are never read.
    if (!GoogleMobileAdManager::isInstance) {
        const nlohmann::json cfg = Config();
        const std::string device = Text(cfg, "testDevice");
        // A malformed id is logged and not stored, while an empty one is passed over silently, as
        // naming no test device is a normal setup.
        if (GoogleMobileAdManager::IsWellFormedTestDevice(device)) {
            GoogleMobileAdManager::testDeviceId = device;
        } else if (!device.empty()) {
            SDL_Log("inkfuse: the ads test device must be 32 upper-case hex digits; requests name none");
        }
        auto* m = scene.CreateObject("GoogleMobileAdManager")->AddComponent<GoogleMobileAdManager>();
        // These fields are filled once AddComponent has returned, so nothing that runs inside it
        // can rely on them; testDeviceId is set beforehand. Missing identifiers become empty
        // strings, and only the two banner settings have a default.
        m->ApplicationAndroidId = Text(cfg, "applicationId");
        m->BannerAndroidAdId = Text(cfg, "banner");
        m->InterstitialAndroidAdId = Text(cfg, "interstitial");
        m->MovieRewardAndroidAdId = Text(cfg, "rewardedVideo");
        m->BannerAdPosition = Text(cfg, "bannerPosition", "Top");
        m->BannerSize = Text(cfg, "bannerSize", "SmartBanner");
    } else {
        scene.CreateObject("GoogleMobileAdManager")->AddComponent<GoogleMobileAdManager>();
    }
    if (analytics) scene.CreateObject("GAManager")->AddComponent<GAManager>();
}

}  // namespace inkfuse::adscontent
