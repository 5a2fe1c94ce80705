#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/StageFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kPerLevel = 9;
const std::string kSource = INKFUSE_SOURCE_DIR;

std::string Num(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}


int LevelOf(int stage) { return (stage - 1) / kPerLevel + 1; }

// A player's whole game as one replay: from the home screen into the first stage, each stage
// played with its 3-star solution and left by "next" on the clear panel. Where a number is
// missing, "next" lands on the home screen's level page and the player picks the next stage
// there. Every input counts its time from the scene it belongs to, so the interstitials between
// stages may take as long as they take.
struct Session {
    json replay;
    int lastPage = 1;  // the page "next" after the last stage must show
};

Session WholeGame(const fs::path& stages, const fs::path& solutions) {
    const std::vector<int> numbers = testing_support::StageNumbersIn(stages);
    const int lastLevel = std::max(1, LevelOf(numbers.empty() ? 1 : numbers.back()));
    json inputs = json::array();
    double seconds = 10;
    int scene = 1;  // 0 is the boot scene, 1 the home screen
    int page = 1;
    auto pickOnHome = [&](int stage) {
        double t = 0.5;
        for (; page < LevelOf(stage); ++page, t += 0.3) inputs.push_back({{"scene", scene}, {"t", t}, {"press", "NextButton"}});
        for (; page > LevelOf(stage); --page, t += 0.3) inputs.push_back({{"scene", scene}, {"t", t}, {"press", "PrevButton"}});
        inputs.push_back({{"scene", scene}, {"t", t + 0.3}, {"press", "StageButton" + std::to_string(stage)}});
        ++scene;
        seconds += t + 2;
    };
    int previous = 0;
    for (int n : numbers) {
        if (previous == 0) {
            inputs.push_back({{"scene", scene}, {"t", 0.3}, {"press", "LevelSelectButton"}});
            pickOnHome(n);
        } else if (n != previous + 1) {
            // "next" found no record: the home screen opened on that number's page.
            page = std::clamp(LevelOf(previous + 1), 1, lastLevel);
            pickOnHome(n);
        }
        json solution = json::parse(std::ifstream(solutions / ("stage" + Num(n) + ".json")));
        EXPECT_TRUE(solution.contains("seconds")) << "stage " << n << "'s solution says how long it plays";
        for (json in : solution["inputs"]) {
            in["scene"] = scene;
            inputs.push_back(in);
        }
        const double played = solution.value("seconds", 20.0);
        inputs.push_back({{"scene", scene}, {"t", played}, {"press", "NextButton"}});
        ++scene;
        seconds += played + 6;  // an interstitial may come between two stages
        previous = n;
    }
    return {{{"seed", 7}, {"seconds", seconds}, {"inputs", inputs}}, std::clamp(LevelOf(previous + 1), 1, lastLevel)};
}

// Plays the session over a fresh data folder and checks that every stage was cleared with 3
// stars and that "next" after the last one shows an existing page of the home screen.
void PlayWholeGame(const fs::path& stages, const fs::path& solutions, const std::string& tag) {
    const fs::path dir = fs::temp_directory_path() / ("inkfuse-wholegame-run-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Session session = WholeGame(stages, solutions);
    std::ofstream(dir / "session.json") << session.replay.dump();
    const auto r = testing_support::RunInkfuse("--headless --data-dir '" + (dir / "data").string() + "' --stages-dir '" +
                                               stages.string() + "' --replay '" + (dir / "session.json").string() +
                                               "' --report -");
    fs::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << "every press finds its button and every input its scene:\n" << r.err;
    const json report = json::parse(r.out.substr(r.out.find('{')));
    const json progress = json::parse(report["progress"]["ClearStage"].get<std::string>());
    const auto cleared = progress["clearStageNos"].get<std::vector<int>>();
    const auto stars = progress["stars"].get<std::vector<int>>();
    for (int n : testing_support::StageNumbersIn(stages)) {
        EXPECT_NE(std::find(cleared.begin(), cleared.end(), n), cleared.end()) << "stage " << n << " was not cleared";
        EXPECT_TRUE(static_cast<size_t>(n) < stars.size() && stars[static_cast<size_t>(n)] == 3) << "stage " << n;
    }
    EXPECT_EQ(report["scene"], "home");
    EXPECT_EQ(report["home"]["panels"]["levelSelect"], true);
    EXPECT_EQ(report["home"]["level"], session.lastPage) << "\"next\" after the last stage opens an existing page";
    EXPECT_EQ(report["home"]["locked"], false);
}

// Every shipped stage in order, across every level boundary: with all 3 stars each level opens.
TEST(WholeGameRunTest, EveryShippedStageByNextFromTheHomeScreen) {
    PlayWholeGame(kSource + "/assets/Stage", kSource + "/assets/solutions", "shipped");
}

// Missing numbers are skipped through the home screen (each gap short enough for the stage after
// it to be open), and a last record that ends a full page (stage 9) leaves "next" on that page,
// not on one past the end.
TEST(WholeGameRunTest, GapsGoThroughTheHomeScreenAndTheLastFullPageStays) {
    const fs::path root = fs::temp_directory_path() / ("inkfuse-wholegame-gaps-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Stage");
    fs::create_directories(root / "solutions");
    for (int n : {1, 2, 4, 7, 9}) {
        fs::copy_file(kSource + "/assets/Stage/stage" + Num(n) + ".json", root / "Stage" / ("stage" + Num(n) + ".json"));
        fs::copy_file(kSource + "/assets/solutions/stage" + Num(n) + ".json", root / "solutions" / ("stage" + Num(n) + ".json"));
    }
    EXPECT_EQ(WholeGame(root / "Stage", root / "solutions").lastPage, 1);
    PlayWholeGame(root / "Stage", root / "solutions", "gaps");
    fs::remove_all(root);
}

}  // namespace
