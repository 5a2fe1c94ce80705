#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkfuse {

// The player's progress: every stage cleared at least once, in the order of first clears, and
// the best star count per stage number (element 0 belongs to no stage).
struct ClearStage {
    // Bounds of a stored text: far above any real progress, far below a stall.
    static constexpr size_t kMaxEntries = 10000;
    static constexpr size_t kMaxTextBytes = 256 * 1024;

    std::vector<int32_t> clearStageNos;
    std::vector<int32_t> stars;

    // A new record: nothing cleared, a zero for every stage record there is now.
    ClearStage();
    // A record of exactly these arrays.
    ClearStage(std::vector<int32_t> clearStageNos, std::vector<int32_t> stars);

    // The stored form, byte for byte: {"clearStageNos":[1,2,4],"stars":[0,3,2,0,1]}.
    std::string ToJson() const;
    // The record in a stored text; none when the text is not one (not JSON, a member missing or
    // not a list of 32-bit integers, a star count outside 0 to 3, over the size bounds).
    static std::optional<ClearStage> FromJson(std::string_view text);
};

}  // namespace inkfuse
