/*
 * Judges a gimmick by experiment: it writes a copy of the stage record without it, runs the same
 * seeded search on that copy, and replays the 3-star solution there. Subjects picks what to take
 * out, RateWith gives the baseline for the untouched record, and Measure compares a subject
 * against that baseline. The caller passes the baseline in, so one RateWith result serves many
 * subjects, provided lines, trials and seed are the same in both calls.
 */
#include "lab/GimmickNeed.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/Replay.h"
#include "lab/StageSolver.h"
#include "lab/TrialPool.h"

namespace lab {

namespace {

namespace fs = std::filesystem;

// "Far more easily": at least twice as often and five points more.
bool FarMore(double without, double with) { return without >= 2 * with + 0.05; }

}  // namespace

const char* GimmickKindName(int kind) {
    // The kind number is the index here, so the order must follow the record format; a number
    // outside 0 to 11 reads as "gimmick".
    static const char* const names[] = {"half-bounce floor", "full-bounce floor", "no-bounce floor", "windmill",
                                        "spring", "half-bounce swing", "full-bounce swing", "no-bounce swing",
                                        "cannon", "block", "fire", "tutorial hint"};
    return kind >= 0 && kind <= 11 ? names[kind] : "gimmick";
}

nlohmann::json NeedResult::Json() const {
    nlohmann::json j = {{"kind", subject.kind},
                        {"kindName", GimmickKindName(subject.kind)},
                        {"removed", subject.label},
                        {"floors", subject.floors},
                        {"lines", lines},
                        {"trials", trials},
                        {"withRate", withRate},
                        {"withoutRate", withoutRate},
                        {"needed", needed},
                        {"why", why}};
    if (replayRead)
        j["solutionWithout"] = {{"cleared", replay.clean()}, {"stars", replay.stars}, {"ending", EndingName(replay.ending)}};
    else
        j["solutionWithout"] = nullptr;
    return j;
}

GimmickNeed::GimmickNeed(const StageFacts& facts, std::string stagesDir, std::string solutionsDir)
    : facts_(facts), stagesDir_(std::move(stagesDir)), solutionsDir_(std::move(solutionsDir)) {
    // The process id keeps concurrent processes apart and the counter keeps instances within one
    // process apart, so no two share a scratch folder that a destructor would delete.
    static int serial = 0;
    scratch_ = (fs::temp_directory_path() /
                ("inkfuse-lab-need-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)))
                   .string();
}

GimmickNeed::~GimmickNeed() {
    std::error_code ec;
    fs::remove_all(scratch_, ec);
}

std::vector<NeedSubject> GimmickNeed::Subjects(std::optional<int> kind, bool wholeKindsOnly) const {
    std::map<int, std::vector<size_t>> byKind;
    const nlohmann::json& floors = facts_.record.contains("floors") ? facts_.record["floors"] : nlohmann::json::array();
    for (size_t i = 0; floors.is_array() && i < floors.size(); ++i) {
        const nlohmann::json& f = floors[i];
        if (!f.is_object() || !f.contains("type") || !f["type"].is_number_integer()) continue;
        const int k = f["type"].get<int>();
        if (k < 0 || k >= kPuzzleKinds || (kind && k != *kind)) continue;
        // The index into the full floors array is stored, not a position within the kind, because
        // Measure removes entries by that index.
        byKind[k].push_back(i);
    }
    std::vector<NeedSubject> out;
    for (const auto& [k, list] : byKind) {
        // Cannons at 2 and 5 give three subjects: floors[2], floors[5] and every cannon. A lone
        // cannon gives just floors[2], since the whole kind would be the same removal.
        if (!wholeKindsOnly)
            for (size_t i : list) out.push_back({k, {i}, "floors[" + std::to_string(i) + "]"});
        if (wholeKindsOnly || list.size() > 1) out.push_back({k, list, std::string("every ") + GimmickKindName(k)});
    }
    return out;
}

int GimmickNeed::ReferenceLines() const {
    try {
        const app::Replay r = app::LoadReplay(solutionsDir_ + "/" + StageFacts::FileName(facts_.stage));
        return std::clamp(static_cast<int>(StrokesOf(r).size()), 1, 3);
    } catch (const std::exception&) {
        return 1;
    }
}

double GimmickNeed::RateWith(int lines, size_t trials, uint64_t seed, TrialPool& pool) const {
    StageSolver solver(facts_, stagesDir_);
    SolveRequest req;
    req.lines = lines;
    req.trials = trials;
    req.seed = seed;
    // Only the clear rate is wanted, so refinement is off. These settings must match those in
    // Measure, or the two rates stop being comparable.
    req.refine = false;
    return solver.Solve(req, pool).clearRate();
}

NeedResult GimmickNeed::Measure(const NeedSubject& subject, int lines, size_t trials, uint64_t seed, double withRate,
                                TrialPool& pool) {
    NeedResult r;
    r.subject = subject;
    r.lines = lines;
    r.trials = trials;
    r.withRate = withRate;

    // The record without the subject, in a folder of its own: the game reads it as it would any.
    StageFacts stripped = facts_;
    const nlohmann::json floors = facts_.record.value("floors", nlohmann::json::array());
    nlohmann::json kept = nlohmann::json::array();
    // Copying the survivors keeps the subject's indices valid throughout; erasing in place would
    // shift the later ones.
    for (size_t i = 0; floors.is_array() && i < floors.size(); ++i)
        if (std::find(subject.floors.begin(), subject.floors.end(), i) == subject.floors.end()) kept.push_back(floors[i]);
    stripped.record["floors"] = kept;
    fs::create_directories(scratch_);
    stripped.path = scratch_ + "/" + StageFacts::FileName(facts_.stage);
    {
        // The inner scope closes the stream, so the buffered text reaches the file before the
        // solver opens it.
        std::ofstream out(stripped.path);
        out << stripped.record.dump(1);
        if (!out) throw std::runtime_error("cannot write " + stripped.path);
    }

    StageSolver solver(stripped, scratch_);
    SolveRequest req;
    req.lines = lines;
    req.trials = trials;
    req.seed = seed;
    req.refine = false;
    r.withoutRate = solver.Solve(req, pool).clearRate();

    try {
        const app::Replay solution = app::LoadReplay(solutionsDir_ + "/" + StageFacts::FileName(facts_.stage));
        StageAttempt attempt(facts_.stage, scratch_);
        r.replay = attempt.Run(solution, true);
        // Set last, so an exception from loading or from running the solution leaves it false and
        // the verdict rests on the search alone.
        r.replayRead = true;
    } catch (const std::exception&) {
        r.replayRead = false;
    }

    // The obstacle test comes first and wins even if the route also fails. With a baseline of 0.10
    // the rate without the subject must reach 0.25; with a baseline of 0 it must reach 0.05.
    if (FarMore(r.withoutRate, r.withRate)) {
        r.needed = true;
        r.why = "an obstacle: the stage is far easier without it";
    } else if (r.replayRead && !r.replay.clean() && r.withoutRate <= r.withRate) {
        r.needed = true;
        r.why = "a tool: the 3-star route fails without it";
    } else if (r.replayRead && !r.replay.clean()) {
        r.why = "the 3-star route needs it, but other routes clear more often without it";
    } else {
        r.why = r.replayRead ? "the 3-star route clears without it" : "no 3-star solution to replay";
    }
    fs::remove(stripped.path);
    return r;
}

}  // namespace lab
