#pragma once
#include <array>
#include <cstdint>

namespace inkfuse {

// The total stars that open each level; index = level (index 0 belongs to no level).
class UnlockStarNum {
public:
    std::array<int32_t, 7> unlockStarNum{0, 0, 20, 45, 70, 95, 130};

    // The threshold of `level`; a level past the table needs the table's last threshold.
    static int32_t ForLevel(const std::array<int32_t, 7>& table, int level) {
        if (level < 0) return table[0];
        return table[static_cast<size_t>(level < 6 ? level : 6)];
    }
};

}  // namespace inkfuse
