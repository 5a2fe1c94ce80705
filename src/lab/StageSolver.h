#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lab/StageAttempt.h"
#include "lab/StageFacts.h"

namespace lab {

class TrialPool;

struct SolveRequest {
    int lines = 1;
    size_t trials = 2000;
    uint64_t seed = 1;
    bool refine = true;
    // How many of the best clears to measure under jitter for the most robust one (0: none).
    size_t robustCandidates = 0;
    size_t robustTrials = 50;
};

struct SolveResult {
    int stage = 0;
    int lines = 1;
    size_t trials = 0;
    size_t clears = 0;
    std::array<size_t, 4> byStars{0, 0, 0, 0};  // clears among the random trials, by stars
    Endings endings;                            // how the random trials ended
    size_t refineAttempts = 0;
    size_t refineClears = 0;  // refinement attempts that cleared: how wide the found routes are
    size_t firstClear = 0;    // the number (from 1) of the first random trial that cleared; 0: none
    // The clear that used the least ink, after the refinement; with its replay.
    std::optional<AttemptResult> cheapest;
    std::vector<Stroke> cheapestStrokes;
    nlohmann::json cheapestReplay;
    // The clear that survives endpoint jitter ±0.2 and rotation ±5° best, with its clear rate.
    std::optional<AttemptResult> robust;
    double robustRate = 0;
    nlohmann::json robustReplay;

    double clearRate() const { return trials ? static_cast<double>(clears) / static_cast<double>(trials) : 0.0; }
    double starRate(int stars) const {
        return trials ? static_cast<double>(byStars[static_cast<size_t>(stars)]) / static_cast<double>(trials) : 0.0;
    }
    nlohmann::json Json() const;
};

// A seeded random search over lines (endpoints in the drawable area, any length and angle, times
// from the start of play to just after the last release), then a local refinement of the
// cheapest clears: the same request gives the same answer for any number of jobs.
class StageSolver {
public:
    StageSolver(const StageFacts& facts, std::string stagesDir) : facts_(facts), stagesDir_(std::move(stagesDir)) {}
    SolveResult Solve(const SolveRequest& request, TrialPool& pool);

    // The strokes of random trial `index`.
    std::vector<Stroke> RandomStrokes(int lines, uint64_t seed, size_t index) const;
    // How long an attempt may run: every bomb has landed by then.
    double AttemptSeconds() const { return facts_.lastRelease + 12.0; }

private:
    std::vector<Stroke> Neighbour(const std::vector<Stroke>& base, double scale, uint64_t seed, size_t index) const;
    void Order(std::vector<Stroke>& strokes) const;
    nlohmann::json ReplayFor(const std::vector<Stroke>& strokes, const AttemptResult& result) const;

    const StageFacts& facts_;
    std::string stagesDir_;
};

}  // namespace lab
