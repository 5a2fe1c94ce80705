#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json Report(const std::string& out) { return nlohmann::json::parse(out.substr(out.find('{'))); }

// A player's session, from boot to quitting, and the next start of the app.
TEST(HomeRunTest, ClearFromTheHomeScreenGoOnQuitAndFindTheStageClearedNextTime) {
    const fs::path dir = fs::temp_directory_path() / ("inkfuse-homerun-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string base = "--headless --data-dir '" + (dir / "data").string() + "' --stages-dir '" +
                             std::string(INKFUSE_SOURCE_DIR) + "/tests/data/Stage' --report - ";
    // Stage 1 clears by itself with 3 stars; 3 > 0 opens stage 2; back goes home, back again quits.
    std::ofstream(dir / "session.json") << R"({"seconds": 40, "inputs": [
        {"t": 0.5, "press": "LevelSelectButton"}, {"t": 1.0, "press": "StageButton1"},
        {"t": 14.0, "press": "NextButton"}, {"t": 15.0, "key": "back"}, {"t": 16.0, "key": "back"}],
        "expect": {"scene": "home"}})";
    auto first = testing_support::RunInkfuse(base + "--replay '" + (dir / "session.json").string() + "'");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto a = Report(first.out);
    // Quitting at 15 would mean the next stage had sent the player home instead of into stage 2.
    EXPECT_GT(a["gameTime"].get<double>(), 15.5) << "the first back key leaves stage 2 for home";
    EXPECT_LT(a["gameTime"].get<double>(), 16.5) << "the back key on the home screen quits";
    EXPECT_EQ(a["progress"]["ClearStage"], R"({"clearStageNos":[1],"stars":[0,3,0,0,0]})");

    std::ofstream(dir / "open.json") << R"({"inputs": [{"t": 0.3, "press": "LevelSelectButton"}]})";
    auto second = testing_support::RunInkfuse(base + "--frames 60 --replay '" + (dir / "open.json").string() + "'");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto b = Report(second.out);
    EXPECT_EQ(b["home"]["panels"]["levelSelect"], true);
    EXPECT_EQ(b["home"]["buttons"][0], (nlohmann::json{{"stage", 1}, {"look", "cleared"}, {"stars", 3}}));
    EXPECT_EQ(b["home"]["buttons"][3]["look"], "open") << "stage 4 is within 3 of the highest cleared";
    EXPECT_EQ(b["home"]["stars"]["total"], "3");
    fs::remove_all(dir);
}

}  // namespace
