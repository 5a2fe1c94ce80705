// The ads settings file: any text leaves the settings within their ranges.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/AdsSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with an explicit size, so zero bytes in the input stay in the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    inkfuse::adsdk::Config c;
    inkfuse::adsdk::Sdk::ReadConfig(text, c);
    // Each range is written as what must hold and then negated, so a NaN would fail it too.
    if (!(c.latency >= 0 && c.latency <= 600) || !(c.fillRate >= 0 && c.fillRate <= 1) ||
        !(c.interstitialCloseDelay >= 0 && c.interstitialCloseDelay <= 60) || !(c.videoSeconds >= 0 && c.videoSeconds <= 120))
        std::abort();
    (void)engine::ParseJsonLimited(text, inkfuse::adsdk::kConfigLimits);
    return 0;
}
