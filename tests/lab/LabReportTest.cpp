/*
 * Checks how the lab judges whether a stage needs its gimmicks, and how it sums stage results into
 * a Markdown report. The first test compares play with and without a gimmick on a shipped stage
 * and on a temporary copy of stage 1 with one extra block. The second feeds hand-made rows to the
 * table, so its expected figures can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "lab/GimmickNeed.h"
#include "lab/StageFacts.h"
#include "lab/StageTable.h"
#include "lab/TrialPool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kStages = std::string(INKFUSE_SOURCE_DIR) + "/assets/Stage";
const std::string kSolutions = std::string(INKFUSE_SOURCE_DIR) + "/assets/solutions";

// A gimmick the route rides is needed; one in a corner that nothing touches is not, and taking
// it out leaves the search where it was.
TEST(GimmickNeedTest, TheRouteNeedsItsToolButNotADecoration) {
    const auto cannons = lab::StageFacts::Read(kStages, 9);
    ASSERT_TRUE(cannons);
    lab::TrialPool pool(2);
    lab::GimmickNeed need(*cannons, kStages, kSolutions);
    // The first argument can limit the search to one kind, and nullopt leaves it open. With true,
    // pieces of a kind form one subject; with false, each piece is also a subject by itself.
    const auto kinds = need.Subjects(std::nullopt, true);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].kind, 8);
    EXPECT_EQ(kinds[0].floors.size(), 2u) << "both cannons go together";
    EXPECT_EQ(need.Subjects(std::nullopt, false).size(), 3u) << "each cannon alone, then both";
    // Measure is given the rate with the gimmick in place, so RateWith must run under the same
    // three numbers or the two rates could not be compared.
    const lab::NeedResult tool = need.Measure(kinds[0], 1, 60, 1, need.RateWith(1, 60, 1, pool), pool);
    // Checked first, because a replay that was never read would say nothing about the cannons.
    ASSERT_TRUE(tool.replayRead);
    EXPECT_FALSE(tool.replay.clean()) << "the 3-star route is a cannon shot";
    EXPECT_TRUE(tool.needed) << tool.why;

    // The process id keeps test processes running side by side out of each other's folder;
    // remove_all clears what an earlier run with the same id left.
    const fs::path root = fs::temp_directory_path() / ("inkfuse-lab-need-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Stage");
    json record = json::parse(std::ifstream(kStages + "/stage001.json"));
    record["floors"].push_back({{"type", 9}, {"pos", {{"x", 4.2}, {"y", 5.4}}}, {"rotateZ", 0}, {"moveSpeedX", 0},
                                {"moveSpeedY", 0}, {"moveX", 0}, {"moveY", 0}, {"size", {{"x", 0.5}, {"y", 0.5}, {"z", 1}}}});
    // The unnamed stream closes at the end of this statement, so the record is fully on disk
    // before Read opens it.
    std::ofstream(root / "Stage" / "stage001.json") << record.dump();
    const auto corner = lab::StageFacts::Read((root / "Stage").string(), 1);
    ASSERT_TRUE(corner);
    lab::GimmickNeed decoration(*corner, (root / "Stage").string(), kSolutions);
    const auto blocks = decoration.Subjects(9, false);
    // A single piece yields one subject, not one for the piece and another for its group.
    ASSERT_EQ(blocks.size(), 1u) << "the tutorial hint is no puzzle gimmick";
    const double with = decoration.RateWith(2, 60, 1, pool);
    const lab::NeedResult idle = decoration.Measure(blocks[0], 2, 60, 1, with, pool);
    fs::remove_all(root);
    EXPECT_TRUE(idle.replay.clean());
    EXPECT_EQ(idle.replay.stars, 3);
    EXPECT_NEAR(idle.withoutRate, with, 0.05);
    EXPECT_FALSE(idle.needed) << idle.why;
}

// The report's sums: each level against the stars of the levels before it, per kind of play,
// and which stages use and need each gimmick kind.
TEST(StageTableTest, StarsPerLevelAgainstTheUnlockTableAndGimmickCoverage) {
    json rows = json::array();
    for (int n = 1; n <= 10; ++n) {
        json r = {{"stage", n}, {"teaches", ""}, {"budget", 100}, {"thresholds", {30, 45, 60}}, {"mainStars", 3},
                  {"fewerStars", 2}, {"gimmicks", json::array()}};
        // Both stages get the same rates but opposite needed flags, so the report has to take the
        // verdict from the row and cannot derive it from the rates.
        if (n == 4 || n == 7)
            r["gimmicks"].push_back({{"kind", 4}, {"withRate", 0.1}, {"withoutRate", 0.0}, {"needed", n == 7},
                                     {"solutionWithout", {{"cleared", n == 4}, {"stars", 3}, {"ending", "street"}}}});
        rows.push_back(r);
    }
    lab::TrialPool pool(1);
    const std::string md = lab::StageTable(kStages, kSolutions, 10, 1, pool).Markdown(rows);
    // Level 2 needs 20 stars from level 1: 27 at 3 stars each, 18 at 2, 22.5 halfway.
    EXPECT_NE(md.find("| 2 | 1 | 20 | 3 (30) | 2 (20) | 2.5 (25) | yes (27 of 20) | **no** (18 of 20) | yes (22.5 of 20) |"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("| 4 spring | 4, 7 | 7 | 4: 10.0 % / 0.0 %, clears (3 stars); 7: 10.0 % / 0.0 %, fails (street), **needed** |"),
              std::string::npos)
        << md;
    // A kind that appears in no row still gets its line, with dashes.
    EXPECT_NE(md.find("| 8 cannon | – | – | – |"), std::string::npos) << md;
}

}  // namespace
