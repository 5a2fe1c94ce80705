#include "lab/StageTable.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "app/Replay.h"
#include "lab/SolutionJitter.h"
#include "lab/StageAttempt.h"
#include "lab/StageFacts.h"
#include "lab/StageRules.h"
#include "lab/StageSolver.h"
#include "lab/TrialPool.h"
#include "stage/SceneNames.h"

namespace lab {

namespace {

std::string Fixed(const nlohmann::json& v, int digits, double scale = 1, const char* unit = "") {
    if (!v.is_number()) return "–";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f%s", digits, v.get<double>() * scale, unit);
    return buf;
}

// Whole numbers as they are, others with one decimal.
std::string Amount(const nlohmann::json& v) {
    if (!v.is_number()) return "–";
    const double d = v.get<double>();
    return Fixed(v, d == static_cast<double>(static_cast<long long>(d)) ? 0 : 1);
}

}  // namespace

StageTable::StageTable(std::string dir, std::string solutionsDir, size_t trials, uint64_t seed, TrialPool& pool)
    : dir_(std::move(dir)), solutionsDir_(std::move(solutionsDir)), trials_(trials), seed_(seed), pool_(pool) {}

nlohmann::json StageTable::Measure() {
    int count = 0;
    CheckNumbering(dir_, count);
    nlohmann::json rows = nlohmann::json::array();
    for (int n = 1; n <= count; ++n) {
        const auto facts = StageFacts::Read(dir_, n);
        if (!facts) continue;
        nlohmann::json row = {{"stage", n},
                              {"teaches", facts->notes},
                              {"budget", facts->limitLength},
                              {"thresholds", facts->thresholds}};
        StageAttempt attempt(n, dir_);
        const std::string num = StageFacts::FileName(n).substr(5, 3);
        for (const char* which : {"main", "fewer"}) {
            const std::string path = solutionsDir_ + "/stage" + num + (std::string(which) == "fewer" ? "-fewer" : "") + ".json";
            try {
                const app::Replay replay = app::LoadReplay(path);
                const AttemptResult r = attempt.Run(replay, true);
                row[std::string(which) + "Ink"] = r.clean() ? nlohmann::json(r.inkUsed) : nlohmann::json(nullptr);
                if (std::string(which) == "main") {
                    row["playSeconds"] = r.gameTime;
                    SolutionJitter jit(n, dir_);
                    row["jitter"] = jit.Measure(replay, Jitter{0.2, 0, 0, 0}, trials_, seed_, pool_).rate();
                }
            } catch (const std::exception&) {
                row[std::string(which) + "Ink"] = nullptr;
            }
        }
        StageSolver solver(*facts, dir_);
        for (int lines : {1, 2}) {
            SolveRequest req;
            req.lines = lines;
            req.trials = trials_;
            req.seed = seed_;
            req.refine = false;
            const SolveResult r = solver.Solve(req, pool_);
            row["random" + std::to_string(lines)] = r.clearRate();
            if (lines == 1) row["random3Star"] = r.starRate(3);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string StageTable::Markdown(const nlohmann::json& rows) const {
    std::ostringstream md;
    md << "# Stages\n\n"
       << "Written by `inkfuse lab report` (" << trials_ << " seeded trials per measure, seed " << seed_ << "). "
       << "Ink in ink units (10 per line + 3.12 per unit of length); thresholds are the 3-, 2- and 1-star limits; "
       << "random rates are the share of random trials (1 or 2 lines) that clear; jitter moves each endpoint of the "
       << "3-star solution by up to ±0.2 per axis; play is the game time to the 3-star solution's clear.\n\n"
       << "| stage | teaches | 3-star ink | fewer ink | thresholds | budget | 1-line clears | 2-line clears | "
          "1-line 3 stars | jitter ±0.2 | play |\n"
       << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    struct Sum {
        int n = 0;
        double v[7] = {0, 0, 0, 0, 0, 0, 0};
        int c[7] = {0, 0, 0, 0, 0, 0, 0};
    };
    std::map<int, Sum> levels;
    const char* keys[7] = {"mainInk", "fewerInk", "random1", "random2", "random3Star", "jitter", "playSeconds"};
    for (const auto& r : rows) {
        const auto& t = r["thresholds"];
        md << "| " << r["stage"].get<int>() << " | " << r.value("teaches", "") << " | " << Fixed(r["mainInk"], 1) << " | "
           << Fixed(r["fewerInk"], 1) << " | " << Amount(t[0]) << " / " << Amount(t[1]) << " / " << Amount(t[2])
           << " | " << Amount(r["budget"]) << " | " << Fixed(r["random1"], 1, 100, " %") << " | "
           << Fixed(r["random2"], 1, 100, " %") << " | " << Fixed(r["random3Star"], 1, 100, " %") << " | "
           << Fixed(r["jitter"], 0, 100, " %") << " | " << Fixed(r["playSeconds"], 1, 1, " s") << " |\n";
        Sum& s = levels[(r["stage"].get<int>() - 1) / inkfuse::kStagesPerLevel + 1];
        ++s.n;
        for (int k = 0; k < 7; ++k)
            if (r[keys[k]].is_number()) {
                s.v[k] += r[keys[k]].get<double>();
                ++s.c[k];
            }
    }
    md << "\n## Level averages\n\n"
       << "| level | stages | 3-star ink | fewer ink | 1-line clears | 2-line clears | 1-line 3 stars | jitter ±0.2 | play |\n"
       << "|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& entry : levels) {
        // A named reference, not a structured binding: older compilers cannot capture those.
        const auto& level = entry.first;
        const Sum& s = entry.second;
        auto avg = [&](int k) { return s.c[k] ? nlohmann::json(s.v[k] / s.c[k]) : nlohmann::json(nullptr); };
        md << "| " << level << " | " << s.n << " | " << Fixed(avg(0), 1) << " | " << Fixed(avg(1), 1) << " | "
           << Fixed(avg(2), 1, 100, " %") << " | " << Fixed(avg(3), 1, 100, " %") << " | " << Fixed(avg(4), 1, 100, " %")
           << " | " << Fixed(avg(5), 0, 100, " %") << " | " << Fixed(avg(6), 1, 1, " s") << " |\n";
    }
    return md.str();
}

}  // namespace lab
