#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Replay.h"

namespace lab {

class TrialPool;

struct HardenRequest {
    int rounds = 40;
    size_t trials = 40;  // jitter trials per candidate
    uint64_t seed = 1;
    double step = 0.3;   // how far a candidate moves an endpoint at first (units, per axis)
};

struct HardenResult {
    bool clears = false;  // the replay itself clears; nothing is hardened otherwise
    double startRate = 0, rate = 0;
    int stars = 0;
    float ink = 0;
    size_t candidates = 0;
    app::Replay replay;
    nlohmann::json Json() const;
};

// Makes a solution survive a player's hand: a seeded hill climb over small moves of its drags
// that keeps the stars it earns and raises its clear rate under endpoint jitter ±0.2 and
// rotation ±5°.
class SolutionHardener {
public:
    SolutionHardener(int stage, std::string stagesDir) : stage_(stage), stagesDir_(std::move(stagesDir)) {}
    HardenResult Harden(const app::Replay& replay, const HardenRequest& request, TrialPool& pool);

private:
    int stage_;
    std::string stagesDir_;
};

}  // namespace lab
