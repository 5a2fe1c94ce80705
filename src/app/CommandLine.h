#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the runner was asked to do.
struct Options {
    bool headless = false;
    std::string scene;  // empty: the game's own start
    std::optional<int> stage;
    std::string stagesDir;
    std::optional<int> shareStage;  // print the share code of this stage and exit
    std::string playCode;  // a stage share code to play outside the progress
    std::string replayFile;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string reportFile;  // "-" = standard output
    std::string screenshotFile;
    std::optional<double> screenshotAt;
    bool dev = false;
    // The local ads SDK: seconds from a request to its result, share of requests that fill.
    std::optional<double> adLatency;
    std::optional<double> adFill;
    // Headless: the display rate simulated (frames of 1/hz s) and each frame's random spread
    // (0.2 = up to 20 % longer or shorter), drawn from the run's seed.
    std::optional<double> hz;
    double frameJitter = 0;
    // A window: fills the screen, or opens at this size in pixels.
    bool fullscreen = false;
    int width = 0, height = 0;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // one line; empty when the arguments are good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
