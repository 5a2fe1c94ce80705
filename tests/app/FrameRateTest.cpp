#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/StageFiles.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSolutions = fs::path(INKFUSE_SOURCE_DIR) / "assets" / "solutions";


class FrameRateTest : public ::testing::TestWithParam<std::string> {};

// A display's refresh rate, steady or uneven, must not change how a stage ends: the same
// inputs clear it with the same stars at every rate.
TEST_P(FrameRateTest, EveryDisplayRateGivesTheSameResult) {
    const std::string name = GetParam();
    const int n = std::stoi(name.substr(5, 3));
    std::ifstream in(kSolutions / name);
    const nlohmann::json want = nlohmann::json::parse(in)["expect"]["stage"];
    const std::string data = (fs::temp_directory_path() / ("inkfuse-rates-" + name + "-" + std::to_string(::getpid()))).string();
    const std::string base = "--headless --stage " + std::to_string(n) + " --replay '" + (kSolutions / name).string() +
                             "' --data-dir '" + data + "' --report - ";
    std::vector<std::string> runs;
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer build runs ten times slower: the extremes and one uneven run keep it bounded.
    for (int hz : {30, 240}) runs.push_back("--hz " + std::to_string(hz));
    runs.push_back("--hz 144 --frame-jitter 0.3 --seed 3");
#else
    for (int hz : {30, 60, 90, 120, 144, 240}) runs.push_back("--hz " + std::to_string(hz));
    // Uneven frames around 60 Hz and 144 Hz; the seed picks the spread.
    for (const char* j : {"--frame-jitter 0.2 --seed 1", "--frame-jitter 0.2 --seed 2", "--hz 144 --frame-jitter 0.3 --seed 3"})
        runs.push_back(j);
#endif
    for (const std::string& how : runs) {
        const auto r = testing_support::RunInkfuse(base + how);
        const auto report = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(report.is_object()) << how << ": " << r.err;
        EXPECT_EQ(r.exitCode, 0) << how << ": " << r.err;
        EXPECT_EQ(report["stage"]["cleared"], want["cleared"]) << how;
        EXPECT_EQ(report["stage"]["stars"], want["stars"]) << how;
    }
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Shipped, FrameRateTest, ::testing::ValuesIn(testing_support::SolutionFilesIn(kSolutions)),
                         testing_support::SolutionTestName);

}  // namespace
