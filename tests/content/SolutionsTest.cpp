#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSolutions = fs::path(INKFUSE_SOURCE_DIR) / "assets" / "solutions";
const fs::path kStages = fs::path(INKFUSE_SOURCE_DIR) / "assets" / "Stage";

// Stage n's solutions: "stageNNN.json" (all three stars) and "stageNNN-fewer.json".
std::vector<fs::path> SolutionsOf(int n) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "stage%03d", n);
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kSolutions)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && e.path().extension() == ".json") out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

int StageCount() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(kStages))
        if (e.path().extension() == ".json") ++n;
    return n;
}

class SolutionsTest : public ::testing::TestWithParam<int> {};

TEST(SolutionsShipped, EveryStageHasAThreeStarSolution) {
    const int count = StageCount();
    ASSERT_GE(count, 9);
    for (int n = 1; n <= count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "stage%03d.json", n);
        EXPECT_TRUE(fs::exists(kSolutions / name)) << name;
    }
}

// Each solution, replayed headless through the play scene, must end as its "expect" says, and
// every stage must be cleared with three stars by its main solution.
TEST_P(SolutionsTest, ReplaysClearTheStageAsExpected) {
    const int n = GetParam();
    const auto files = SolutionsOf(n);
    ASSERT_FALSE(files.empty());
    const std::string data = (fs::temp_directory_path() / ("inkfuse-solution-" + std::to_string(n))).string();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file);
        const nlohmann::json replay = nlohmann::json::parse(in);
        const nlohmann::json& want = replay["expect"]["stage"];
        ASSERT_TRUE(want["cleared"].get<bool>());
        const bool main = file.filename().string().find('-') == std::string::npos;
        EXPECT_EQ(want["stars"].get<int>() == 3, main) << "the main solution earns 3 stars, the other fewer";

        const auto r = testing_support::RunInkfuse("--headless --stage " + std::to_string(n) + " --replay '" +
                                                   file.string() + "' --data-dir '" + data + "' --report -");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const auto report = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(report.is_object()) << r.out;
        EXPECT_TRUE(report["stage"]["cleared"].get<bool>());
        EXPECT_EQ(report["stage"]["stars"], want["stars"]);
    }
    fs::remove_all(data);
}

// One case per shipped stage record, so new stages are replayed as soon as they exist.
std::vector<int> StageNumbers() {
    std::vector<int> out;
    for (int n = 1; n <= StageCount(); ++n) out.push_back(n);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Stages, SolutionsTest, ::testing::ValuesIn(StageNumbers()));

}  // namespace
