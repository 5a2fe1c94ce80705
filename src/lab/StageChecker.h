#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lab/LabProblem.h"

namespace lab {

class TrialPool;

struct CheckOptions {
    std::string solutionsDir;
    bool slow = true;               // the jitter and search rules
    size_t jitterTrials = 100;
    size_t searchTrials = 2000;
    uint64_t seed = 1;
    // The rules' bounds.
    double mainJitterRate = 0.70;   // the 3-star solution at endpoints ±0.2 and rotation ±5°
    double fewerJitterRate = 0.50;  // the fewer-stars solution, the same jitter
    double randomThreeStarRate = 0.005;
    int searchFromStage = 10;       // the first stage the random-search rule applies to
};

// Checks every record of a folder and its solutions: the record is playable, laid out inside the
// playfield, numbered in order; its two solutions replay to what they claim; with the slow rules,
// they survive jitter, a random search cannot earn three stars, and the 3-star threshold sits
// between the reference ink and the cheapest clear with fewer ideas.
class StageChecker {
public:
    StageChecker(std::string dir, CheckOptions options, TrialPool& pool);
    std::vector<LabProblem> Run();
    // Per stage: what was measured.
    const nlohmann::json& measurements() const { return measured_; }

private:
    void CheckStage(int stage, std::vector<LabProblem>& out);

    std::string dir_;
    CheckOptions o_;
    TrialPool& pool_;
    nlohmann::json measured_ = nlohmann::json::array();
};

}  // namespace lab
