#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

using testing_support::RunInkfuse;
namespace fs = std::filesystem;

struct HintRun {
    const char* name;
    bool wholeSolution;  // hint 3 taken in play before the solution is drawn
    int stars;           // stored by the clear
};

class HintRunTest : public ::testing::TestWithParam<HintRun> {};

// A player who fails stage 16 twice, takes hint 1 (free) and hint 2 (a video, granted at once in
// a development run) from the failed panel, maybe hint 3 from the button in play, then draws the
// 3-star solution. Following the whole solution keeps at most two stars.
TEST_P(HintRunTest, TheWholeSolutionCapsTheStarsTheFirstHintsDoNot) {
    const HintRun& c = GetParam();
    std::ifstream in(INKFUSE_SOURCE_DIR "/assets/solutions/stage016.json");
    const nlohmann::json solution = nlohmann::json::parse(in);

    // Each attempt is its own scene (the panel's hint reloads it) and fails with nothing drawn;
    // its panel is up 12 s in. The third attempt plays the solution at the solution's own times.
    nlohmann::json inputs = nlohmann::json::array();
    inputs.push_back({{"scene", 0}, {"t", 12.0}, {"press", "FailedHintButton"}});
    inputs.push_back({{"scene", 1}, {"t", 12.0}, {"press", "FailedHintButton"}});
    if (c.wholeSolution) inputs.push_back({{"scene", 2}, {"t", 0.3}, {"press", "HintButton"}});
    for (nlohmann::json step : solution["inputs"]) {
        step["scene"] = 2;
        inputs.push_back(step);
    }
    const nlohmann::json replay = {{"seed", solution["seed"]}, {"seconds", 45}, {"inputs", inputs}};

    const fs::path dir = fs::temp_directory_path() / ("inkfuse-hints-" + std::string(c.name) + "-" +
                                                      std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "replay.json") << replay.dump();
    const auto r = RunInkfuse("--headless --dev --stage 16 --data-dir '" + (dir / "data").string() + "' --replay '" +
                              (dir / "replay.json").string() + "' --report -");
    fs::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << r.out;
    const nlohmann::json& stage = report["stage"];
    EXPECT_TRUE(stage["cleared"].get<bool>()) << stage.dump();
    EXPECT_EQ(stage["hint"]["level"], c.wholeSolution ? 3 : 2);
    EXPECT_EQ(stage["hint"]["failures"], 0) << "a clear starts the count again";
    EXPECT_EQ(stage["litStars"], c.stars);
    EXPECT_EQ(stage["allStarButton"], false) << "no video buys back what the whole solution cost";
    const auto progress = nlohmann::json::parse(report["progress"]["ClearStage"].get<std::string>());
    EXPECT_EQ(progress["stars"][16], c.stars);
}

INSTANTIATE_TEST_SUITE_P(Stage16, HintRunTest,
                         ::testing::Values(HintRun{"first_line", false, 3}, HintRun{"whole_solution", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
