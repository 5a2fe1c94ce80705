#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class ReplayDriver;

// Everything that decides how a run of the game starts. The runner and the stage lab open the
// game through the same function, so a lab attempt and a runner replay of the same inputs are
// the same run.
struct GameSetup {
    bool headless = true;
    bool dev = false;
    uint32_t seed = 1;
    std::string dataDir;
    std::string stagesDir;  // empty: the shipped records
    std::string scene;      // empty: the game's own start
    std::optional<int> stage;
    std::string customRecord;  // a stage from a share code, as record text; empty: none
    std::optional<float> adLatency;
    std::optional<float> adFill;
};

// Builds the engine, registers the scenes and loads the first one. On a request that cannot be
// served, returns null and sets `error` to one line.
std::unique_ptr<engine::Engine> OpenGame(const GameSetup& setup, std::string& error);

// When a run ends: after `frames` frames or `seconds` of game time; game time may stand still
// (a paused game), so real frames bound a timed run all the same.
class RunLimit {
public:
    // `hz`: the display rate the run's frames stand for (more frames per game second).
    RunLimit(std::optional<long> frames, std::optional<double> seconds, double hz = 60.0);
    bool Reached(const engine::Engine& engine) const;

private:
    std::optional<long> frames_;
    std::optional<double> seconds_;
    long safetyFrames_ = 0;
};

// One frame of the run: the replay's input for this frame (if any), then the frame itself.
void StepFrame(engine::Engine& engine, ReplayDriver* driver, double realDelta);

}  // namespace app
