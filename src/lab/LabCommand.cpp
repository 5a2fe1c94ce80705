/*
 * Parses the lab's command line into one LabArgs, then runs the function for the chosen verb and
 * returns its exit code. Parse also settles the folders and the required options, so the verbs can
 * read the stage number without checking it again. Apart from the benchmark, the verbs create a
 * TrialPool and hand it to a solver, checker or similar helper. Text for people goes through Say
 * and data through WriteJson, which together keep standard output pure JSON when that is asked
 * for.
 */
#include "lab/LabCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/Replay.h"
#include "engine/AssetFolder.h"
#include "lab/GimmickNeed.h"
#include "lab/SolutionHardener.h"
#include "lab/SolutionJitter.h"
#include "lab/StageAttempt.h"
#include "lab/StageChecker.h"
#include "lab/StageFacts.h"
#include "lab/StageSolver.h"
#include "lab/StageTable.h"
#include "lab/TrialPool.h"

namespace lab {

namespace {

namespace fs = std::filesystem;

// The optional fields record whether an option was given, which lets each verb choose its own
// default: an absent --trials means 2000 for solve, 500 for needed, 200 for report, 100 for
// jitter, 40 for harden and 20 for bench.
struct LabArgs {
    std::string verb;
    std::string dir;  // positional: the stage folder
    std::string stagesDir;
    std::string solutionsDir;
    std::optional<int> stage;
    int lines = 1;
    // Kept beside lines because needed must tell an explicit 1 from the default 1: without the
    // option it takes the line count of the 3-star solution.
    std::optional<int> linesGiven;
    std::optional<int> kind;
    std::optional<size_t> trials;
    std::optional<size_t> jitterTrials, searchTrials;
    size_t robust = 0;
    int rounds = 40;
    uint64_t seed = 1;
    // Workers: every core up to four unless asked.
    int jobs = static_cast<int>(std::clamp(::sysconf(_SC_NPROCESSORS_ONLN), 1L, 4L));
    std::string json;
    std::string out;
    std::string replay;
    Jitter jitter;
    bool fast = false;
    bool refine = true;
    bool help = false;
};

// The whole string must be a number: "0.2x" stops before the terminator and fails, "1e999" sets
// errno, and isfinite turns away "inf" and "nan", which strtod accepts. The output is written even
// on failure, so callers must test the result first.
bool ParseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && errno == 0 && *end == '\0' && std::isfinite(out);
}

// Both bounds are inclusive. The errno test is needed because strtoll clamps an overflowing number
// to the limit of its type, which could otherwise pass as a value the user typed.
bool ParseWhole(const std::string& s, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && errno == 0 && *end == '\0' && out >= lo && out <= hi;
}

// Returns an empty string on success and the message for the user otherwise. Fields may already be
// filled in when an error is returned.
std::string Parse(const std::vector<std::string>& args, LabArgs& a) {
    size_t i = 0;
    if (args.empty()) return "lab needs a verb: check, solve, jitter, harden, needed, report or bench";
    if (args[0] == "--help" || args[0] == "-h") {
        a.help = true;
        return {};
    }
    a.verb = args[i++];
    if (a.verb != "check" && a.verb != "solve" && a.verb != "jitter" && a.verb != "report" && a.verb != "bench" &&
        a.verb != "harden" && a.verb != "needed")
        return "unknown lab verb " + a.verb;
    for (; i < args.size(); ++i) {
        const std::string& f = args[i];
        std::string v;
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it again as an option. The reference f stays bound to the option's own name, which
        // keeps the messages below right.
        auto value = [&]() {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        long long n;
        double d;
        if (f == "--help" || f == "-h") {
            a.help = true;
        } else if (f == "--fast") {
            a.fast = true;
        } else if (f == "--no-refine") {
            a.refine = false;
        } else if (f == "--stage") {
            if (!value() || !ParseWhole(v, 1, 99999, n)) return "--stage needs a stage number from 1 to 99999";
            a.stage = static_cast<int>(n);
        } else if (f == "--lines") {
            if (!value() || !ParseWhole(v, 1, 3, n)) return "--lines needs 1, 2 or 3";
            a.lines = static_cast<int>(n);
            a.linesGiven = a.lines;
        } else if (f == "--kind") {
            if (!value() || !ParseWhole(v, 0, 10, n)) return "--kind needs a gimmick kind from 0 to 10";
            a.kind = static_cast<int>(n);
        } else if (f == "--trials" || f == "--jitter-trials" || f == "--search-trials") {
            // The three trial options share one range, and the conditional expression yields the
            // field itself, so the assignment below lands in the chosen optional.
            if (!value() || !ParseWhole(v, 1, 10000000, n)) return f + " needs a whole number from 1 to 10000000";
            (f == "--trials" ? a.trials : f == "--jitter-trials" ? a.jitterTrials : a.searchTrials) = static_cast<size_t>(n);
        } else if (f == "--robust") {
            if (!value() || !ParseWhole(v, 1, 1000, n)) return "--robust needs a number of candidate clears from 1 to 1000";
            a.robust = static_cast<size_t>(n);
        } else if (f == "--rounds") {
            if (!value() || !ParseWhole(v, 1, 100000, n)) return "--rounds needs a whole number from 1 to 100000";
            a.rounds = static_cast<int>(n);
        } else if (f == "--seed") {
            if (!value() || !ParseWhole(v, 0, 4294967295LL, n)) return "--seed needs a whole number from 0 to 4294967295";
            a.seed = static_cast<uint64_t>(n);
        } else if (f == "--jobs") {
            if (!value() || !ParseWhole(v, 0, 256, n)) return "--jobs needs a number of workers from 0 (every core) to 256";
            // Zero asks for every online core. The lower bound of 1 covers sysconf returning -1
            // when the count is unavailable.
            a.jobs = n == 0 ? static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN))) : static_cast<int>(n);
        } else if (f == "--pos" || f == "--shift" || f == "--rotate" || f == "--time") {
            // The tests run left to right, so d is compared only once ParseNumber has filled it.
            // Rotation may go up to 180, the other three amounts up to 10.
            if (!value() || !ParseNumber(v, d) || d < 0 || d > (f == "--rotate" ? 180 : 10))
                return f + " needs an amount from 0 to " + (f == "--rotate" ? "180 degrees" : "10");
            (f == "--pos" ? a.jitter.pos : f == "--shift" ? a.jitter.shift : f == "--rotate" ? a.jitter.rotate : a.jitter.time) = d;
        } else if (f == "--stages-dir" || f == "--solutions" || f == "--json" || f == "--out" || f == "--replay") {
            if (!value() || v.empty()) return f + " needs a path";
            (f == "--stages-dir" ? a.stagesDir : f == "--solutions" ? a.solutionsDir : f == "--json" ? a.json
                                                                      : f == "--out" ? a.out : a.replay) = v;
        } else if (!f.empty() && f[0] != '-' && a.dir.empty()) {
            // Only the first bare word is taken as the folder; a second one falls through to the
            // unknown option error.
            a.dir = f;
        } else {
            return "unknown lab option " + f;
        }
    }
    // An explicit --stages-dir wins over the positional folder, and the shipped records are used
    // when neither is given. This must come before the solutions folder is derived from the
    // result.
    if (a.stagesDir.empty()) a.stagesDir = a.dir;
    // The game's own records: the lab runs from the build tree, whose assets are the sources'.
    if (a.stagesDir.empty()) a.stagesDir = engine::FindAssetFolder().found + "/Stage";
    // The solutions sit beside the stage folder: "assets/Stage" gives "assets/solutions".
    if (a.solutionsDir.empty()) a.solutionsDir = (fs::path(a.stagesDir).lexically_normal().parent_path() / "solutions").string();
    // These verbs dereference a.stage without a test of their own, so a new verb that works on a
    // single stage has to be added to this list.
    if ((a.verb == "solve" || a.verb == "jitter" || a.verb == "harden" || a.verb == "bench" || a.verb == "needed") &&
        !a.stage) return a.verb + " needs --stage N";
    if (a.verb == "jitter" && !a.jitter.any()) return "jitter needs --pos, --shift, --rotate or --time";
    return {};
}

// No target means no JSON was asked for and counts as success; "-" means standard output. For a
// file, the state of the stream after writing is the result.
bool WriteJson(const nlohmann::json& j, const std::string& target) {
    if (target.empty()) return true;
    if (target == "-") {
        std::cout << j.dump(2) << "\n";
        return true;
    }
    std::ofstream f(target);
    f << j.dump(2) << "\n";
    return static_cast<bool>(f);
}

// Human lines go to stdout, unless the JSON does.
std::ostream& Say(const LabArgs& a) { return a.json == "-" ? std::cerr : std::cout; }

// The replay a verb works on: the one named, else the stage's 3-star solution.
std::string ReplayPath(const LabArgs& a) {
    // The stage number is read only when no replay was named, so the caller must have one in that
    // case.
    return !a.replay.empty() ? a.replay : a.solutionsDir + "/" + StageFacts::FileName(*a.stage);
}

// On failure the reason is already printed, so a caller only has to return its exit code.
bool LoadOrSay(const std::string& path, app::Replay& replay) {
    try {
        replay = app::LoadReplay(path);
        return true;
    } catch (const std::exception& e) {
        std::cerr << "inkfuse lab: " << e.what() << "\n";
        return false;
    }
}

void Speed(const LabArgs& a, const TrialPool& pool) {
    // A pool that played nothing has no speed worth printing, as when needed finds no gimmick to
    // take out.
    if (pool.played() == 0) return;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%zu attempts in %.2f s: %.0f attempts/s (%d job%s)\n", pool.played(), pool.seconds(),
                  pool.seconds() > 0 ? static_cast<double>(pool.played()) / pool.seconds() : 0.0, pool.jobs(),
                  pool.jobs() == 1 ? "" : "s");
    Say(a) << buf;
}

// Takes a fraction, not a percentage: 0.125 prints as 12.5 %.
std::string Pct(double r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f %%", r * 100);
    return buf;
}

// Returns 0 for a folder without problems and 1 otherwise, so a script can rely on the exit code.
// The problems go to standard error and, with --json, into the data as well.
int Check(const LabArgs& a) {
    CheckOptions o;
    o.solutionsDir = a.solutionsDir;
    o.slow = !a.fast;
    o.seed = a.seed;
    if (a.jitterTrials) o.jitterTrials = *a.jitterTrials;
    if (a.searchTrials) o.searchTrials = *a.searchTrials;
    // Applied after the two specific options, so --trials overrides both --jitter-trials and
    // --search-trials.
    if (a.trials) o.jitterTrials = o.searchTrials = *a.trials;
    TrialPool pool(a.jobs);
    StageChecker checker(a.stagesDir, o, pool);
    const auto problems = checker.Run();
    for (const LabProblem& p : problems) std::cerr << p.Line() << "\n";
    nlohmann::json list = nlohmann::json::array();
    for (const LabProblem& p : problems) list.push_back({{"file", p.file}, {"field", p.field}, {"reason", p.reason}});
    WriteJson({{"dir", a.stagesDir}, {"ok", problems.empty()}, {"problems", list}, {"stages", checker.measurements()}}, a.json);
    Say(a) << a.stagesDir << ": " << checker.measurements().size() << " stages, " << problems.size() << " problem"
           << (problems.size() == 1 ? "" : "s") << (o.slow ? "" : " (fast rules only)") << "\n";
    Speed(a, pool);
    return problems.empty() ? 0 : 1;
}

// Finding no clear is still a result and returns 0; a missing stage returns 2 and an unwritable
// --out file returns 1.
int Solve(const LabArgs& a) {
    const auto facts = StageFacts::Read(a.stagesDir, *a.stage);
    if (!facts) {
        std::cerr << "inkfuse lab: no stage " << *a.stage << " in " << a.stagesDir << "\n";
        return 2;
    }
    TrialPool pool(a.jobs);
    StageSolver solver(*facts, a.stagesDir);
    SolveRequest req;
    req.lines = a.lines;
    req.trials = a.trials.value_or(2000);
    req.seed = a.seed;
    req.refine = a.refine;
    req.robustCandidates = a.robust;
    const SolveResult r = solver.Solve(req, pool);
    std::ostream& out = Say(a);
    out << "stage " << r.stage << ": " << r.trials << " random trials of " << r.lines << " line" << (r.lines > 1 ? "s" : "")
        << ", seed " << a.seed << "\n"
        << "clear rate " << Pct(r.clearRate()) << " (" << r.clears << "); 3 stars " << Pct(r.starRate(3)) << ", 2 stars "
        << Pct(r.starRate(2)) << ", 1 star " << Pct(r.starRate(1)) << ", 0 stars " << Pct(r.starRate(0)) << "\n"
        << "not cleared: " << r.endings.Failures(r.trials) << "\n";
    // The cheapest clear is absent when nothing cleared, and --out is then left unwritten.
    if (r.cheapest) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "cheapest clear: %.2f ink, %d stars", r.cheapest->inkUsed, r.cheapest->stars);
        out << buf << " (after " << r.refineAttempts << " refinement attempts)\n" << r.cheapestReplay.dump() << "\n";
        if (!a.out.empty() && !WriteJson(r.cheapestReplay, a.out)) {
            std::cerr << "inkfuse lab: cannot write " << a.out << "\n";
            return 1;
        }
    } else {
        out << "no clear found\n";
    }
    if (r.robust) {
        char buf[128];
        // There cannot be more candidates than clears, so the smaller number is printed: --robust
        // 50 with 12 clears reports 12.
        std::snprintf(buf, sizeof buf, "most robust of %zu clears: %.2f ink, %d stars, clears %.0f %% at endpoints ±0.2 and rotation ±5°",
                      std::min(a.robust, r.clears), r.robust->inkUsed, r.robust->stars, r.robustRate * 100);
        out << buf << "\n" << r.robustReplay.dump() << "\n";
    }
    Speed(a, pool);
    WriteJson(r.Json(), a.json);
    return 0;
}

// Measures how often the replay still clears when its strokes are disturbed by the given amounts.
// Parse has already made sure that at least one amount is above zero.
int JitterVerb(const LabArgs& a) {
    const std::string path = ReplayPath(a);
    app::Replay replay;
    if (!LoadOrSay(path, replay)) return 2;
    TrialPool pool(a.jobs);
    SolutionJitter jit(*a.stage, a.stagesDir);
    const JitterResult r = jit.Measure(replay, a.jitter, a.trials.value_or(100), a.seed, pool);
    Say(a) << "stage " << *a.stage << ", " << path << ", " << a.jitter.Describe() << ": clears " << Pct(r.rate()) << " of "
           << r.trials << " trials (3 stars " << r.byStars[3] << ", 2 stars " << r.byStars[2] << ", 1 star " << r.byStars[1]
           << ", 0 stars " << r.byStars[0] << ")\n"
           << "not cleared: " << r.endings.Failures(r.trials) << "\n";
    Speed(a, pool);
    nlohmann::json j = r.Json();
    // The measurement does not carry its inputs, so the stage, replay path and amounts are added
    // to make the JSON readable on its own.
    j["stage"] = *a.stage;
    j["replay"] = path;
    j["jitter"] = {{"pos", a.jitter.pos}, {"shift", a.jitter.shift}, {"rotate", a.jitter.rotate}, {"time", a.jitter.time}};
    WriteJson(j, a.json);
    return 0;
}

// Looks for a variant of the replay that survives small disturbances more often, and prints the
// rate before and after.
int Harden(const LabArgs& a) {
    const std::string path = ReplayPath(a);
    app::Replay replay;
    if (!LoadOrSay(path, replay)) return 2;
    TrialPool pool(a.jobs);
    SolutionHardener hardener(*a.stage, a.stagesDir);
    HardenRequest req;
    req.rounds = a.rounds;
    req.trials = a.trials.value_or(40);
    req.seed = a.seed;
    HardenResult r = hardener.Harden(replay, req, pool);
    // Hardening needs a route that already clears the stage, so a failing start is an error and
    // nothing is written.
    if (!r.clears) {
        std::cerr << "inkfuse lab: " << path << " does not clear stage " << *a.stage << "\n";
        return 1;
    }
    // The expectation of the input replay is carried over to the result; it must be set before the
    // replay is printed and saved below.
    r.replay.expect = replay.expect;
    char buf[200];
    std::snprintf(buf, sizeof buf, "stage %d: clears %.0f %% -> %.0f %% at endpoints ±0.2 and rotation ±5° (%zu trials), %d stars, %.2f ink, %zu candidates\n",
                  *a.stage, r.startRate * 100, r.rate * 100, req.trials, r.stars, r.ink, r.candidates);
    Say(a) << buf << ReplayJson(r.replay).dump() << "\n";
    if (!a.out.empty()) {
        std::ofstream f(a.out);
        f << ReplayJson(r.replay).dump(1) << "\n";
        if (!f) {
            std::cerr << "inkfuse lab: cannot write " << a.out << "\n";
            return 1;
        }
    }
    Speed(a, pool);
    WriteJson(r.Json(), a.json);
    return 0;
}

// Takes each gimmick out in turn and prints whether the stage needs it. The verdict does not
// affect the exit code, which is 0 even when nothing is needed.
int Needed(const LabArgs& a) {
    const auto facts = StageFacts::Read(a.stagesDir, *a.stage);
    if (!facts) {
        std::cerr << "inkfuse lab: no stage " << *a.stage << " in " << a.stagesDir << "\n";
        return 2;
    }
    TrialPool pool(a.jobs);
    GimmickNeed need(*facts, a.stagesDir, a.solutionsDir);
    // The argument of value_or is evaluated even when --lines was given, so ReferenceLines runs
    // either way; it falls back to 1 when the solution cannot be loaded.
    const int lines = a.linesGiven.value_or(need.ReferenceLines());
    const size_t trials = a.trials.value_or(500);
    const auto subjects = need.Subjects(a.kind, false);
    std::ostream& out = Say(a);
    nlohmann::json list = nlohmann::json::array();
    if (subjects.empty()) {
        out << "stage " << *a.stage << ": no gimmick" << (a.kind ? std::string(" of kind ") + std::to_string(*a.kind) : "")
            << " to take out\n";
    } else {
        // Measured once and shared by all the subjects, since the untouched record does not change
        // between them. With no subjects this search is skipped, and the JSON still gets an empty
        // list.
        const double with = need.RateWith(lines, trials, a.seed, pool);
        out << "stage " << *a.stage << ": " << trials << " random trials of " << lines << " line" << (lines > 1 ? "s" : "")
            << ", seed " << a.seed << "; as it is, clears " << Pct(with) << "\n";
        for (const NeedSubject& s : subjects) {
            const NeedResult r = need.Measure(s, lines, trials, a.seed, with, pool);
            out << "  without " << s.label << " (" << GimmickKindName(s.kind) << "): clears " << Pct(r.withoutRate)
                << "; the 3-star solution "
                << (!r.replayRead ? std::string("is missing")
                                  : r.replay.clean() ? "clears with " + std::to_string(r.replay.stars) + " stars"
                                                     : std::string("fails (") + EndingName(r.replay.ending) + ")")
                << ": " << (r.needed ? "needed, " : "not needed: ") << r.why << "\n";
            list.push_back(r.Json());
        }
    }
    Speed(a, pool);
    WriteJson({{"stage", *a.stage}, {"lines", lines}, {"trials", trials}, {"seed", a.seed}, {"gimmicks", list}}, a.json);
    return 0;
}

int Report(const LabArgs& a) {
    TrialPool pool(a.jobs);
    StageTable table(a.stagesDir, a.solutionsDir, a.trials.value_or(200), a.seed, pool);
    const nlohmann::json rows = table.Measure();
    const std::string md = table.Markdown(rows);
    const std::string target = a.out.empty() ? "docs/stages.md" : a.out;
    // With "-" no file is written, because the table is printed below in any case; with --json -
    // as well, that print goes to standard error.
    if (target != "-") {
        std::error_code ec;
        // An error while creating the folder is ignored here because opening the file then fails
        // and is reported below.
        if (fs::path(target).has_parent_path()) fs::create_directories(fs::path(target).parent_path(), ec);
        std::ofstream f(target);
        f << md;
        if (!f) {
            std::cerr << "inkfuse lab: cannot write " << target << "\n";
            return 1;
        }
    }
    Say(a) << md;
    Speed(a, pool);
    WriteJson(rows, a.json);
    return 0;
}

// In-process attempts against whole runner processes, on the same replay.
int Bench(const LabArgs& a, const std::string& self) {
    // The replay is loaded once up front, so an unreadable one ends the benchmark before any
    // timing starts. Both halves run one attempt after another, without a pool, to compare like
    // with like.
    const std::string path = ReplayPath(a);
    app::Replay replay;
    if (!LoadOrSay(path, replay)) return 2;
    const size_t n = a.trials.value_or(20);
    // One attempt object serves all the runs, so its construction stays outside the measured time.
    StageAttempt attempt(*a.stage, a.stagesDir);
    auto t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < n; ++i) attempt.Run(replay, false);
    const double inProcess = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // The child processes share this data folder, named after the parent's process id, and it is
    // removed after the clock has been read.
    const std::string data = (fs::temp_directory_path() / ("inkfuse-lab-bench-" + std::to_string(::getpid()))).string();
    t0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < n; ++i) {
        const pid_t pid = ::fork();
        // The child does nothing but start the runner. If that fails it must leave through _exit,
        // which skips the exit handlers and the buffered output it inherited from the parent.
        if (pid == 0) {
            const std::string stage = std::to_string(*a.stage);
            ::execl(self.c_str(), self.c_str(), "--headless", "--stage", stage.c_str(), "--stages-dir", a.stagesDir.c_str(),
                    "--replay", path.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        // Code 127 marks a runner that could not be started. Other exit codes count as a finished
        // run, since only the time matters here.
        if (pid < 0 || ::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) == 127) {
            std::cerr << "inkfuse lab: cannot start " << self << "\n";
            return 1;
        }
    }
    const double processes = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::error_code ec;
    fs::remove_all(data, ec);
    char buf[256];
    // The ratio of the rates reduces to the ratio of the times: 20 replays in 0.5 s against 10 s
    // give 40 and 2 attempts/s, so 20.0x.
    std::snprintf(buf, sizeof buf,
                  "stage %d, %zu full replays: in-process reset %.1f attempts/s, process start %.1f attempts/s: %.1fx\n",
                  *a.stage, n, n / inProcess, n / processes, processes / inProcess);
    Say(a) << buf;
    WriteJson({{"stage", *a.stage}, {"attempts", n}, {"inProcessPerSecond", n / inProcess}, {"processPerSecond", n / processes},
               {"ratio", processes / inProcess}},
              a.json);
    return 0;
}

// Linux exposes the running binary as this link, so the benchmark starts the same program it is
// part of; the plain name is used if the link cannot be read.
std::string SelfPath() {
    std::error_code ec;
    const fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("inkfuse") : p.string();
}

}  // namespace

const char* LabUsage() {
    return "usage: inkfuse lab check [DIR] [--fast] [--jitter-trials K] [--search-trials K] [--trials K]\n"
           "       inkfuse lab solve --stage N [--lines 1|2|3] [--trials K] [--no-refine] [--robust C] [--out FILE]\n"
           "       inkfuse lab jitter --stage N [--replay FILE] [--pos P] [--shift S] [--rotate D] [--time T] [--trials K]\n"
           "       inkfuse lab harden --stage N [--replay FILE] [--rounds R] [--trials K] [--out FILE]\n"
           "       inkfuse lab needed --stage N [--kind K] [--lines 1|2|3] [--trials K]\n"
           "       inkfuse lab report [DIR] [--trials K] [--out FILE|-]\n"
           "       inkfuse lab bench --stage N [--replay FILE] [--trials K]\n"
           "  every verb: [--stages-dir DIR] [--solutions DIR] [--seed S] [--jobs N (0 = every core; default up to 4)]\n"
           "              [--json FILE|-]\n"
           "  DIR defaults to the shipped assets/Stage, the solutions to DIR/../solutions.\n";
}

// Exit codes: 2 for bad arguments or a stage or replay that cannot be read at the start, 1 for
// problems found or a failure during the work, 0 otherwise.
int RunLab(const std::vector<std::string>& args) {
    LabArgs a;
    const std::string error = Parse(args, a);
    if (!error.empty()) {
        std::cerr << "inkfuse lab: " << error << " (see inkfuse lab --help)\n";
        return 2;
    }
    if (a.help) {
        std::cout << LabUsage();
        return 0;
    }
    try {
        if (a.verb == "check") return Check(a);
        if (a.verb == "solve") return Solve(a);
        if (a.verb == "jitter") return JitterVerb(a);
        if (a.verb == "report") return Report(a);
        if (a.verb == "harden") return Harden(a);
        if (a.verb == "needed") return Needed(a);
        // Parse lets through only the seven known verbs, so bench is what remains. A verb added to
        // Parse but not to this chain would run the benchmark.
        return Bench(a, SelfPath());
    } catch (const std::exception& e) {
        // The verbs let exceptions from the lab and the file system pass up to here, where they
        // become one line on standard error and exit code 1.
        std::cerr << "inkfuse lab: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace lab
