// GCC 12 at -O3 warns wrongly about "literal" + std::to_string(...) (its bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Skips whatever is printed before the first brace. Output without a brace gives a null value, on
// which contains() is false; broken JSON after the brace still throws.
json Report(const std::string& out) {
    const size_t at = out.find('{');
    return at == std::string::npos ? json() : json::parse(out.substr(at));
}

// Gives each test an empty folder of its own. The test name and process id in its path keep tests
// running side by side apart, and SetUp clears what an aborted run with the same id may have left.
class ReliabilityRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("inkfuse-rel-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Owner rights are put back first, because a folder that cannot be written or entered cannot
    // be emptied. Both calls take an error code, so a failed cleanup does not throw.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    // Takes a single digit only: 2 gives stage002.json, but 10 would give stage0010.json.
    std::string Solution(int n) const {
        return std::string(INKFUSE_SOURCE_DIR) + "/assets/solutions/stage00" + std::to_string(n) + ".json";
    }
    fs::path dir_;
};

TEST_F(ReliabilityRunTest, ATerminationRequestEndsTheRunWithItsReport) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const std::string report = (dir_ / ("r" + std::to_string(sig) + ".json")).string();
        // The lock of the first round must be gone, or the wait below would end at once in the
        // second round, before the new process is ready.
        fs::remove_all(dir_ / "d");
        // Forked here instead of going through RunInkfuse, because the test needs the process id
        // to send the signal and to read the raw wait status.
        const pid_t child = fork();
        if (child == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // A day of game time, so that the signal and not the time limit ends the run.
            execl(INKFUSE_BIN, INKFUSE_BIN, "--headless", "--seconds", "86400", "--data-dir", (dir_ / "d").c_str(),
                  "--report", report.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit leaves without running the test program's own
            // exit handlers in the child.
            _exit(127);
        }
        // The data folder's lock is taken after the runner has set up its signal handling: once
        // it is there, the signal is the runner's to handle (a slow sanitizer start included).
        const fs::path lock = dir_ / "d" / ".lock";
        // Waits at most 2000 times 5 ms, about 10 s, and then goes on whether or not the lock has
        // appeared.
        for (int i = 0; i < 2000 && !fs::exists(lock); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(child, sig);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the runner";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Read only after waitpid, when the process has ended and can write nothing more to the
        // report.
        std::ifstream in(report);
        const json r = json::parse(in);
        EXPECT_EQ(r["interrupted"], sig == SIGTERM ? "SIGTERM" : "SIGINT");
        EXPECT_LT(r["gameTime"].get<double>(), 86400);
    }
}

TEST_F(ReliabilityRunTest, ReplaysOverTheLimitsAreRefusedWithExitTwo) {
    // The brackets of the last case are balanced, so it is valid JSON and only its depth can be
    // the reason to refuse it.
    const std::pair<const char*, std::string> cases[] = {
        {"seconds 1e300", R"({"seconds": 1e300})"},
        {"seconds 1e7", R"({"seconds": 1e7})"},
        {"input at 1e300", R"({"inputs": [{"t": 1e300, "key": "back"}]})"},
        {"drag of 1e300 s", R"({"inputs": [{"t": 0, "drag": {"from": {"x":0,"y":0}, "to": {"x":1,"y":1}, "duration": 1e300}}]})"},
        {"expect 70000 deep", "{\"expect\": " + std::string(70000, '[') + std::string(70000, ']') + "}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::ofstream(dir_ / "replay.json", std::ios::trunc) << text;
        const auto r = testing_support::RunInkfuse("--headless --data-dir '" + (dir_ / "d").string() + "' --replay '" +
                                                   (dir_ / "replay.json").string() + "'");
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("inkfuse: "), std::string::npos);
    }
}

// bodyHash sees only the last frame; stateHash the whole run: runs that end alike still differ,
// and the same run gives the same hash every time.
TEST_F(ReliabilityRunTest, TheStateHashCoversTheWholeRun) {
    // The data folder is removed after each run, so the second run of stage 2 starts without the
    // progress saved by the first. Otherwise the two could differ for a reason other than the
    // simulation.
    auto run = [&](int stage) {
        const auto r = testing_support::RunInkfuse("--headless --data-dir '" + (dir_ / ("d" + std::to_string(stage))).string() +
                                                   "' --stage " + std::to_string(stage) + " --replay '" + Solution(stage) +
                                                   "' --report -");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        fs::remove_all(dir_ / ("d" + std::to_string(stage)));
        return Report(r.out);
    };
    const json two = run(2), nine = run(9), twoAgain = run(2);
    ASSERT_TRUE(two.contains("stateHash"));
    EXPECT_EQ(two["stateHash"], twoAgain["stateHash"]);
    EXPECT_NE(two["stateHash"], nine["stateHash"]);
    EXPECT_TRUE(two.contains("bodyHash")) << "the old key stays";
}

// The clear cannot be written: the player is told, the failure is logged, and the run goes on.
TEST_F(ReliabilityRunTest, ASaveThatFailsIsShownAndLogged) {
    // Two ways to block the write: in the first the data folder itself cannot be created, in the
    // second the folder exists but its prefs.json cannot be opened as a file.
    const std::string cases[] = {"data dir is a file", "prefs.json is a folder"};
    for (const std::string& c : cases) {
        SCOPED_TRACE(c);
        const fs::path data = dir_ / "data";
        fs::remove_all(data);
        if (c == cases[0]) {
            std::ofstream(data) << "not a folder";
        } else {
            fs::create_directories(data / "prefs.json");
        }
        // Stage 1 clears at about 4.5 s; the report comes a second later, while the notice is up.
        const auto r = testing_support::RunInkfuse("--headless --data-dir '" + data.string() + "' --stage 1 --replay '" +
                                                   Solution(1) + "' --seconds 6 --report -");
        // A failed save is no reason for an error code: the run still ends with 0, and the stage
        // still counts as cleared in the report.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const json rep = Report(r.out);
        EXPECT_TRUE(rep["stage"]["cleared"].get<bool>());
        EXPECT_GT(rep["saving"]["failedWrites"].get<int>(), 0);
        EXPECT_EQ(rep["saving"]["notice"], "Progress not saved. Will try again.");
        EXPECT_NE(r.err.find("cannot save"), std::string::npos) << r.err;
        fs::remove_all(data);
    }
}

}  // namespace
