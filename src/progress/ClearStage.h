#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkfuse {

// The player's progress: every stage cleared at least once, in the order of first clears, and
// the best star count per stage number (element 0 belongs to no stage).
struct ClearStage {
    std::vector<int32_t> clearStageNos;
    std::vector<int32_t> stars;

    // A new record: nothing cleared, a zero for every stage record there is now.
    ClearStage();
    // A record of exactly these arrays.
    ClearStage(std::vector<int32_t> clearStageNos, std::vector<int32_t> stars);

    // The stored form, byte for byte: {"clearStageNos":[1,2,4],"stars":[0,3,2,0,1]}.
    std::string ToJson() const;
    // The record in a stored text; none when the text is not one (not JSON, a member missing or
    // not a list of 32-bit integers).
    static std::optional<ClearStage> FromJson(std::string_view text);
};

}  // namespace inkfuse
