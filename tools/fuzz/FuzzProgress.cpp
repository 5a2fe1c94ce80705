// The progress text: any text reads as a record or as none, a record holds stars 0 to 3 only,
// and its stored form reads back to the same record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "progress/ClearStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto record = inkfuse::ClearStage::FromJson(text);
    if (!record) return 0;
    for (int32_t s : record->stars)
        if (s < 0 || s > 3) {
            std::fprintf(stderr, "a star count of %d was accepted\n", s);
            std::abort();
        }
    const std::string stored = record->ToJson();
    const auto back = inkfuse::ClearStage::FromJson(stored);
    if (!back || back->ToJson() != stored || back->clearStageNos != record->clearStageNos || back->stars != record->stars) {
        std::fprintf(stderr, "the stored form does not read back: %s\n", stored.c_str());
        std::abort();
    }
    return 0;
}
