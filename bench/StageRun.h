#pragma once
#include <memory>
#include <string>

#include "app/Replay.h"
#include "engine/Engine.h"

namespace bench {

// A shipped stage played headless in this process by its three-star solution, frame by frame,
// exactly as the runner plays it.
class StageRun {
public:
    explicit StageRun(int stage);
    ~StageRun();
    StageRun(const StageRun&) = delete;
    StageRun& operator=(const StageRun&) = delete;

    // Opens the stage (the scene build); false when the stage or its solution is missing.
    bool Open();
    // One frame; false once the solution's time is over.
    bool Frame();
    engine::Engine& engine() { return *engine_; }
    int stage() const { return stage_; }

    // The shipped stages that have a solution: 1..n.
    static int ShippedCount();

private:
    int stage_;
    std::string dataDir_;
    app::Replay replay_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<app::ReplayDriver> driver_;
    double seconds_ = 0;
};

}  // namespace bench
