#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "platform/AdsSdk.h"

// Reading the SDK's settings stands apart from the SDK itself, so it can be tried alone.
namespace inkfuse::adsdk {

void Sdk::ReadConfig(const std::string& jsonText, Config& c) {
    const nlohmann::json j = engine::ParseJsonLimited(jsonText, kConfigLimits);
    if (!j.is_object() || !j.contains("sdk") || !j["sdk"].is_object()) return;
    const nlohmann::json& sdk = j["sdk"];
    auto number = [&](const char* key, float& out, float lo, float hi) {
        if (sdk.contains(key) && sdk[key].is_number()) out = std::clamp(sdk[key].get<float>(), lo, hi);
    };
    number("latency", c.latency, 0, 600);
    number("fillRate", c.fillRate, 0, 1);
    number("interstitialCloseDelay", c.interstitialCloseDelay, 0, 60);
    number("videoSeconds", c.videoSeconds, 0, 120);
    if (sdk.contains("seed") && sdk["seed"].is_number_unsigned()) c.seed = sdk["seed"].get<uint32_t>();
}

}  // namespace inkfuse::adsdk
