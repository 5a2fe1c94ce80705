/*
 * Checks the program's command line from outside: each test starts the built game as its own
 * process, then looks at the exit code, stderr and the JSON report. Across the tests, 0 stands for
 * a run that went as asked, 1 for a replay that did not go as expected and 2 for a request that
 * was refused. Runs within one test that use Base() share a data folder, so settings stored there
 * reach the next run; the fixture gives each test a fresh one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

using testing_support::RunInkfuse;
namespace fs = std::filesystem;

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("inkfuse-runner-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Ends in a space so that arguments can be appended directly. A test that must not run
    // headless has to build its own arguments.
    std::string Base() const { return "--headless --data-dir '" + (dir_ / "data").string() + "' "; }
    // The temporary stream is closed at the end of its statement, so the text is in the file
    // before the returned path is handed to a run.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p.string();
    }
    fs::path dir_;
};

TEST_F(RunnerTest, HeadlessRunPrintsTheReport) {
    auto r = RunInkfuse(Base() + "--frames 120 --report -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["frames"], 120);
    // Headless frames have a fixed length of 1/60 s, so 120 of them make 2 seconds however fast
    // the machine is.
    EXPECT_NEAR(j["gameTime"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(j["timeScale"], 1.0);
    EXPECT_EQ(j["scene"], "home") << "boot hands over to home";
    EXPECT_GT(j["objects"].get<int>(), 0);
}

TEST_F(RunnerTest, BadRequestsExitWithCode2AndOneLine) {
    for (const std::string args : {"--frobnicate", "--frames zero", "--scene nowhere --frames 1",
                                   "--replay '/nonexistent/replay.json'"}) {
        auto r = RunInkfuse(Base() + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        // Exactly one line end: a silent refusal fails here just as a long usage text would.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    }
}

// A window on a video driver that shows nothing would run unseen and unbounded.
TEST_F(RunnerTest, AWindowWithoutADisplayStopsWithOneLine) {
    // Base() is not used here because it would pass --headless, and the missing display would not
    // matter.
    auto r = RunInkfuse("--data-dir '" + (dir_ / "data").string() + "' --frames 5");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "inkfuse: no display: use --headless, or set DISPLAY\n");
}

// A wide screenshot shows the game in a centred portrait column.
TEST_F(RunnerTest, AWideRunReportsItsCentredScreen) {
    auto r = RunInkfuse(Base() + "--size 1280x720 --frames 3 --report -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto v = nlohmann::json::parse(r.out)["view"];
    EXPECT_EQ(v["window"], nlohmann::json({1280, 720}));
    // The column is 9:16 at full height: 720 * 9 / 16 = 405 wide. The rest is split evenly, (1280
    // - 405) / 2 = 437.5, and the half pixel is dropped.
    EXPECT_EQ(v["screen"], nlohmann::json({{"x", 437}, {"y", 0}, {"w", 405}, {"h", 720}}));
}

TEST_F(RunnerTest, SameSceneSeedAndInputGiveTheSameBodiesInTwoProcesses) {
    const std::string args = Base() + "--scene sandbox --frames 240 --report - --seed ";
    auto a = RunInkfuse(args + "7");
    auto b = RunInkfuse(args + "7");
    auto c = RunInkfuse(args + "8");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_EQ(c.exitCode, 0) << c.err;
    // Equal hashes for seed 7 alone would prove little, as a constant would pass too. The run with
    // seed 8 rules that out.
    const auto ha = nlohmann::json::parse(a.out)["bodyHash"];
    EXPECT_EQ(ha, nlohmann::json::parse(b.out)["bodyHash"]);
    EXPECT_NE(ha, nlohmann::json::parse(c.out)["bodyHash"]) << "the hash must depend on the simulation";
}

TEST_F(RunnerTest, ReplayExpectationsDecideTheExitCode) {
    // One second is 60 frames, so both expectations hold and the run ends with 0.
    const std::string good = Write("good.json", R"({"seconds": 1, "expect": {"scene": "home", "frames": 60}})");
    // Wrong in two ways, a button that does not exist and a scene that is never reached. Both must
    // be named in stderr, so the first problem found may not hide the other.
    const std::string bad = Write("bad.json", R"({"seconds": 1, "inputs": [{"t": 0.5, "press": "NoSuchButton"}],
        "expect": {"scene": "main"}})");
    auto ok = RunInkfuse(Base() + "--replay '" + good + "'");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    auto fail = RunInkfuse(Base() + "--replay '" + bad + "'");
    EXPECT_EQ(fail.exitCode, 1);
    EXPECT_NE(fail.err.find("scene: expected \"main\", got \"home\""), std::string::npos) << fail.err;
    EXPECT_NE(fail.err.find("NoSuchButton"), std::string::npos) << fail.err;
}

// An input whose scene is already gone is an error, not a press into another scene (the whole
// game's run shows inputs waiting for theirs).
TEST_F(RunnerTest, AnInputOfAGoneSceneIsAnError) {
    // Scene 0 is the boot scene; the home screen replaces it at once.
    const std::string late = Write("late.json", R"({"seconds": 2, "inputs": [{"scene": 0, "t": 1.0, "press": "LevelSelectButton"}]})");
    // The replay itself is well formed, so the mistake shows only while it runs and gives 1. The
    // negative scene further down is refused as a bad request and gives 2.
    auto gone = RunInkfuse(Base() + "--replay '" + late + "'");
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_NE(gone.err.find("scene 0 ended before its input"), std::string::npos) << gone.err;
    const std::string bad = Write("bad.json", R"({"inputs": [{"scene": -1, "t": 1.0, "key": "back"}]})");
    EXPECT_EQ(RunInkfuse(Base() + "--replay '" + bad + "'").exitCode, 2);
}

TEST_F(RunnerTest, StageReplaysShowAClearOrAFailure) {
    const std::string data = std::string(INKFUSE_SOURCE_DIR) + "/tests/data";
    for (const char* run : {"--stage 1 --replay '%s/replays/stage001-clear.json'",
                            "--stage 2 --replay '%s/replays/stage002-fail.json'"}) {
        std::string args(run);
        // The %s is a plain marker, not a printf format: its two characters are replaced by the
        // data path. Only the first one is replaced, so each entry may hold just one.
        args.replace(args.find("%s"), 2, data);
        auto r = RunInkfuse(Base() + "--stages-dir '" + data + "/Stage' " + args + " --report -");
        // Losing a stage is not an error of the run: the failure replay has to end with 0 as well.
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.err << r.out;
    }
}

// The bomb hits the street and the sliding bin then sweeps it up during the slow motion: the
// stage stays failed and nothing is saved (the replay's "expect" says so).
TEST_F(RunnerTest, ABinSweepingUpTheDeadBombDoesNotClear) {
    const std::string data = std::string(INKFUSE_SOURCE_DIR) + "/tests/data";
    auto r = RunInkfuse(Base() + "--stages-dir '" + data + "/late-bin/Stage' --stage 1 --replay '" + data +
                        "/replays/late-bin-fail.json' --report -");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_EQ(j["stage"]["liveBombs"], 0) << "the bin did take the bomb";
    std::vector<std::string> results;
    // Gathers the item_id of each event that has one, in order, and passes over the others.
    // Comparing the whole list with a single "False" also catches a clear logged after the
    // failure, which would add a second entry.
    for (const auto& e : j["analytics"])
        if (e.contains("params") && e["params"].contains("item_id")) results.push_back(e["params"]["item_id"]);
    EXPECT_EQ(results, std::vector<std::string>{"False"}) << "only the failure is logged";
}

// With sound and vibration switched off in an earlier run, nothing sounds and nothing vibrates,
// from the first frame on, in the home screen and in a stage where a bomb breaks a line and
// then explodes on the street.
TEST_F(RunnerTest, StoredSoundAndVibrationOffHoldFromTheFirstFrame) {
    const std::string data = std::string(INKFUSE_SOURCE_DIR) + "/tests/data";
    const std::string stage = "--stages-dir '" + data + "/Stage' --stage 2 ";
    const std::string breakRun = stage + "--replay '" + data + "/replays/stage002-break.json' --report -";
    auto run = [&](const std::string& args) {
        auto r = RunInkfuse(Base() + args);
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.err;
        return nlohmann::json::parse(r.out, nullptr, false);
    };

    // The same replay with default settings comes first. It shows that this run does vibrate, so
    // the empty list later on is due to the stored settings and not to a replay in which nothing
    // happens.
    const auto on = run(breakRun);
    EXPECT_EQ(on["masterVolume"], 1.0);
    EXPECT_EQ(on["vibrations"], nlohmann::json::parse(R"([30, "standard"])")) << "the break and the explosion";

    // Clears what the first run stored, then writes the settings as an earlier run would have left
    // them: volume as a float, vibration as an integer, both 0.
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "prefs.json") << R"({"BgmVolume":{"f":0},"BgmVibration":{"i":0}})";
    // One frame each, in the home screen and in the stage, so settings applied a frame late would
    // be caught.
    for (const std::string& first : std::vector<std::string>{"--frames 1 --report -", stage + "--frames 1 --report -"}) {
        const auto j = run(first);
        EXPECT_EQ(j["masterVolume"], 0.0) << first;
    }
    const auto off = run(breakRun);
    EXPECT_EQ(off["masterVolume"], 0.0);
    EXPECT_EQ(off["vibrations"], nlohmann::json::array());
    // The loop below would pass on an empty list. Sounds are still played and listed when switched
    // off, but with a master volume of 0.
    ASSERT_FALSE(off["mixer"]["played"].empty());
    for (const auto& e : off["mixer"]["played"]) EXPECT_EQ(e["master"], 0.0) << e.dump();
}

TEST_F(RunnerTest, ScreenshotIsAPng) {
    const fs::path png = dir_ / "shot.png";
    // 30 frames last half a second, so the picture asked for at 0.25 s falls inside the run.
    auto r = RunInkfuse(Base() + "--frames 30 --screenshot '" + png.string() + "' --at 0.25");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream f(png, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    // A PNG file starts with one non-text byte followed by these three letters, hence the offset
    // of 1. The buffer starts zeroed, so a file that could not be read does not match.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(fs::file_size(png), 1000u) << "a drawn frame, not an empty image";
}

}  // namespace
