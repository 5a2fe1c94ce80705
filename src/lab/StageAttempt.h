#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "engine/Math.h"

namespace lab {

// How an attempt ended: cleared, or the first bomb that failed it hit the street, ran out its
// fuse or left the field; undecided when the run ended with neither.
enum class Ending : uint8_t { CLEARED, STREET, FUSE, OFF_FIELD, UNDECIDED };
const char* EndingName(Ending e);

// How many attempts ended each way.
struct Endings {
    std::array<size_t, 5> count{0, 0, 0, 0, 0};
    void Add(Ending e) { ++count[static_cast<size_t>(e)]; }
    nlohmann::json Json() const;
    // "street 80.0 %, fuse 0.0 %, ..." over `total` attempts: the ways they did not clear.
    std::string Failures(size_t total) const;
};

// How one attempt at a stage ended.
struct AttemptResult {
    bool cleared = false;
    bool failed = false;
    int stars = 0;
    float inkUsed = 0;
    long frames = 0;
    double gameTime = 0;
    Ending ending = Ending::UNDECIDED;
    char bodyHash[17] = {};
    // A clear that no failure came before: what the lab counts as a clear.
    bool clean() const { return cleared && !failed; }
};

// One straight line as the player drags it: pressed at `from` at game time `t`, moved for
// `duration` seconds, released at `to`.
struct Stroke {
    engine::Vec2 from{0, 0}, to{0, 0};
    double t = 0;
    double duration = 0.2;
};

// A replay of the strokes, in the runner's replay format.
app::Replay ReplayOf(const std::vector<Stroke>& strokes, double seconds, uint32_t seed = 7);
// The drags of a replay as strokes (presses and keys are left out).
std::vector<Stroke> StrokesOf(const app::Replay& replay);
nlohmann::json ReplayJson(const app::Replay& replay);

// Plays attempts at one stage inside this process. Each attempt opens the game afresh through
// the runner's own launch, so an attempt and a runner replay of the same inputs are one run.
class StageAttempt {
public:
    StageAttempt(int stage, std::string stagesDir);

    // Plays the replay as the runner would: for its "seconds" (else `defaultSeconds`) of game
    // time, or, with `stopWhenDecided`, only until the stage is cleared or failed.
    AttemptResult Run(const app::Replay& replay, bool stopWhenDecided, double defaultSeconds = 60.0);
    // The runner's report of the last attempt (only when asked for before the run).
    const nlohmann::json& report() const { return report_; }
    void KeepReport(bool keep) { keepReport_ = keep; }
    // Errors of the last attempt: a launch that failed, replay inputs that found no target.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    int stage_;
    std::string stagesDir_;
    std::string dataDir_;
    bool keepReport_ = false;
    nlohmann::json report_;
    std::vector<std::string> errors_;
};

}  // namespace lab
