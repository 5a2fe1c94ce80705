#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// A rolling hash over a whole run, so that two runs agree only if they agree all along: every
// kEvery frames it takes in every body's pose and velocity and the play state (scene, frame,
// time scale, play status, bombs left, ink left).
class StateHash {
public:
    static constexpr int64_t kEvery = 6;

    // Call after each frame.
    void AfterFrame(engine::Engine& engine);
    // Takes a sample now (the end of a run).
    void Sample(engine::Engine& engine);
    std::string hex() const;
    int64_t samples() const { return samples_; }

private:
    uint64_t h_ = 14695981039346656037ull;
    int64_t samples_ = 0;
};

// The report written at exit: the engine's own fields, then every registered section.
// `stateHash` adds the run's rolling hash.
nlohmann::json BuildReport(engine::Engine& engine, const StateHash* stateHash = nullptr);
// The window, the game's screen in it, the main camera and the click point of every active
// button (window pixels from the top left): what a script driving a real window needs.
nlohmann::json ViewReport(engine::Engine& engine);
// FNV-1a over the exact bits of every body's pose and velocity, in creation order.
std::string BodyHash(engine::Engine& engine);

}  // namespace app
