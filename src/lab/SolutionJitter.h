#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Replay.h"
#include "lab/StageAttempt.h"

namespace lab {

class TrialPool;

// How far each trial moves a solution's drags: each endpoint on its own (per axis, ±pos), the
// whole line (per axis, ±shift), a turn about its midpoint (±rotate degrees), its time (±time s).
struct Jitter {
    double pos = 0, shift = 0, rotate = 0, time = 0;
    bool any() const { return pos > 0 || shift > 0 || rotate > 0 || time > 0; }
    std::string Describe() const;
};

struct JitterResult {
    size_t trials = 0;
    size_t clears = 0;
    std::array<size_t, 4> byStars{0, 0, 0, 0};  // clears by the stars they earned
    Endings endings;
    double rate() const { return trials ? static_cast<double>(clears) / static_cast<double>(trials) : 0.0; }
    nlohmann::json Json() const;
};

// The clear rate of a replay whose drags are moved at random, trial by trial.
class SolutionJitter {
public:
    SolutionJitter(int stage, std::string stagesDir) : stage_(stage), stagesDir_(std::move(stagesDir)) {}
    JitterResult Measure(const app::Replay& replay, const Jitter& jitter, size_t trials, uint64_t seed, TrialPool& pool);
    // The replay as trial `index` plays it.
    static app::Replay Perturb(const app::Replay& replay, const Jitter& jitter, uint64_t seed, size_t index);

private:
    int stage_;
    std::string stagesDir_;
};

}  // namespace lab
