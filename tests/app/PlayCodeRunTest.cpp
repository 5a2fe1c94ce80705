/*
 * Runs the game as a separate process and checks that a stage handed over as a code can be played,
 * both from the command line and by typing it on the home screen. Each test first asks the program
 * for a code, strips the line end, then feeds the code to a second run and checks that run's JSON
 * report. The tests share no state: each names its own temp folder, with the process id in it.
 */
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

// A stage shared as a code plays like its numbered original but leaves the progress alone.
TEST(PlayCodeRunTest, SharedStageClearsWithItsSolutionAndSavesNothing) {
    const fs::path data = fs::temp_directory_path() / ("inkfuse-playcode-" + std::to_string(::getpid()));
    fs::remove_all(data);
    auto code = RunInkfuse("--share-code 1");
    ASSERT_EQ(code.exitCode, 0) << code.err;
    std::string c = code.out;
    while (!c.empty() && c.back() == '\n') c.pop_back();

    auto r = RunInkfuse("--headless --data-dir '" + data.string() + "' --play-code " + c + " --replay '" +
                        INKFUSE_SOURCE_DIR "/assets/solutions/stage001.json' --report -");
    // Checked before the parse, since substr with npos would throw and hide what the program wrote
    // to stderr.
    ASSERT_NE(r.out.find('{'), std::string::npos) << r.err;
    const auto j = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_TRUE(j["stage"]["cleared"].get<bool>());
    EXPECT_EQ(j["stage"]["stars"], 3);
    EXPECT_TRUE(j["progress"]["ClearStage"].is_null()) << j["progress"].dump();
    fs::remove_all(data);

    std::string tampered = c;
    // Changes one character in the middle and keeps the length. A middle Q becomes R and anything
    // else becomes Q, so the result is sure to differ from the real code.
    tampered[c.size() / 2] = tampered[c.size() / 2] == 'Q' ? 'R' : 'Q';
    auto bad = RunInkfuse("--headless --frames 1 --play-code " + tampered);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("damaged"), std::string::npos) << bad.err;
}

// With nothing on the clipboard "Play a code" opens a card to type the code in: typed in two
// pieces with stray spaces and a line break (dropped), a slip mended with backspace, then enter.
TEST(PlayCodeRunTest, ACodeTypedIntoTheCardPlaysTheSharedStage) {
    auto code = RunInkfuse("--share-code 2");
    ASSERT_EQ(code.exitCode, 0) << code.err;
    std::string c = code.out;
    while (!c.empty() && c.back() == '\n') c.pop_back();
    // The typing below cuts the code at 20, and substr past the end would throw. With more than 40
    // characters the second piece is over 20 long as well.
    ASSERT_GT(c.size(), 40u);
    const nlohmann::json inputs = {{{"t", 1.0}, {"press", "PlayCodeButton"}},
                                   {{"t", 1.5}, {"text", c.substr(0, 20)}},
                                   {{"t", 1.6}, {"text", "  " + c.substr(20) + "\n"}},
                                   {{"t", 1.7}, {"text", "x"}},
                                   {{"t", 1.8}, {"key", "backspace"}},
                                   {{"t", 2.0}, {"key", "enter"}}};
    const fs::path dir = fs::temp_directory_path() / ("inkfuse-typecode-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "replay.json") << nlohmann::json({{"seed", 7}, {"seconds", 4}, {"inputs", inputs}}).dump();
    const auto r = RunInkfuse("--headless --scene home --data-dir '" + (dir / "data").string() + "' --replay '" +
                              (dir / "replay.json").string() + "' --report -");
    fs::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(j["scene"], "main") << r.err;
    EXPECT_EQ(j["stage"]["number"], 0) << "a shared stage, outside the numbered ones";
    EXPECT_TRUE(j["progress"]["ClearStage"].is_null());
}

}  // namespace
