/*
 * Measures how often a replay still clears its stage when its drags are moved at random. Measure
 * hands the trials to the pool; each one perturbs its own copy of the replay and plays it until
 * the stage is decided. The results are then tallied by ending and, for clears, by stars.
 */
#include "lab/SolutionJitter.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "lab/StageAttempt.h"
#include "lab/TrialPool.h"
#include "lab/TrialRandom.h"

namespace lab {

std::string Jitter::Describe() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "endpoints ±%.2f, shift ±%.2f, rotation ±%.1f°, time ±%.2f s", pos, shift, rotate, time);
    return buf;
}

nlohmann::json JitterResult::Json() const {
    return {{"trials", trials},
            {"clears", clears},
            {"clearRate", rate()},
            {"clearsByStars", {{"0", byStars[0]}, {"1", byStars[1]}, {"2", byStars[2]}, {"3", byStars[3]}}},
            {"endings", endings.Json()}};
}

// Depends only on its arguments, so a single trial can be rebuilt later from the same seed and
// index. Inputs other than drags are copied unchanged and take no draws.
app::Replay SolutionJitter::Perturb(const app::Replay& replay, const Jitter& j, uint64_t seed, size_t index) {
    app::Replay out = replay;
    TrialRandom rng(seed, index);
    for (app::ReplayInput& in : out.inputs) {
        if (in.kind != app::ReplayInput::Kind::Drag) continue;
        // Every draw is taken whatever the amounts, so one kind of jitter does not move the others'.
        const double px0 = rng.Around(1), py0 = rng.Around(1), px1 = rng.Around(1), py1 = rng.Around(1);
        const double sx = rng.Around(1), sy = rng.Around(1), turn = rng.Around(1), dt = rng.Around(1);
        engine::Vec2 a = in.from, b = in.to;
        a.x += static_cast<float>(px0 * j.pos);
        a.y += static_cast<float>(py0 * j.pos);
        b.x += static_cast<float>(px1 * j.pos);
        b.y += static_cast<float>(py1 * j.pos);
        // The midpoint is taken after the endpoints have moved, so the turn keeps the centre of
        // the line as it now lies.
        const engine::Vec2 mid = (a + b) * 0.5f;
        const double angle = turn * j.rotate * std::numbers::pi / 180.0;
        const float c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
        // A standard rotation about mid. For a line from (0, 0) to (2, 0), mid is (1, 0), and a
        // quarter turn (c = 0, s = 1) would give (1, -1) and (1, 1).
        auto turnAbout = [&](engine::Vec2 p) {
            const engine::Vec2 d = p - mid;
            return mid + engine::Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        };
        a = turnAbout(a);
        b = turnAbout(b);
        const engine::Vec2 shift(static_cast<float>(sx * j.shift), static_cast<float>(sy * j.shift));
        in.from = a + shift;
        in.to = b + shift;
        // A drag near the start cannot be moved before time 0: 0.1 s with a change of -0.3 s
        // becomes 0.
        in.t = std::max(0.0, in.t + dt * j.time);
    }
    return out;
}

JitterResult SolutionJitter::Measure(const app::Replay& replay, const Jitter& jitter, size_t trials, uint64_t seed,
                                     TrialPool& pool) {
    StageAttempt attempt(stage_, stagesDir_);
    const auto results = pool.Run(
        trials, [&](size_t i) { return attempt.Run(Perturb(replay, jitter, seed, i), true); },
        "jitter stage " + std::to_string(stage_));
    JitterResult r;
    r.trials = trials;
    for (const AttemptResult& a : results) {
        r.endings.Add(a.ending);
        // Each trial counts towards the endings, but only clean clears reach byStars, so its four
        // entries add up to clears.
        if (!a.clean()) continue;
        ++r.clears;
        ++r.byStars[static_cast<size_t>(std::clamp(a.stars, 0, 3))];
    }
    return r;
}

}  // namespace lab
