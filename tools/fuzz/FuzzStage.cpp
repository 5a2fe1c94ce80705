// Stage records: the checker never crashes or hangs, a record it passes always reads, and what
// the game writes back from a record reads again to the same text and passes again.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "stage/Stage.h"
#include "stage/StageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool good = inkfuse::CheckStageRecord(text, "fuzz.json").empty();
    const auto stage = inkfuse::StageFromJson(text);
    if (good && !stage) {
        std::fprintf(stderr, "a record the checker passes does not read\n");
        std::abort();
    }
    if (!stage) return 0;
    const std::string once = inkfuse::StageToJson(*stage);
    const auto again = inkfuse::StageFromJson(once);
    if (!again || inkfuse::StageToJson(*again) != once) {
        std::fprintf(stderr, "write -> read -> write changed the record:\n%s\n", once.c_str());
        std::abort();
    }
    if (good) {
        const auto after = inkfuse::CheckStageRecord(once, "fuzz.json");
        if (!after.empty()) {
            std::fprintf(stderr, "a good record fails once written back: %s\n", after.front().Line().c_str());
            std::abort();
        }
    }
    return 0;
}
