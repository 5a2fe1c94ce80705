#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace lab {

class TrialPool;

// The table of every stage of a folder: what it teaches, the ink of its solutions, thresholds,
// the clear rates of 1- and 2-line random searches, the 3-star random rate, the jitter ±0.2
// clear rate of the 3-star solution and the play length, finer difficulty measures; with
// averages per level, which stages use and need each gimmick kind, and the stars against the
// unlock table.
class StageTable {
public:
    StageTable(std::string dir, std::string solutionsDir, size_t trials, uint64_t seed, TrialPool& pool);
    // Measures every stage; returns the rows as JSON.
    nlohmann::json Measure();
    // The table as Markdown (docs/stages.md).
    std::string Markdown(const nlohmann::json& rows) const;

private:
    std::string Coverage(const nlohmann::json& rows) const;  // per gimmick kind: used where, needed where
    std::string Unlocks(const nlohmann::json& rows) const;   // star sums per level against the unlock table
    std::string dir_, solutionsDir_;
    size_t trials_;
    uint64_t seed_;
    TrialPool& pool_;
};

}  // namespace lab
