#include "stage/InitializeMaster.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "platform/AdsSdk.h"
#include "platform/SecondAdsSdk.h"
#include "progress/HomeMaster.h"

namespace inkfuse {

// At the boot scene's first frame: the request replaces the scene after that frame either way,
// and a scene loaded directly over boot (tools, tests) is not followed by a stale request.
void InitializeMaster::Start() {
    HomeMaster::isLevelSelect = false;
    engine::SceneManager::LoadScene("home");
    SecondAdsSdk::SetSdkKey(ReadSdkKey());
    SecondAdsSdk::Initialize();
}

std::string InitializeMaster::ReadSdkKey() {
    const auto text = engine::Resources::LoadText(kConfigPath);
    if (!text) return {};
    const nlohmann::json j = engine::ParseJsonLimited(*text, adsdk::kConfigLimits);
    if (!j.is_object() || !j.contains("sdkKey") || !j["sdkKey"].is_string()) return {};
    return j["sdkKey"].get<std::string>();
}

}  // namespace inkfuse
