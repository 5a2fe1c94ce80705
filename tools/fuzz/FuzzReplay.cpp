// Replay files: any text is a replay or a one-line refusal, and a replay's expectations compare
// with any report without crashing (a deep expect is refused before it can be walked).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::Replay r;
    try {
        r = app::ParseReplayText(text, "fuzz.json");
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).find('\n') != std::string::npos) std::abort();
        return 0;
    }
    if (r.seconds && !(*r.seconds > 0 && *r.seconds <= app::kMaxSeconds)) std::abort();
    for (const app::ReplayInput& in : r.inputs)
        if (!(in.t >= 0 && in.t <= app::kMaxSeconds) || !(in.duration >= 0 && in.duration <= app::kMaxSeconds))
            std::abort();
    if (!app::CompareExpect(r.expect, r.expect).empty()) {
        std::fprintf(stderr, "an expectation does not match itself\n");
        std::abort();
    }
    static const nlohmann::json report = {{"scene", "main"}, {"frames", 60}, {"stage", {{"cleared", true}}}};
    (void)app::CompareExpect(r.expect, report);
    return 0;
}
