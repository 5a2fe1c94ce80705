/*
 * Tests the program's two text inputs and the check at the end of a run. ParseCommandLine returns
 * options together with an error string, which is empty on success, while ParseReplay throws on
 * bad input. CompareExpect returns one line of text per difference between the expected values and
 * a report, so an empty list means a match.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Replay.h"

namespace {

using app::ParseCommandLine;

TEST(CommandLine, ReadsEveryFlag) {
    // Some flags depend on each other: --at is given together with --screenshot here, and is
    // refused on its own further down.
    auto r = ParseCommandLine({"--headless", "--scene", "home", "--stage", "12", "--stages-dir", "/tmp/s",
                               "--replay", "r.json", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/d",
                               "--report", "-", "--screenshot", "a.png", "--at", "2.5", "--dev"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "home");
    EXPECT_EQ(o.stage, 12);
    EXPECT_EQ(o.stagesDir, "/tmp/s");
    EXPECT_EQ(o.replayFile, "r.json");
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.reportFile, "-");
    EXPECT_EQ(o.screenshotFile, "a.png");
    EXPECT_DOUBLE_EQ(*o.screenshotAt, 2.5);
    EXPECT_TRUE(o.dev);
}

TEST(CommandLine, ReadsTheAdsSdkOverrides) {
    auto r = ParseCommandLine({"--ad-latency", "0", "--ad-fill", "0.25"});
    ASSERT_EQ(r.error, "");
    // Zero is a real setting and not the same as leaving the flag out, so the override is optional
    // and has no value when the flag is absent.
    EXPECT_DOUBLE_EQ(*r.options.adLatency, 0);
    EXPECT_DOUBLE_EQ(*r.options.adFill, 0.25);
    EXPECT_FALSE(ParseCommandLine({}).options.adFill.has_value());
}

TEST(CommandLine, ReadsTheDisplayFlags) {
    // --hz is accepted here because --headless is present; the list of bad requests has it
    // without, and there it is an error.
    auto r = ParseCommandLine({"--headless", "--hz", "144", "--frame-jitter", "0.2", "--size", "1080x2340"});
    ASSERT_EQ(r.error, "");
    EXPECT_DOUBLE_EQ(*r.options.hz, 144);
    EXPECT_DOUBLE_EQ(r.options.frameJitter, 0.2);
    EXPECT_EQ(r.options.width, 1080);
    EXPECT_EQ(r.options.height, 2340);
    EXPECT_TRUE(ParseCommandLine({"--fullscreen"}).options.fullscreen);
}

TEST(CommandLine, RejectsBadRequestsWithOneLine) {
    // The list mixes unknown flags, missing values, values out of range, trailing characters as in
    // 3x, and combinations that do not go together, such as --seconds with --frames or
    // --fullscreen with --size. The seed 99999999999 does not fit in 32 bits.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--stage"},
        {"--stage", "0"},
        {"--stage", "3x"},
        {"--frames", "-1"},
        {"--seconds", "abc"},
        {"--seconds", "nan"},
        {"--seconds", "2", "--frames", "3"},
        {"--seed", "-4"},
        {"--seed", "99999999999"},
        {"--at", "3"},
        {"--report"},
        {"--ad-fill", "1.5"},
        {"--ad-fill", "-0.1"},
        {"--ad-latency", "-1"},
        {"--ad-latency"},
        {"--headless", "--hz", "0"},
        {"--headless", "--frame-jitter", "1"},
        {"--hz", "120"},
        {"--size", "1080"},
        {"--size", "10x20"},
        {"--size", "1080x-5"},
        {"--fullscreen", "--size", "800x600"},
    };
    for (const auto& args : bad) {
        auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.error.empty()) << args[0];
        // The message has to stay on one line, so it must not contain a line break.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(Replay, ParsesInputsAndRejectsMalformedOnes) {
    auto r = app::ParseReplay(nlohmann::json::parse(R"({"seed": 7, "seconds": 20, "inputs": [
        {"t": 1.5, "drag": {"from": {"x": -1, "y": 2}, "to": {"x": 1, "y": 0}, "duration": 0.5}},
        {"t": 3, "press": "RetryButton"}, {"t": 4, "key": "back"}, {"t": 5, "text": "AbC-_9"},
        {"t": 6, "key": "backspace"}], "expect": {"scene": "home"}})"));
    EXPECT_EQ(r.seed, 7u);
    EXPECT_EQ(r.seconds, 20.0);
    // The size is asserted first because the checks below index into the list, which keeps the
    // order of the file.
    ASSERT_EQ(r.inputs.size(), 5u);
    EXPECT_EQ(r.inputs[3].kind, app::ReplayInput::Kind::Text);
    EXPECT_EQ(r.inputs[3].name, "AbC-_9");
    EXPECT_EQ(r.inputs[4].kind, app::ReplayInput::Kind::Key);
    EXPECT_EQ(r.inputs[4].name, "backspace");
    EXPECT_EQ(r.inputs[0].kind, app::ReplayInput::Kind::Drag);
    EXPECT_FLOAT_EQ(r.inputs[0].from.x, -1);
    EXPECT_DOUBLE_EQ(r.inputs[0].duration, 0.5);
    EXPECT_EQ(r.inputs[1].name, "RetryButton");
    EXPECT_EQ(r.inputs[2].kind, app::ReplayInput::Kind::Key);

    // These are all valid JSON, so the error has to come from ParseReplay: a list at the top
    // level, an input without a time, a drag without an end, an unknown key, a negative seed, an
    // input that does nothing, and text that is a number. The JSON library's own exceptions do not
    // derive from std::runtime_error, so letting one escape would fail the test.
    for (const char* bad : {R"([])", R"({"inputs": [{"drag": {}}]})", R"({"inputs": [{"t": 1, "drag": {"from": {"x": 1}}}]})",
                            R"({"inputs": [{"t": 1, "key": "menu"}]})", R"({"seed": -1})", R"({"inputs": [{"t": 1}]})",
                            R"({"inputs": [{"t": 1, "text": 42}]})"})
        EXPECT_THROW(app::ParseReplay(nlohmann::json::parse(bad)), std::runtime_error) << bad;
}

TEST(Replay, ExpectMatchesListedFieldsOnly) {
    // The game time is slightly off 2 on purpose: numbers match within a small tolerance. Frames
    // and ink are in the report but not in the expectation, so they are ignored.
    const auto report = nlohmann::json::parse(R"({"scene": "main", "frames": 120, "gameTime": 2.0000001,
        "stage": {"status": 2, "ink": 31.5, "tally": [1, 0]}})");
    EXPECT_TRUE(app::CompareExpect(nlohmann::json::parse(R"({"scene": "main", "gameTime": 2,
        "stage": {"status": 2, "tally": [1, 0]}})"), report).empty());
    // One difference of each sort: a wrong value, a wrong value inside a nested object, which is
    // named by its dotted path, and a field the report does not have.
    const auto diffs = app::CompareExpect(nlohmann::json::parse(R"({"scene": "home", "stage": {"ink": 30},
        "missing": 1})"), report);
    ASSERT_EQ(diffs.size(), 3u);
    std::string all;
    // The lines are joined before searching, so the test does not depend on the order in which
    // differences are listed.
    for (const auto& d : diffs) all += d + "\n";
    EXPECT_NE(all.find("scene: expected \"home\", got \"main\""), std::string::npos) << all;
    EXPECT_NE(all.find("stage.ink: expected 30, got 31.5"), std::string::npos) << all;
    EXPECT_NE(all.find("missing: expected 1, missing from the report"), std::string::npos) << all;
}

}  // namespace
