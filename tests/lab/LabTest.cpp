/*
 * Tests the lab tools from the inside out: one stage attempt, the random solver, the jitter and
 * hardening of solutions, the record checker and finally the command line. Results are held
 * against the real runner, started as a separate process, or against values that follow from a
 * small input. Tests that need altered records write them to temporary folders named by process
 * id, so the shipped stages and solutions are only read. The worker pool is passed in by the
 * caller, which lets the solver test vary the number of jobs alone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Replay.h"
#include "lab/SolutionHardener.h"
#include "lab/SolutionJitter.h"
#include "lab/StageAttempt.h"
#include "lab/StageChecker.h"
#include "lab/StageFacts.h"
#include "lab/StageSolver.h"
#include "lab/TrialPool.h"
#include "support/RunProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kStages = std::string(INKFUSE_SOURCE_DIR) + "/assets/Stage";
const std::string kSolutions = std::string(INKFUSE_SOURCE_DIR) + "/assets/solutions";

std::string Solution(int n, bool fewer = false) {
    // The first eight characters drop the extension: stage004.json becomes stage004, then
    // stage004-fewer.json when fewer is set.
    return kSolutions + "/" + lab::StageFacts::FileName(n).substr(0, 8) + (fewer ? "-fewer" : "") + ".json";
}

// A lab attempt is the runner's run: the same inputs end in the same state, to the bit.
TEST(StageAttemptTest, AgreesWithTheRunnerAndResetsCompletely) {
    for (int n : {1, 8}) {
        const std::string path = Solution(n);
        const std::string data = (fs::temp_directory_path() / ("inkfuse-lab-agree-" + std::to_string(::getpid()))).string();
        // The runner gets a data folder of its own, so no saved progress from elsewhere can affect
        // the run. The quotes keep paths with spaces in one piece, and the report goes to standard
        // output, where r.out picks it up.
        const auto r = testing_support::RunInkfuse("--headless --stage " + std::to_string(n) + " --replay '" + path +
                                                   "' --data-dir '" + data + "' --report -");
        // Removed before the assertion, which would leave the test at once and the folder behind.
        fs::remove_all(data);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const json runner = json::parse(r.out);

        // Built before the other stage is played, so anything that run changes in shared state
        // would reach this attempt and alter its hash.
        lab::StageAttempt attempt(n, kStages);
        const app::Replay replay = app::LoadReplay(path);
        // Another stage played first must leave nothing behind.
        lab::StageAttempt other(3, kStages);
        other.Run(app::LoadReplay(Solution(3)), false);
        // The second round reuses the same attempt object, so equal hashes also prove that Run
        // starts over from a full reset.
        for (int round = 0; round < 2; ++round) {
            const lab::AttemptResult a = attempt.Run(replay, false);
            EXPECT_EQ(std::string(a.bodyHash), runner["bodyHash"].get<std::string>()) << "stage " << n << " round " << round;
            EXPECT_EQ(a.frames, runner["frames"].get<long>());
            EXPECT_EQ(a.cleared, runner["stage"]["cleared"].get<bool>());
            EXPECT_EQ(a.failed, runner["stage"]["failed"].get<bool>());
            EXPECT_EQ(a.stars, runner["stage"]["stars"].get<int>());
            EXPECT_FLOAT_EQ(a.inkUsed, runner["stage"]["inkUsed"].get<float>());
        }
        // Stopping at the decision keeps the outcome.
        const lab::AttemptResult early = attempt.Run(replay, true);
        EXPECT_TRUE(early.clean());
        EXPECT_EQ(early.stars, runner["stage"]["stars"].get<int>());
        // The early stop must really save frames. The body hash is not compared here because the
        // two runs end at different moments.
        EXPECT_LT(early.frames, runner["frames"].get<long>());
        EXPECT_EQ(early.ending, lab::Ending::CLEARED);
    }
    // With nothing drawn the bomb meets the street.
    app::Replay none = app::LoadReplay(Solution(1));
    // Only the drawn lines go; the rest of the loaded replay stays as it was.
    none.inputs.clear();
    EXPECT_EQ(lab::StageAttempt(1, kStages).Run(none, true).ending, lab::Ending::STREET);
    // A time bomb whose fuse is shorter than its flight goes off on the fuse.
    const fs::path dir = fs::temp_directory_path() / ("inkfuse-lab-fuse-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    json record = json::parse(std::ifstream(kStages + "/stage005.json"));
    record["windows"][0]["bombs"][0]["limitForTimeBomb"] = 1;
    // Stage 5's record is stored under stage 1's name because the attempt below asks this folder
    // for stage 1. The replay is still stage 5's own, so only the shortened fuse differs from the
    // shipped setup.
    std::ofstream(dir / "stage001.json") << record.dump();
    ASSERT_EQ(record["windows"][0]["bombs"][0]["obj"], 2) << "stage 5 throws a time bomb";
    const lab::AttemptResult fused = lab::StageAttempt(1, dir.string()).Run(app::LoadReplay(Solution(5)), true);
    fs::remove_all(dir);
    EXPECT_EQ(fused.ending, lab::Ending::FUSE);
}

// Workers each play a share of the trials; the merged answer does not depend on how many.
TEST(StageSolverTest, SameAnswerForAnyNumberOfJobs) {
    const auto facts = lab::StageFacts::Read(kStages, 1);
    ASSERT_TRUE(facts);
    lab::StageSolver solver(*facts, kStages);
    lab::SolveRequest req;
    req.trials = 60;
    req.seed = 5;
    json answers[2];
    for (int k = 0; k < 2; ++k) {
        // One worker, then three, with the same request and seed. An answer that depended on which
        // worker finished first would differ between the two.
        lab::TrialPool pool(k == 0 ? 1 : 3);
        answers[k] = solver.Solve(req, pool).Json();
    }
    // The whole JSON is compared, so it must not hold anything that varies from run to run, such
    // as elapsed time or the number of workers.
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_GT(answers[0]["clears"].get<int>(), 0) << "stage 1 is easy enough for a few random lines";
    // The cheapest clear's replay, played by the runner, clears with the stars it claims.
    const std::string file = (fs::temp_directory_path() / ("inkfuse-lab-cheapest-" + std::to_string(::getpid()) + ".json")).string();
    std::ofstream(file) << answers[0]["cheapest"]["replay"].dump();
    // The exit code alone decides here. The data folder takes the replay's name plus .d, so both
    // can be removed by name afterwards.
    const auto r = testing_support::RunInkfuse("--headless --stage 1 --replay '" + file + "' --data-dir '" + file + ".d' --report -");
    fs::remove(file);
    fs::remove_all(file + ".d");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(SolutionJitterTest, TurnsAboutTheMidpointAndShiftsWithinBounds) {
    app::Replay base;
    app::ReplayInput in;
    // A line of length 2 centred on the origin: its ends add up to zero, and any turn about the
    // midpoint keeps both that sum and the length.
    in.from = {-1, 0};
    in.to = {1, 0};
    in.t = 2;
    base.inputs.push_back(in);
    // Only the last argument changes, giving twenty variants of one base under the same seed. The
    // bounds have to hold for each of them.
    for (size_t i = 0; i < 20; ++i) {
        const auto turned = lab::SolutionJitter::Perturb(base, {0, 0, 5, 0}, 3, i).inputs[0];
        EXPECT_NEAR((turned.from + turned.to).x, 0, 1e-5);
        EXPECT_NEAR((turned.from + turned.to).y, 0, 1e-5);
        EXPECT_NEAR(std::hypot(turned.to.x - turned.from.x, turned.to.y - turned.from.y), 2, 1e-5);
        // Measured from start to end, so swapped ends would read as about 180 degrees and fail.
        // The small extra allows for float error.
        EXPECT_LE(std::abs(std::atan2(turned.to.y - turned.from.y, turned.to.x - turned.from.x)), 5 * M_PI / 180 + 1e-6);
        const auto moved = lab::SolutionJitter::Perturb(base, {0.2, 0.1, 0, 0.3}, 3, i).inputs[0];
        // The bound of 0.3 is the first two amounts together, 0.2 + 0.1. The turn is 0 here, so it
        // adds nothing to the ends.
        EXPECT_LE(std::abs(moved.from.x + 1), 0.3f + 1e-5f);
        EXPECT_LE(std::abs(moved.to.y), 0.3f + 1e-5f);
        // The start time has its own limit, the fourth amount: 2 may become anything from 1.7 to
        // 2.3.
        EXPECT_LE(std::abs(moved.t - 2), 0.3 + 1e-9);
    }
}

// Hardening keeps what the solution earns and never makes it more fragile; a replay that does
// not clear is left alone.
TEST(SolutionHardenerTest, KeepsTheStarsAndRaisesTheRate) {
    lab::TrialPool pool(2);
    lab::SolutionHardener hardener(4, kStages);
    lab::HardenRequest req;
    req.rounds = 4;
    req.trials = 12;
    const app::Replay start = app::LoadReplay(Solution(4));
    const lab::HardenResult r = hardener.Harden(start, req, pool);
    ASSERT_TRUE(r.clears);
    // Equal is allowed, since a round may find nothing sturdier than the start.
    EXPECT_GE(r.rate, r.startRate);
    EXPECT_EQ(r.stars, 3);
    // The returned replay is played again in a fresh attempt, so the stars are confirmed by play
    // and not only by the hardener's own report.
    lab::StageAttempt attempt(4, kStages);
    const lab::AttemptResult again = attempt.Run(r.replay, false);
    EXPECT_TRUE(again.clean());
    EXPECT_EQ(again.stars, 3);

    app::Replay none = start;
    none.inputs.clear();
    EXPECT_FALSE(hardener.Harden(none, req, pool).clears);
}

// The checker refuses each bad record, naming the file and the field.
class BadRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("inkfuse-lab-bad-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Stage");
        fs::create_directories(root_ / "solutions");
        std::ifstream in(kStages + "/stage001.json");
        good_ = json::parse(in);
        // The solutions come along because a stage without its 3-star solution is itself reported,
        // which would spoil the passing case.
        for (const char* s : {"stage001.json", "stage001-fewer.json"}) fs::copy_file(kSolutions + "/" + s, root_ / "solutions" / s);
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "Stage" / name) << text; }
    std::vector<lab::LabProblem> Check() {
        lab::CheckOptions o;
        o.solutionsDir = (root_ / "solutions").string();
        // Turns the slow rules off. Stored solutions are still played, as the last test of this
        // fixture relies on.
        o.slow = false;
        lab::TrialPool pool(1);
        return lab::StageChecker((root_ / "Stage").string(), o, pool).Run();
    }
    fs::path root_;
    json good_;
};

TEST_F(BadRecordTest, TheShippedRecordPasses) {
    // A whole number from 1 up is accepted; the table in the next test has 1.5 and 0 refused.
    good_["ideas"] = 1;  // an optional count the game ignores
    Write("stage001.json", good_.dump());
    const auto problems = Check();
    // Each problem becomes a failure of its own, so the output says what was found and not just
    // how many.
    for (const auto& p : problems) ADD_FAILURE() << p.Line();
}

TEST_F(BadRecordTest, EachFaultIsNamedByFileAndField) {
    // One fault per case. The field must match exactly, while the reason only has to contain the
    // given text, so messages can be reworded around it.
    struct Case {
        const char* field;
        const char* reason;  // a part of it
        std::function<void(json&)> spoil;
    };
    // For threshold pairs the index names the later entry: {45, 30, 60} is reported at [1] because
    // 30 does not rise above 45. Equal values, as in {30, 30, 60}, have a reason of their own and
    // are not reported under the same words.
    const Case cases[] = {
        {"limitLength", "above 0", [](json& r) { r["limitLength"] = 0; }},
        {"limitLength", "finite number", [](json& r) { r["limitLength"] = "100"; }},
        {"evaluLength[1]", "distinct", [](json& r) { r["evaluLength"] = {30, 30, 60}; }},
        {"evaluLength[2]", "below the budget", [](json& r) { r["evaluLength"] = {30, 45, 100}; }},
        {"evaluLength[1]", "rise", [](json& r) { r["evaluLength"] = {45, 30, 60}; }},
        {"evaluLength", "three", [](json& r) { r["evaluLength"] = {30, 45}; }},
        {"goal", "missing", [](json& r) { r.erase("goal"); }},
        {"goal.frequency", "above 0", [](json& r) { r["goal"]["isMove"] = true; r["goal"]["limitLeftX"] = -1; r["goal"]["limitRightX"] = 1; }},
        {"limitLenght", "unknown field", [](json& r) { r["limitLenght"] = 100; }},
        {"ideas", "whole number", [](json& r) { r["ideas"] = 1.5; }},
        {"ideas", "whole number", [](json& r) { r["ideas"] = 0; }},
        {"windows[0].mode", "0 (PERIOD) or 1 (LIST)", [](json& r) { r["windows"][0]["mode"] = 7; }},
        {"windows[0].bombs[0].obj", "kind", [](json& r) { r["windows"][0]["bombs"][0]["obj"] = 9; }},
        {"windows", "no scheduled bomb", [](json& r) { r["windows"][0]["bombs"][0]["obj"] = 3; }},
        {"windows[0].bombs[1].time", "one throw takes", [](json& r) {
             json second = r["windows"][0]["bombs"][0];
             // The copy is due half a second after the first bomb, which is less than one throw
             // takes, and the later bomb is the one named.
             second["time"] = r["windows"][0]["bombs"][0]["time"].get<double>() + 0.5;
             r["windows"][0]["bombs"].push_back(second);
         }},
        {"windows[0].frequency", "one throw takes", [](json& r) {
             // The copy is made before the first window changes, so windows[1] keeps the original
             // schedule while windows[0] becomes the periodic one with too short an interval.
             r["windows"].push_back(r["windows"][0]);
             r["windows"][0]["mode"] = 0;
             r["windows"][0]["frequency"] = 0.5;
         }},
        {"goal.pos", "outside the playfield", [](json& r) { r["goal"]["pos"]["x"] = 6.0; }},
        {"citizens[0].pos", "under the HUD", [](json& r) { r["citizens"][0]["pos"]["y"] = 7.0; }},
        {"windows[0].pos", "outside the playfield", [](json& r) { r["windows"][0]["pos"]["y"] = -8.0; }},
        {"floors[0].objParams", "needs 3 parameters", [](json& r) {
             // The floor is complete apart from objParams, which holds two values where this type
             // needs three.
             r["floors"] = json::array({{{"type", 5}, {"pos", {{"x", 0}, {"y", 0}}}, {"rotateZ", 0}, {"moveSpeedX", 0},
                                         {"moveSpeedY", 0}, {"moveX", 0}, {"moveY", 0}, {"size", {{"x", 1}, {"y", 1}, {"z", 1}}},
                                         {"objParams", {10, 1}}}});
         }},
        {"evaluLength[0]", "room for another line", [](json& r) { r["evaluLength"] = {40, 50, 60}; }},
    };
    for (const Case& c : cases) {
        // Starts from the good record every time, so faults do not pile up from case to case.
        // Write replaces the previous file.
        json record = good_;
        c.spoil(record);
        Write("stage001.json", record.dump());
        bool named = false;
        std::string all;
        for (const auto& p : Check()) {
            all += p.Line() + "\n";
            // One match is enough. A single fault may break several rules, so further problems are
            // tolerated and only gathered for the failure message.
            named = named || (p.file.ends_with("stage001.json") && p.field == c.field &&
                              p.reason.find(c.reason) != std::string::npos);
        }
        EXPECT_TRUE(named) << c.field << " / " << c.reason << ", got:\n" << all;
    }
}

TEST_F(BadRecordTest, NumbersRunFromOneWithoutGapsAndSolutionsMustHold) {
    // Three names, three faults: 001 and 003 leave a gap at 002, stage4.json lacks the zeros, and
    // stage 3 has no solution in the copied folder.
    Write("stage001.json", good_.dump());
    Write("stage003.json", good_.dump());
    Write("stage4.json", good_.dump());
    auto has = [](const std::vector<lab::LabProblem>& ps, const std::string& file, const std::string& reason) {
        for (const auto& p : ps)
            if (p.file.ends_with(file) && p.reason.find(reason) != std::string::npos) return true;
        return false;
    };
    auto problems = Check();
    // The gap is reported under the name of the file that is absent, not under one of its
    // neighbours.
    EXPECT_TRUE(has(problems, "stage002.json", "no gap"));
    EXPECT_TRUE(has(problems, "stage4.json", "not a stage record name"));
    EXPECT_TRUE(has(problems, "solutions/stage003.json", "no usable 3-star solution"));

    // A solution that draws nothing fails; one claiming 3 stars that earns fewer is caught.
    fs::remove(root_ / "Stage" / "stage003.json");
    fs::remove(root_ / "Stage" / "stage4.json");
    std::ofstream(root_ / "solutions" / "stage001.json") << R"({"seconds": 12, "inputs": []})";
    json fewer = json::parse(std::ifstream(kSolutions + "/stage001-fewer.json"));
    // Only the claim is raised; the lines stay the same, so the replay still earns what it did
    // before.
    fewer["expect"]["stage"]["stars"] = 3;
    std::ofstream(root_ / "solutions" / "stage001-fewer.json") << fewer.dump();
    problems = Check();
    EXPECT_TRUE(has(problems, "solutions/stage001.json", "solution fails the stage"));
    EXPECT_TRUE(has(problems, "solutions/stage001-fewer.json", "stage.stars: expected 3"));
}

}  // namespace

namespace {

// The command line: shipped stages pass the fast rules; a bad folder fails naming file and field.
TEST(LabCommandTest, CheckExitCodesAndLines) {
    // No folder is given, so the command falls back to its default stages.
    auto r = testing_support::RunInkfuse("lab check --fast --jobs 1");
    EXPECT_EQ(r.exitCode, 0) << r.err;

    const fs::path dir = fs::temp_directory_path() / ("inkfuse-lab-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Stage");
    json record = json::parse(std::ifstream(kStages + "/stage001.json"));
    record["evaluLength"] = {30, 30, 60};
    std::ofstream(dir / "Stage" / "stage001.json") << record.dump();
    // JSON goes to standard output and the readable problem lines to standard error, so each can
    // be checked without the other mixed in.
    r = testing_support::RunInkfuse("lab check '" + (dir / "Stage").string() + "' --fast --json -");
    fs::remove_all(dir);
    // 1 means the check ran and found problems. Wrong usage has its own code, 2, tested at the
    // end.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("stage001.json: evaluLength[1]: thresholds must be distinct"), std::string::npos) << r.err;
    // With exceptions off, unreadable text yields a discarded value instead of a throw. The next
    // line then fails with the raw output as its message.
    const json out = json::parse(r.out, nullptr, false);
    ASSERT_TRUE(out.is_object()) << r.out;
    EXPECT_FALSE(out["ok"].get<bool>());

    EXPECT_EQ(testing_support::RunInkfuse("lab --help").exitCode, 0);
    // An unknown subcommand and a missing required option both count as wrong usage, while asking
    // for help is a success.
    EXPECT_EQ(testing_support::RunInkfuse("lab fly").exitCode, 2);
    EXPECT_EQ(testing_support::RunInkfuse("lab solve --lines 2").exitCode, 2) << "solve needs a stage";
}

}  // namespace
