/*
 * Searches for lines that clear a stage by playing seeded random strokes and then varying the best
 * finds. Solve runs the random trials through the pool, ranks the clears, can measure some of them
 * under jitter, and refines up to six of them in three narrowing rounds. Strokes are a pure
 * function of seed and index, so Solve does not store those of each trial but builds them again
 * for the ones that cleared. That only works while RandomStrokes and Neighbour draw from nothing
 * but their arguments and the stage's facts.
 */
#include "lab/StageSolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lab/SolutionJitter.h"
#include "lab/TrialPool.h"
#include "lab/TrialRandom.h"

namespace lab {

namespace {

// How long the pointer takes to drag each tried line; Order needs it to space the strokes.
constexpr double kDragSeconds = 0.15;
// The shortest line the game keeps is about one unit; six is longer than most solutions.
constexpr double kMinLength = 1.0, kMaxLength = 6.0;
constexpr size_t kRefineSeeds = 6;
constexpr int kRefineRounds = 3;

// Keeps an endpoint in the drawable area, with a margin of 0.05 at the top and bottom. The two
// ends are clamped separately, so a line near an edge can come out shorter and at another angle
// than was drawn for it.
engine::Vec2 Clamp(engine::Vec2 p) {
    return {std::clamp(p.x, Playfield::kDrawLeft, Playfield::kDrawRight),
            std::clamp(p.y, Playfield::kDrawBottom + 0.05f, Playfield::kDrawTop - 0.05f)};
}

// Which of two clears is better: more stars, then less ink.
bool Better(const AttemptResult& a, const AttemptResult& b) {
    if (a.stars != b.stars) return a.stars > b.stars;
    return a.inkUsed < b.inkUsed;
}

}  // namespace

// Absent results differ in form: firstClear and cheapest are written as null, while robust is left
// out altogether. The rates cover the random trials; refinement has its own two counts.
nlohmann::json SolveResult::Json() const {
    nlohmann::json j = {{"stage", stage},
                        {"lines", lines},
                        {"trials", trials},
                        {"clears", clears},
                        {"clearRate", clearRate()},
                        {"starRates", {{"1", starRate(1)}, {"2", starRate(2)}, {"3", starRate(3)}}},
                        {"refineAttempts", refineAttempts},
                        {"refineClears", refineClears},
                        {"firstClear", firstClear ? nlohmann::json(firstClear) : nlohmann::json(nullptr)},
                        {"endings", endings.Json()}};
    if (cheapest) {
        j["cheapest"] = {{"ink", cheapest->inkUsed}, {"stars", cheapest->stars}, {"replay", cheapestReplay}};
    } else {
        j["cheapest"] = nullptr;
    }
    if (robust)
        j["robust"] = {{"ink", robust->inkUsed}, {"stars", robust->stars}, {"jitterClearRate", robustRate}, {"replay", robustReplay}};
    return j;
}

// Rounds, sorts by time and then spreads the strokes, in that order, since the spacing relies on
// sorted neighbours. Two strokes at 1.300 and 1.250 with drags of 0.15 s become 1.250 and 1.450. A
// push carries on to later strokes, so the last may start after the range its time was drawn from.
void StageSolver::Order(std::vector<Stroke>& strokes) const {
    // What is tried is what a replay file says: positions and times in thousandths.
    auto milli = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    for (Stroke& s : strokes) {
        s.from = {static_cast<float>(milli(s.from.x)), static_cast<float>(milli(s.from.y))};
        s.to = {static_cast<float>(milli(s.to.x)), static_cast<float>(milli(s.to.y))};
        s.t = milli(s.t);
    }
    std::sort(strokes.begin(), strokes.end(), [](const Stroke& a, const Stroke& b) { return a.t < b.t; });
    // One pointer: a drag starts once the one before has been released.
    for (size_t k = 1; k < strokes.size(); ++k)
        strokes[k].t = std::max(strokes[k].t, milli(strokes[k - 1].t + strokes[k - 1].duration + 0.05));
}

// Solve calls this twice for a clearing trial, once to play it and once to get its strokes back,
// so the same arguments must give the same strokes. Adding or removing a draw changes the trials
// that a seed stands for.
std::vector<Stroke> StageSolver::RandomStrokes(int lines, uint64_t seed, size_t index) const {
    TrialRandom rng(seed, index);
    std::vector<Stroke> strokes;
    const double earliest = Playfield::kPlayStart + 0.05;
    // The max keeps the range from turning round when the last release comes very early.
    const double latest = std::max(earliest, facts_.lastRelease + 0.6);
    for (int k = 0; k < lines; ++k) {
        const engine::Vec2 mid(static_cast<float>(rng.Uniform(Playfield::kDrawLeft, Playfield::kDrawRight)),
                               static_cast<float>(rng.Uniform(Playfield::kDrawBottom, Playfield::kDrawTop)));
        const double length = rng.Uniform(kMinLength, kMaxLength);
        // Half a turn covers every slope, as the line is laid out both ways from its middle.
        const double angle = rng.Uniform(0, std::numbers::pi);
        const engine::Vec2 half(static_cast<float>(std::cos(angle) * length / 2), static_cast<float>(std::sin(angle) * length / 2));
        Stroke s;
        s.from = Clamp(mid - half);
        s.to = Clamp(mid + half);
        s.t = rng.Uniform(earliest, latest);
        s.duration = kDragSeconds;
        strokes.push_back(s);
    }
    Order(strokes);
    return strokes;
}

// Varies a known clear: scale sets how far the ends and times may move, so later rounds search
// closer to the base. The base itself is not changed.
std::vector<Stroke> StageSolver::Neighbour(const std::vector<Stroke>& base, double scale, uint64_t seed,
                                           size_t index) const {
    // The changed seed keeps these draws apart from those RandomStrokes makes for the same seed
    // and index.
    TrialRandom rng(seed ^ 0x5eed5eedull, index);
    std::vector<Stroke> out = base;
    for (Stroke& s : out) {
        // Shorter lines cost less: pull the ends in a little, then wiggle them.
        const double keep = rng.Uniform(0.8, 1.0);
        const engine::Vec2 mid = (s.from + s.to) * 0.5f;
        s.from = mid + (s.from - mid) * static_cast<float>(keep);
        s.to = mid + (s.to - mid) * static_cast<float>(keep);
        s.from = Clamp(s.from + engine::Vec2(static_cast<float>(rng.Around(0.3 * scale)), static_cast<float>(rng.Around(0.3 * scale))));
        s.to = Clamp(s.to + engine::Vec2(static_cast<float>(rng.Around(0.3 * scale)), static_cast<float>(rng.Around(0.3 * scale))));
        s.t = std::max(Playfield::kPlayStart + 0.05, s.t + rng.Around(0.15 * scale));
    }
    Order(out);
    return out;
}

SolveResult StageSolver::Solve(const SolveRequest& req, TrialPool& pool) {
    SolveResult r;
    r.stage = facts_.stage;
    r.lines = req.lines;
    r.trials = req.trials;
    StageAttempt attempt(facts_.stage, stagesDir_);
    const double seconds = AttemptSeconds();
    // Each trial depends on its index alone, so it does not matter which job plays it. The loop
    // below relies on results[i] belonging to trial i.
    const auto results = pool.Run(
        req.trials,
        [&](size_t i) { return attempt.Run(ReplayOf(RandomStrokes(req.lines, req.seed, i), seconds), true); },
        "solve stage " + std::to_string(facts_.stage));

    struct Found {
        AttemptResult result;
        std::vector<Stroke> strokes;
    };
    std::vector<Found> best;
    for (size_t i = 0; i < results.size(); ++i) {
        const AttemptResult& a = results[i];
        r.endings.Add(a.ending);
        if (!a.clean()) continue;
        // Stored from 1, so that 0 can mean that nothing cleared.
        if (r.clears == 0) r.firstClear = i + 1;
        ++r.clears;
        ++r.byStars[static_cast<size_t>(std::clamp(a.stars, 0, 3))];
        best.push_back({a, RandomStrokes(req.lines, req.seed, i)});
    }
    // Stable, so equal clears keep their trial order and the answer stays repeatable.
    std::stable_sort(best.begin(), best.end(), [](const Found& a, const Found& b) { return Better(a.result, b.result); });
    // Done before refinement and before the list is cut, so the robust line comes from the random
    // trials and more than six candidates can be measured.
    if (req.robustCandidates > 0 && !best.empty()) {
        const size_t n = std::min(req.robustCandidates, best.size());
        SolutionJitter jit(facts_.stage, stagesDir_);
        for (size_t k = 0; k < n; ++k) {
            const app::Replay replay = ReplayOf(best[k].strokes, seconds);
            const double rate = jit.Measure(replay, Jitter{0.2, 0, 5, 0}, req.robustTrials, req.seed, pool).rate();
            // The first candidate is taken even at a rate of 0. After that a tie keeps the earlier
            // one, which ranks better by stars and ink.
            if (!r.robust || rate > r.robustRate + 1e-12) {
                r.robust = best[k].result;
                r.robustRate = rate;
                r.robustReplay = ReplayFor(best[k].strokes, best[k].result);
            }
        }
    }
    if (best.size() > kRefineSeeds) best.resize(kRefineSeeds);

    if (req.refine && !best.empty()) {
        // Shares about a tenth of the trials among the seeds and rounds, but at least 8 each: 2000
        // / 180 gives 11, so six seeds make 66 attempts a round, while 1000 / 180 gives 5 and is
        // raised to 8.
        const size_t perSeed = std::max<size_t>(8, req.trials / (10 * kRefineSeeds * kRefineRounds));
        for (int round = 0; round < kRefineRounds; ++round) {
            // 1, then 0.5, then 0.25.
            const double scale = 1.0 / (1 << round);
            const uint64_t roundSeed = req.seed * 31 + static_cast<uint64_t>(round) + 1;
            const size_t count = perSeed * best.size();
            // A copy of the strokes as the round began. The update loop replaces f.strokes while
            // it runs, and rebuilding a later attempt from the replaced strokes would give lines
            // that were never played.
            std::vector<std::vector<Stroke>> bases;
            for (const Found& f : best) bases.push_back(f.strokes);
            const auto tried = pool.Run(
                count,
                [&](size_t i) {
                    return attempt.Run(ReplayOf(Neighbour(bases[i / perSeed], scale, roundSeed, i), seconds), true);
                },
                "refine stage " + std::to_string(facts_.stage));
            r.refineAttempts += count;
            for (size_t i = 0; i < count; ++i) {
                // Attempts are laid out in blocks: with perSeed 11, attempts 0 to 10 vary the
                // first seed and 11 to 21 the second.
                Found& f = best[i / perSeed];
                if (tried[i].clean()) ++r.refineClears;
                if (tried[i].clean() && Better(tried[i], f.result)) {
                    f.result = tried[i];
                    f.strokes = Neighbour(bases[i / perSeed], scale, roundSeed, i);
                }
            }
        }
        std::stable_sort(best.begin(), best.end(), [](const Found& a, const Found& b) { return Better(a.result, b.result); });
    }
    // Ink decides the stars, so the cheapest clear is the one with the least ink of all.
    const Found* cheapest = nullptr;
    for (const Found& f : best)
        if (!cheapest || f.result.inkUsed < cheapest->result.inkUsed) cheapest = &f;
    if (cheapest) {
        r.cheapest = cheapest->result;
        r.cheapestStrokes = cheapest->strokes;
        r.cheapestReplay = ReplayFor(cheapest->strokes, cheapest->result);
    }
    return r;
}

// Cuts the replay to just past the clear instead of the full attempt time: a clear at 7.4 s gives
// a replay of 11 s. The expectations let a later run notice when the line no longer earns the same
// stars.
nlohmann::json StageSolver::ReplayFor(const std::vector<Stroke>& strokes, const AttemptResult& result) const {
    app::Replay replay = ReplayOf(strokes, std::ceil(result.gameTime + 3.0));
    replay.expect = {{"scene", "main"},
                     {"stage", {{"number", facts_.stage}, {"cleared", true}, {"failed", false}, {"stars", result.stars}}}};
    return ReplayJson(replay);
}

}  // namespace lab
