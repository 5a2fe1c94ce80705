/*
 * Measures every readable stage of a folder and writes the figures up as a Markdown report.
 * Measure does the playing and returns one JSON row per stage; Markdown, Coverage and Unlocks only
 * format such rows, so the keys Measure writes are what ties the two halves together. A value that
 * could not be measured is null or absent, and the formatting shows it as a dash or leaves it out
 * of an average. Markdown builds the stage table and the level averages and then appends the
 * sections of the other two.
 */
#include "lab/StageTable.h"

#include <array>
#include <cstdio>
#include <map>
#include <sstream>

#include "app/Replay.h"
#include "lab/GimmickNeed.h"
#include "progress/UnlockStarNum.h"
#include "lab/SolutionJitter.h"
#include "lab/StageAttempt.h"
#include "lab/StageFacts.h"
#include "lab/StageRules.h"
#include "lab/StageSolver.h"
#include "lab/TrialPool.h"
#include "stage/SceneNames.h"

namespace lab {

namespace {

// The scale is applied before rounding, so a rate of 0.1234 with one digit, scale 100 and the unit
// " %" prints as 12.3 %. The dash for anything but a number lets callers pass null straight in.
std::string Fixed(const nlohmann::json& v, int digits, double scale = 1, const char* unit = "") {
    if (!v.is_number()) return "–";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f%s", digits, v.get<double>() * scale, unit);
    return buf;
}

// Whole numbers as they are, others with one decimal.
std::string Amount(const nlohmann::json& v) {
    // 12.0 prints as 12 and 2.5 as 2.5.
    if (!v.is_number()) return "–";
    const double d = v.get<double>();
    return Fixed(v, d == static_cast<double>(static_cast<long long>(d)) ? 0 : 1);
}

// A row's value, null when the row has none (a stage without a solution has no jitter rate).
const nlohmann::json& At(const nlohmann::json& row, const char* key) {
    // Static because a reference to it is returned; a local would be gone by the time the caller
    // reads it.
    static const nlohmann::json none;
    const auto it = row.find(key);
    return it == row.end() ? none : *it;
}

}  // namespace

StageTable::StageTable(std::string dir, std::string solutionsDir, size_t trials, uint64_t seed, TrialPool& pool)
    : dir_(std::move(dir)), solutionsDir_(std::move(solutionsDir)), trials_(trials), seed_(seed), pool_(pool) {}

// The slow part of the report. For each stage it replays the two solutions, jitters the 3-star
// one, runs three random searches of trials_ attempts and then measures each gimmick subject. All
// of them get the same seed, so a second run over the same records and solutions can be compared
// with the first.
nlohmann::json StageTable::Measure() {
    int count = 0;
    // Called for the highest stage number; the problems it returns are dropped here, as reporting
    // them is not this table's task. Gaps in the numbering show up as failed reads below and are
    // skipped.
    CheckNumbering(dir_, count);
    nlohmann::json rows = nlohmann::json::array();
    for (int n = 1; n <= count; ++n) {
        const auto facts = StageFacts::Read(dir_, n);
        if (!facts) continue;
        nlohmann::json row = {{"stage", n},
                              {"teaches", facts->notes},
                              {"budget", facts->limitLength},
                              {"thresholds", facts->thresholds},
                              {"ideas", facts->ideas > 0 ? nlohmann::json(facts->ideas) : nlohmann::json(nullptr)}};
        StageAttempt attempt(n, dir_);
        const std::string num = StageFacts::FileName(n).substr(5, 3);
        for (const char* which : {"main", "fewer"}) {
            const std::string path = solutionsDir_ + "/stage" + num + (std::string(which) == "fewer" ? "-fewer" : "") + ".json";
            try {
                const app::Replay replay = app::LoadReplay(path);
                const AttemptResult r = attempt.Run(replay, true);
                // A run that is not clean gets null rather than 0, which would pull the averages
                // down as if it were a very cheap solution.
                row[std::string(which) + "Ink"] = r.clean() ? nlohmann::json(r.inkUsed) : nlohmann::json(nullptr);
                row[std::string(which) + "Stars"] = r.clean() ? nlohmann::json(r.stars) : nlohmann::json(nullptr);
                if (std::string(which) == "main") {
                    row["playSeconds"] = r.gameTime;
                    SolutionJitter jit(n, dir_);
                    // Moves the endpoints only, with no rotation, so this rate is not comparable
                    // with the solver's robust rate, which also turns the line by up to 5°.
                    row["jitter"] = jit.Measure(replay, Jitter{0.2, 0, 0, 0}, trials_, seed_, pool_).rate();
                }
            } catch (const std::exception&) {
                // When loading throws, the stars are never written, nor the play time and jitter
                // rate for the main solution. Readers of the row therefore have to cope with
                // absent keys as well as nulls; Unlocks counts such a solution as 0 stars.
                row[std::string(which) + "Ink"] = nullptr;
            }
        }
        StageSolver solver(*facts, dir_);
        GimmickNeed need(*facts, dir_, solutionsDir_);
        // Picks which of the three searches below is refined and supplies firstClear, guided and
        // the rate the gimmicks are compared with.
        const int refLines = need.ReferenceLines();
        row["lines"] = refLines;
        for (int lines : {1, 2, 3}) {
            SolveRequest req;
            req.lines = lines;
            req.trials = trials_;
            req.seed = seed_;
            // The search as wide as the reference route is also refined: how much of what it
            // tries around its clears still clears says how narrow the routes are.
            req.refine = lines == refLines;
            const SolveResult r = solver.Solve(req, pool_);
            row["random" + std::to_string(lines)] = r.clearRate();
            // Taken from the one-line search alone, whatever number of lines the solution has.
            if (lines == 1) row["random3Star"] = r.starRate(3);
            if (lines == refLines) {
                // The solver's 0 for no clear becomes null, since as a number it would read as the
                // quickest find of all.
                row["firstClear"] = r.firstClear ? nlohmann::json(r.firstClear) : nlohmann::json(nullptr);
                // Null when nothing was refined, which also avoids dividing by zero. With 198
                // attempts of which 99 cleared it is 0.5.
                row["guided"] = r.refineAttempts ? nlohmann::json(static_cast<double>(r.refineClears) /
                                                                  static_cast<double>(r.refineAttempts))
                                                 : nlohmann::json(nullptr);
            }
        }
        nlohmann::json coverage = nlohmann::json::array();
        // Reuses the search already made on the full record as the rate with the gimmick in place.
        // This needs refLines to be 1, 2 or 3: for another number there is no such key, and
        // reading a double from the resulting null throws.
        const double with = row["random" + std::to_string(refLines)].get<double>();
        for (const NeedSubject& s : need.Subjects(std::nullopt, true))
            coverage.push_back(need.Measure(s, refLines, trials_, seed_, with, pool_).Json());
        row["gimmicks"] = coverage;
        rows.push_back(row);
    }
    return rows;
}

// Expects rows as Measure returns them. One pass prints the stage lines and adds each value to its
// level's sums, which the second table then prints.
std::string StageTable::Markdown(const nlohmann::json& rows) const {
    std::ostringstream md;
    md << "# Stages\n\n"
       << "Written by `inkfuse lab report` (" << trials_ << " seeded trials per measure, seed " << seed_ << "). "
       << "Ink in ink units (10 per line + 3.12 per unit of length); thresholds are the 3-, 2- and 1-star limits; "
       << "random rates are the share of random trials (1 or 2 lines) that clear; jitter moves each endpoint of the "
       << "3-star solution by up to ±0.2 per axis; play is the game time to the 3-star solution's clear.\n\n"
       << "Ideas is the record's count of what its 3-star solution needs; lines are that solution's lines; "
       << "3-line clears is the share of random trials with 3 lines that clear; first clear is the number of the "
       << "first random trial with as many lines as the solution that clears (– when none does); guided clears is "
       << "the share of the refining attempts around the best of those clears that clear too (– with nothing to "
       << "refine): the lower, the narrower the routes.\n\n"
       << "| stage | teaches | 3-star ink | fewer ink | thresholds | budget | 1-line clears | 2-line clears | "
          "1-line 3 stars | jitter ±0.2 | play | ideas | lines | 3-line clears | first clear | guided clears |\n"
       << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    // The place of a key in this list is its index in v and c. The number 10 used for firstClear
    // below and the arguments of avg in the level table depend on it, so a key put in the middle
    // means changing those too.
    constexpr int kKeys = 12;
    // Each key has its own count in c, because a stage can lack some values and have others; n
    // counts all the stages of the level.
    struct Sum {
        int n = 0;
        int noClear = 0;  // stages whose search found no clear at all
        double v[kKeys] = {};
        int c[kKeys] = {};
    };
    std::map<int, Sum> levels;
    const char* keys[kKeys] = {"mainInk", "fewerInk", "random1", "random2", "random3Star", "jitter",
                               "playSeconds", "ideas", "lines", "random3", "firstClear", "guided"};
    for (const auto& r : rows) {
        // Indexed below without a check, so the row must carry its three thresholds.
        const auto& t = At(r, "thresholds");
        md << "| " << At(r, "stage").get<int>() << " | " << r.value("teaches", "") << " | " << Fixed(At(r, "mainInk"), 1) << " | "
           << Fixed(At(r, "fewerInk"), 1) << " | " << Amount(t[0]) << " / " << Amount(t[1]) << " / " << Amount(t[2])
           << " | " << Amount(At(r, "budget")) << " | " << Fixed(At(r, "random1"), 1, 100, " %") << " | "
           << Fixed(At(r, "random2"), 1, 100, " %") << " | " << Fixed(At(r, "random3Star"), 1, 100, " %") << " | "
           << Fixed(At(r, "jitter"), 0, 100, " %") << " | " << Fixed(At(r, "playSeconds"), 1, 1, " s") << " | "
           << Amount(r.value("ideas", nlohmann::json())) << " | " << Amount(r.value("lines", nlohmann::json())) << " | "
           << Fixed(r.value("random3", nlohmann::json()), 1, 100, " %") << " | "
           << Amount(r.value("firstClear", nlohmann::json())) << " | "
           << Fixed(r.value("guided", nlohmann::json()), 0, 100, " %") << " |\n";
        // Stages count from 1, hence the shift before dividing: with 10 stages per level, stage 10
        // falls in level 1 and stage 11 in level 2.
        Sum& s = levels[(At(r, "stage").get<int>() - 1) / inkfuse::kStagesPerLevel + 1];
        ++s.n;
        // Nulls and absent keys add neither to the sum nor to the count.
        for (int k = 0; k < kKeys; ++k)
            if (At(r, keys[k]).is_number()) {
                s.v[k] += At(r, keys[k]).get<double>();
                ++s.c[k];
            }
        // No clear in the whole search: at least as many attempts as it had, a lower bound.
        if (r.contains("lines") && !r.value("firstClear", nlohmann::json()).is_number()) {
            ++s.noClear;
            s.v[10] += static_cast<double>(trials_);
            ++s.c[10];
        }
    }
    md << "\n## Level averages\n\n"
       << "First clear counts a stage whose search found no clear as the search's whole length, so the average is "
       << "then a lower bound (≥); the count of such stages is in brackets.\n\n"
       << "| level | stages | 3-star ink | fewer ink | 1-line clears | 2-line clears | 1-line 3 stars | jitter ±0.2 | play "
          "| ideas | lines | 3-line clears | first clear | guided clears |\n"
       << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& entry : levels) {
        // A named reference, not a structured binding: older compilers cannot capture those.
        const auto& level = entry.first;
        const Sum& s = entry.second;
        // Divides by the number of stages that have the value, not by the stages of the level: if
        // 8 of 10 stages have a solution, its ink is averaged over 8. With none the result is null
        // and prints as a dash.
        auto avg = [&](int k) { return s.c[k] ? nlohmann::json(s.v[k] / s.c[k]) : nlohmann::json(nullptr); };
        md << "| " << level << " | " << s.n << " | " << Fixed(avg(0), 1) << " | " << Fixed(avg(1), 1) << " | "
           << Fixed(avg(2), 1, 100, " %") << " | " << Fixed(avg(3), 1, 100, " %") << " | " << Fixed(avg(4), 1, 100, " %")
           << " | " << Fixed(avg(5), 0, 100, " %") << " | " << Fixed(avg(6), 1, 1, " s") << " | " << Fixed(avg(7), 1)
           << " | " << Fixed(avg(8), 1) << " | " << Fixed(avg(9), 1, 100, " %") << " | "
           << (s.noClear ? "≥ " : "") << Fixed(avg(10), 0)
           << (s.noClear ? " (" + std::to_string(s.noClear) + " none)" : "") << " | "
           << Fixed(avg(11), 0, 100, " %") << " |\n";
    }
    md << Coverage(rows) << Unlocks(rows);
    return md.str();
}

// Goes through the kinds first and the rows second, so a kind gets its line even when no stage
// uses it. The verdict in needed is read from the row as GimmickNeed gave it; nothing is judged
// again here, so the rule described in the text has to be kept in step with that code by hand.
std::string StageTable::Coverage(const nlohmann::json& rows) const {
    std::ostringstream md;
    md << "\n## Gimmick coverage\n\n"
       << "Per gimmick kind, the stages that use it. Each stage is measured with every gimmick of that kind taken out "
       << "of its record: the random search with as many lines as the 3-star solution, on the record as it is and "
       << "without the kind, and the 3-star solution replayed without it. The kind is needed as a tool when that "
       << "solution fails without it and the search clears no more often, as an obstacle when the search clears "
       << "far more often without it (at least twice as often and 5 points more).\n\n"
       << "| kind | stages | needed in | per stage: clears with / without; 3-star solution without it |\n"
       << "|---|---|---|---|\n";
    for (int kind = 0; kind < kPuzzleKinds; ++kind) {
        std::string users, needed, detail;
        for (const auto& r : rows) {
            // A row without coverage is passed over, while the entries of one that has it must
            // carry all the keys read below.
            if (!r.contains("gimmicks")) continue;
            for (const auto& g : r["gimmicks"]) {
                if (g["kind"].get<int>() != kind) continue;
                const std::string n = std::to_string(r["stage"].get<int>());
                users += (users.empty() ? "" : ", ") + n;
                if (g["needed"].get<bool>()) needed += (needed.empty() ? "" : ", ") + n;
                // Three outcomes: null means there was no solution to replay, otherwise it cleared
                // with some stars or failed with a named ending.
                const auto& sol = g["solutionWithout"];
                const std::string replay = sol.is_null() ? "no solution"
                                           : sol["cleared"].get<bool>()
                                               ? "clears (" + std::to_string(sol["stars"].get<int>()) + " stars)"
                                               : "fails (" + sol["ending"].get<std::string>() + ")";
                // One stage reads like "7: 12.0 % / 3.5 %, clears (2 stars)", with stages
                // separated by semicolons and the needed mark at the end.
                detail += (detail.empty() ? "" : "; ") + n + ": " + Fixed(g["withRate"], 1, 100, " %") + " / " +
                          Fixed(g["withoutRate"], 1, 100, " %") + ", " + replay + (g["needed"].get<bool>() ? ", **needed**" : "");
            }
        }
        md << "| " << kind << " " << GimmickKindName(kind) << " | " << (users.empty() ? "–" : users) << " | "
           << (needed.empty() ? "–" : needed) << " | " << (detail.empty() ? "–" : detail) << " |\n";
    }
    return md.str();
}

// Adds up the stars per level first and compares them with the table afterwards, because a level's
// threshold is met by the stars of all the levels before it.
std::string StageTable::Unlocks(const nlohmann::json& rows) const {
    // Stars per level at each kind of play: every stage at its 3-star solution, at its fewer-stars
    // one, and a good, not perfect, player halfway between.
    std::map<int, std::array<double, 3>> sums;
    std::map<int, int> count;
    for (const auto& r : rows) {
        const int level = (r["stage"].get<int>() - 1) / inkfuse::kStagesPerLevel + 1;
        // A missing or failed solution earns 0 stars, so the sums stay low until every stage has a
        // solution that clears.
        const double main = r.value("mainStars", nlohmann::json()).is_number() ? r["mainStars"].get<double>() : 0;
        const double fewer = r.value("fewerStars", nlohmann::json()).is_number() ? r["fewerStars"].get<double>() : 0;
        auto& s = sums[level];
        s[0] += main;
        s[1] += fewer;
        // A stage with 3 and 2 stars adds 2.5 here, which is why the sums are doubles and are
        // printed with %g: it shows 25.5 as it is and 27 without decimals.
        s[2] += (main + fewer) / 2;
        ++count[level];
    }
    const auto table = inkfuse::UnlockStarNum().unlockStarNum;
    std::ostringstream md;
    md << "\n## Stars against the unlock table\n\n"
       << "Level L opens on the home screen once the stars of the levels before it reach its threshold. Sums per "
       << "level with every stage at its 3-star solution, at its fewer-stars solution, and for a good, not perfect, "
       << "player who earns the average of the two; cumulative totals in brackets (the stars earned before the level "
       << "and in it). \"Next\" on the clear panel goes straight into a new level only with more stars than its "
       << "threshold; at exactly the threshold it opens the level's page.\n\n"
       << "| level | stages | threshold | 3 stars | fewer | good | opens with 3 stars | opens with fewer | opens for good |\n"
       << "|---|---|---|---|---|---|---|---|---|\n";
    // Stars earned in the levels already printed, one total for each kind of play. This relies on
    // the map handing out levels in rising order.
    std::array<double, 3> before{0, 0, 0};
    for (const auto& row : sums) {
        // Named copies: the lambdas below may not capture structured bindings on every compiler.
        const int level = row.first;
        const auto& s = row.second;
        const int need = inkfuse::UnlockStarNum::ForLevel(table, level);
        // The level's own stars, with the running total including them in brackets: after 30 stars
        // in level 1, a level 2 worth 27 shows 27 (57).
        auto cell = [&](int k) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g (%g)", s[static_cast<size_t>(k)], before[static_cast<size_t>(k)] + s[static_cast<size_t>(k)]);
            return std::string(buf);
        };
        // Compares the total without the level's own stars, 30 in that example, and reaching the
        // threshold exactly is enough.
        auto opens = [&](int k) {
            const double have = before[static_cast<size_t>(k)];
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s (%g of %d)", have >= need ? "yes" : "**no**", have, need);
            return std::string(buf);
        };
        md << "| " << level << " | " << count[level] << " | " << need << " | " << cell(0) << " | " << cell(1) << " | "
           << cell(2) << " | " << opens(0) << " | " << opens(1) << " | " << opens(2) << " |\n";
        // Must stay after the row is printed: added earlier, a level's own stars would count
        // towards opening it and cell would count them twice.
        for (size_t k = 0; k < 3; ++k) before[k] += s[k];
    }
    return md.str();
}

}  // namespace lab
