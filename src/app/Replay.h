#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace app {

// A scripted session: pointer drags in world units, button presses, keys (back, and the editing
// keys of a text field: backspace, enter, paste) and typed text, each at a
// time in game seconds since the run started, or, with `scene` K, since the run's K-th scene
// (0 the first) was loaded: a session over many stages then needs no clock of its own.
struct ReplayInput {
    enum class Kind { Drag, Press, Key, Text };
    Kind kind = Kind::Drag;
    double t = 0;
    int scene = -1;
    engine::Vec2 from{0, 0}, to{0, 0};
    double duration = 0;
    std::string name;  // button object for Press, key name for Key, the characters for Text
};

struct Replay {
    std::optional<uint32_t> seed;
    std::optional<double> seconds;
    std::vector<ReplayInput> inputs;
    nlohmann::json expect = nlohmann::json::object();
};

// Bounds of a replay: a day of game time, and a file small and shallow enough to read at once.
inline constexpr double kMaxSeconds = 86400;
inline constexpr size_t kMaxInputs = 100000;
inline constexpr size_t kMaxText = 65536;  // bytes typed by one input
inline constexpr size_t kMaxFileBytes = size_t{16} << 20;
inline constexpr int kMaxDepth = 32;

// Throws std::runtime_error with a one-line reason.
Replay ParseReplay(const nlohmann::json& j);
Replay LoadReplay(const std::string& path);
// The replay in a text; `name` says where it came from in the error.
Replay ParseReplayText(std::string_view text, const std::string& name);

// Feeds a replay into the engine's input, one frame at a time.
class ReplayDriver {
public:
    explicit ReplayDriver(const Replay& replay) : replay_(replay), state_(replay.inputs.size()) {}

    // Call before each frame with the game time reached so far.
    void Feed(engine::Engine& engine, double gameTime);
    const std::vector<std::string>& errors() const { return errors_; }

private:
    struct State {
        int phase = 0;  // 0 waiting, 1 in progress, 2 done
        double startedAt = 0;
        int framesIn = 0;
    };
    static engine::Vec2 ToScreen(const engine::Vec2& world);

    const Replay& replay_;
    std::vector<State> state_;
    std::vector<double> sceneStarts_;  // game time at which each scene of the run was loaded
    std::vector<std::string> errors_;
};

// Checks that every field of `expect` matches `report` (objects match on the fields listed,
// numbers within 1e-4). Returns one line per difference.
std::vector<std::string> CompareExpect(const nlohmann::json& expect, const nlohmann::json& report,
                                       const std::string& path = "");

}  // namespace app
