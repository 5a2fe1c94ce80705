/*
 * Checks the shipped stages against the shipped replays by running the game headless and reading
 * the JSON report it prints to standard output. One test looks for a main solution file for each
 * stage number, and a parameterised suite then replays the listed solution files and compares the
 * report with the file's own "expect" block. A second suite runs the stages with no replay and
 * expects failure. Runs write to a temporary data directory that is deleted before the results are
 * judged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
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
const fs::path kStages = fs::path(INKFUSE_SOURCE_DIR) / "assets" / "Stage";

// Counts .json files without reading their names, while the callers walk 1 to the count. Stage
// numbers therefore have to run without gaps: with stages 1, 2 and 4 the count is 3, so stage 4
// would go untested.
int StageCount() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(kStages))
        if (e.path().extension() == ".json") ++n;
    return n;
}

// "stageNNN.json" clears stage NNN with all three stars, "stageNNN-fewer.json" with fewer.
TEST(SolutionsShipped, EveryStageHasAThreeStarSolution) {
    const int count = StageCount();
    ASSERT_GE(count, 9);
    for (int n = 1; n <= count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "stage%03d.json", n);
        EXPECT_TRUE(fs::exists(kSolutions / name)) << name;
    }
}

class SolutionsTest : public ::testing::TestWithParam<std::string> {};

// Replayed headless through the play scene, a solution must clear its stage with the stars
// its "expect" names; the runner's exit code says whether every expected field matched.
TEST_P(SolutionsTest, ReplayClearsItsStage) {
    const std::string name = GetParam();
    // Characters 5 to 7 hold the padded number: "stage012-fewer.json" gives "012", which stoi
    // reads in base ten as 12.
    const int n = std::stoi(name.substr(5, 3));
    std::ifstream in(kSolutions / name);
    const nlohmann::json replay = nlohmann::json::parse(in);
    const nlohmann::json& want = replay["expect"]["stage"];
    ASSERT_TRUE(want["cleared"].get<bool>());
    EXPECT_EQ(want["number"], n);
    const bool main = name.find('-') == std::string::npos;
    EXPECT_EQ(want["stars"].get<int>() == 3, main) << "the main solution earns 3 stars, the other fewer";

    // The file name and process id keep test processes running at the same time out of each
    // other's data.
    const std::string data = (fs::temp_directory_path() / ("inkfuse-solution-" + name + "-" + std::to_string(::getpid()))).string();
    const auto r = testing_support::RunInkfuse("--headless --stage " + std::to_string(n) + " --replay '" +
                                               (kSolutions / name).string() + "' --data-dir '" + data + "' --report -");
    fs::remove_all(data);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // With exceptions turned off, bad output parses to a discarded value, so the next check fails
    // and prints the raw text.
    const auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_TRUE(report["stage"]["cleared"].get<bool>());
    EXPECT_FALSE(report["stage"]["failed"].get<bool>()) << "a clear that comes after a failure is no clear";
    EXPECT_EQ(report["stage"]["stars"], want["stars"]);
}

// The bombs need the player: with nothing drawn, every stage fails.
class UndrawnStageTest : public ::testing::TestWithParam<int> {};

TEST_P(UndrawnStageTest, FailsWithoutALine) {
    const int n = GetParam();
    const std::string data = (fs::temp_directory_path() / ("inkfuse-undrawn-" + std::to_string(n) + "-" + std::to_string(::getpid()))).string();
    const auto r = testing_support::RunInkfuse("--headless --stage " + std::to_string(n) + " --seconds 22 --data-dir '" +
                                               data + "' --report -");
    fs::remove_all(data);
    const auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_TRUE(report["stage"]["failed"].get<bool>());
    EXPECT_FALSE(report["stage"]["cleared"].get<bool>());
}

std::vector<int> StageNumbers() {
    std::vector<int> out;
    for (int n = 1; n <= StageCount(); ++n) out.push_back(n);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, UndrawnStageTest, ::testing::ValuesIn(StageNumbers()));

INSTANTIATE_TEST_SUITE_P(Shipped, SolutionsTest, ::testing::ValuesIn(testing_support::SolutionFilesIn(kSolutions)),
                         testing_support::SolutionTestName);

}  // namespace
