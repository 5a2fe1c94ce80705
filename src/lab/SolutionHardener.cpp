/*
 * Searches for a sturdier version of a replay by trying random moves of its drag endpoints and
 * keeping those that score better. Harden plays the replay once to fix its stars, measures its
 * clear rate under jitter, then moves on from the best replay found so far, round by round. It
 * stops early once the rate reaches 1.
 */
#include "lab/SolutionHardener.h"

#include <algorithm>
#include <cmath>

#include "lab/SolutionJitter.h"
#include "lab/StageAttempt.h"
#include "lab/StageFacts.h"
#include "lab/TrialPool.h"
#include "lab/TrialRandom.h"

namespace lab {

namespace {

engine::Vec2 Clamp(engine::Vec2 p) {
    return {std::clamp(p.x, Playfield::kDrawLeft, Playfield::kDrawRight),
            std::clamp(p.y, Playfield::kDrawBottom + 0.05f, Playfield::kDrawTop - 0.05f)};
}

float Round(float v) { return std::round(v * 100.0f) / 100.0f; }

}  // namespace

nlohmann::json HardenResult::Json() const {
    return {{"clears", clears}, {"startRate", startRate}, {"rate", rate}, {"stars", stars}, {"ink", ink}, {"candidates", candidates},
            {"replay", ReplayJson(replay)}};
}

HardenResult SolutionHardener::Harden(const app::Replay& replay, const HardenRequest& req, TrialPool& pool) {
    StageAttempt attempt(stage_, stagesDir_);
    SolutionJitter jitter(stage_, stagesDir_);
    // In field order: endpoints ±0.2, no shift, rotation ±5°, no time change.
    const Jitter hand{0.2, 0, 5, 0};
    HardenResult r;
    r.replay = replay;
    const AttemptResult first = attempt.Run(replay, true);
    r.stars = first.stars;
    r.ink = first.inkUsed;
    if (!first.clean()) return r;
    r.clears = true;
    r.startRate = r.rate = jitter.Measure(replay, hand, req.trials, req.seed, pool).rate();
    // With 40 rounds and a step of 0.3, rounds 0 to 12 move by up to 0.3, rounds 13 to 25 by 0.15
    // and the rest by 0.075.
    for (int round = 0; round < req.rounds && r.rate < 1.0; ++round) {
        // Big moves first, finer ones later.
        const double step = req.step * (round < req.rounds / 3 ? 1.0 : round < 2 * req.rounds / 3 ? 0.5 : 0.25);
        // The changed seed keeps these moves apart from the jitter trials, which draw from
        // req.seed itself.
        TrialRandom rng(req.seed ^ 0x4a4d3e11ull, static_cast<uint64_t>(round));
        app::Replay c = r.replay;
        for (app::ReplayInput& in : c.inputs) {
            if (in.kind != app::ReplayInput::Kind::Drag) continue;
            in.from = Clamp({Round(in.from.x + static_cast<float>(rng.Around(step))), Round(in.from.y + static_cast<float>(rng.Around(step)))});
            in.to = Clamp({Round(in.to.x + static_cast<float>(rng.Around(step))), Round(in.to.y + static_cast<float>(rng.Around(step)))});
        }
        ++r.candidates;
        const AttemptResult played = attempt.Run(c, true);
        // One plain run weeds out candidates before the costly measurement; earning more stars
        // than the original is refused as well.
        if (!played.clean() || played.stars != r.stars) continue;
        // Measuring with the same seed each time gives each candidate the same jitter draws, so
        // the rates compare like with like.
        const double rate = jitter.Measure(c, hand, req.trials, req.seed, pool).rate();
        // At an equal rate the cheaper drawing wins.
        if (rate > r.rate || (rate == r.rate && played.inkUsed < r.ink)) {
            r.rate = rate;
            r.ink = played.inkUsed;
            r.replay = c;
        }
    }
    return r;
}

}  // namespace lab
