/*
 * Checks a folder of stages from numbering to difficulty and returns the problems found. Run
 * checks the numbering, which also yields the stage count, then passes one shared list through
 * CheckStage for each number. There a record must pass validation and layout before its two stored
 * solutions are played, and only solutions that do what they claim go on to the slow jitter
 * trials. The slow pass can also run a random search for cheap clears. Figures for each stage are
 * gathered in measured_ along the way.
 */
#include "lab/StageChecker.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Replay.h"
#include "lab/RecordValidator.h"
#include "lab/SolutionJitter.h"
#include "lab/StageAttempt.h"
#include "lab/StageFacts.h"
#include "lab/StageRules.h"
#include "lab/StageSolver.h"
#include "lab/TrialPool.h"

namespace lab {

namespace {

constexpr float kFixedInk = 10;  // the cost of a line of no length

std::string Percent(double r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f %%", r * 100);
    return buf;
}

std::string Ink(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

StageChecker::StageChecker(std::string dir, CheckOptions options, TrialPool& pool)
    : dir_(std::move(dir)), o_(std::move(options)), pool_(pool) {}

std::vector<LabProblem> StageChecker::Run() {
    int count = 0;
    std::vector<LabProblem> out = CheckNumbering(dir_, count);
    for (int n = 1; n <= count; ++n) CheckStage(n, out);
    return out;
}

void StageChecker::CheckStage(int n, std::vector<LabProblem>& out) {
    nlohmann::json m = {{"stage", n}};
    // The list is shared by all stages, so this stage's own problems are those added beyond this
    // size.
    const size_t before = out.size();
    const std::string file = dir_ + "/" + StageFacts::FileName(n);
    std::ifstream in(file);
    if (!in) return;  // numbering has said so
    std::stringstream text;
    text << in.rdbuf();
    for (LabProblem& p : ValidateRecord(text.str(), file)) out.push_back(std::move(p));
    const auto facts = StageFacts::Read(dir_, n);
    if (facts) {
        for (LabProblem& p : CheckLayout(facts->record, file)) out.push_back(std::move(p));
    }
    // Stopping here also guarantees that facts is set for everything below. The stage still gets
    // an entry in measured_, holding just its problem count.
    if (!facts || out.size() != before) {  // an unplayable record is not played
        m["problems"] = out.size() - before;
        measured_.push_back(m);
        return;
    }

    // The two solutions: present, and replayed in full they earn what they claim.
    struct Solution {
        const char* role = "";
        std::string path;
        app::Replay replay;
        bool ok = false;
        AttemptResult result;
    };
    // Takes three characters after the first five: if the record is stage007.json, the solutions
    // are stage007.json and stage007-fewer.json in the solutions folder.
    const std::string base = o_.solutionsDir + "/stage" + StageFacts::FileName(n).substr(5, 3);
    Solution sols[2];
    sols[0].role = "3-star";
    sols[0].path = base + ".json";
    sols[1].role = "fewer-stars";
    sols[1].path = base + "-fewer.json";
    StageAttempt attempt(n, dir_);
    // Must be asked for before the runs, because the expectations below are compared with the
    // report.
    attempt.KeepReport(true);
    for (Solution& s : sols) {
        // LoadReplay reports a missing or unusable file by throwing. That becomes a problem for
        // this solution alone, and the other one is still tried.
        try {
            s.replay = app::LoadReplay(s.path);
        } catch (const std::exception& e) {
            out.push_back({s.path, "", std::string("no usable ") + s.role + " solution: " + e.what()});
            continue;
        }
        // Played for its full length, not just until decided, so a failure that follows the clear
        // is seen as well. Errors and report are read at once, since the next solution's run
        // replaces them.
        s.result = attempt.Run(s.replay, false);
        for (const std::string& e : attempt.errors()) out.push_back({s.path, "inputs", e});
        for (const std::string& d : app::CompareExpect(s.replay.expect, attempt.report()))
            out.push_back({s.path, "expect", d});
        const bool main = std::string(s.role) == "3-star";
        // At most one of these verdicts is given per solution, with failure first because a stage
        // can be both failed and cleared. The main solution must earn exactly 3 stars, the other
        // fewer than 3. Only s.ok lets a solution into the later checks; problems with inputs or
        // expectations do not clear it.
        if (s.result.failed)
            out.push_back({s.path, "", std::string("the ") + s.role + " solution fails the stage" +
                                           (s.result.cleared ? " and clears it afterwards" : "")});
        else if (!s.result.cleared)
            out.push_back({s.path, "", std::string("the ") + s.role + " solution does not clear the stage"});
        else if (main ? s.result.stars != 3 : s.result.stars >= 3)
            out.push_back({s.path, "", std::string("the ") + s.role + " solution earns " + std::to_string(s.result.stars) +
                                           " stars"});
        else
            s.ok = true;
        m[main ? "main" : "fewer"] = {{"ink", s.result.inkUsed}, {"stars", s.result.stars}, {"seconds", s.result.gameTime}};
    }

    // The 3-star threshold leaves no room for a whole extra line beyond the reference.
    const float t3 = facts->thresholds[0];
    // With a solution that uses 42.00 ink, a threshold of 52.00 is reported and 51.99 is not.
    // Without a valid 3-star solution there is no reference, so the test is skipped.
    if (sols[0].ok && t3 >= sols[0].result.inkUsed + kFixedInk)
        out.push_back({file, "evaluLength[0]",
                       "3-star threshold " + Ink(t3) + " leaves room for another line beyond the 3-star solution's " +
                           Ink(sols[0].result.inkUsed) + " ink"});

    if (o_.slow) {
        const Jitter jitter{0.2, 0, 5, 0};
        SolutionJitter jit(n, dir_);
        for (Solution& s : sols) {
            if (!s.ok) continue;
            const bool main = std::string(s.role) == "3-star";
            const JitterResult r = jit.Measure(s.replay, jitter, o_.jitterTrials, o_.seed, pool_);
            const double need = main ? o_.mainJitterRate : o_.fewerJitterRate;
            m[main ? "mainJitter" : "fewerJitter"] = r.rate();
            // The tiny allowance keeps a rate that exactly meets the need, such as 38 of 40
            // against 0.95, from failing through floating-point rounding.
            if (r.rate() + 1e-12 < need)
                out.push_back({s.path, "", std::string("the ") + s.role + " solution clears " + Percent(r.rate()) + " of " +
                                               std::to_string(r.trials) + " trials at " + jitter.Describe() + "; needs " +
                                               Percent(need)});
        }
        // Earlier stages skip the search, so their entry in measured_ has no "search" part.
        if (n >= o_.searchFromStage) {
            StageSolver solver(*facts, dir_);
            SolveRequest req;
            req.lines = 1;
            req.trials = o_.searchTrials;
            req.seed = o_.seed;
            req.refine = true;
            const SolveResult r = solver.Solve(req, pool_);
            // When no trial cleared, cheapest is empty and is written as null, which keeps it
            // distinct from a clear that cost 0 ink.
            m["search"] = {{"trials", r.trials}, {"clearRate", r.clearRate()}, {"threeStarRate", r.starRate(3)},
                           {"cheapestInk", r.cheapest ? nlohmann::json(r.cheapest->inkUsed) : nlohmann::json(nullptr)}};
            // A rate equal to the limit is still accepted.
            if (r.starRate(3) > o_.randomThreeStarRate)
                out.push_back({file, "evaluLength[0]", "a 1-line random search earns 3 stars in " + Percent(r.starRate(3)) +
                                                           " of " + std::to_string(r.trials) + " trials; at most " +
                                                           Percent(o_.randomThreeStarRate)});
            // The threshold must be strictly below the cheapest clear: with both at 30.00 that
            // single line would fit within it, so the stage is reported.
            if (r.cheapest && t3 >= r.cheapest->inkUsed)
                out.push_back({file, "evaluLength[0]", "3-star threshold " + Ink(t3) + " is not below the cheapest 1-line clear (" +
                                                           Ink(r.cheapest->inkUsed) + " ink)"});
        }
    }
    // Counted last, so that it includes what the solutions, the jitter trials and the search
    // added.
    m["problems"] = out.size() - before;
    measured_.push_back(m);
}

}  // namespace lab
