#pragma once
#include <optional>

namespace engine {
class Scene;
}

// The ads and analytics of every scene: the ad manager with its identifiers from
// assets/config/ads.json, the analytics reporter, the video loading overlay, the SDK's settings.
namespace inkfuse::adscontent {

// Command-line settings of the local ads SDK that win over the config file.
void SetSdkOverrides(std::optional<float> latency, std::optional<float> fillRate);

// Once per engine: the overlay template, the SDK's settings, a fresh SDK and analytics log, and
// the report sections.
void RegisterAdsResources(bool headless);

// The ad manager (the first one survives; later ones remove themselves) and, where `analytics`,
// the analytics reporter.
void AddAds(engine::Scene& scene, bool analytics);

}  // namespace inkfuse::adscontent
