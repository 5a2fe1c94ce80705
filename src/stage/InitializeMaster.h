#pragma once
#include <string>

#include "engine/Component.h"

namespace inkfuse {

// The boot scene's component: opens the home screen on its top panel and starts the second ads
// SDK with the key from assets/config/secondAds.json.
class InitializeMaster : public engine::Component {
    INK_COMPONENT(InitializeMaster, engine::Component)
public:
    static constexpr const char* kConfigPath = "config/secondAds";

    void Start() override;

    // The "sdkKey" of the config text; empty when it has none.
    static std::string ReadSdkKey();
};

}  // namespace inkfuse
