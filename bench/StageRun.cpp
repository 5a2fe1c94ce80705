/*
 * Plays a stage from its recorded solution, headless and in fixed steps of 1/60 s. Open loads the
 * replay, creates the engine, registers the scenes and loads the start scene; Frame then feeds the
 * driver for the current game time before it advances the engine. Open must have returned true
 * before Frame or engine() is used, since both rely on pointers it sets.
 */
#include "StageRun.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "content/Content.h"
#include "engine/Time.h"

namespace bench {

namespace {
std::string Solution(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%03d.json", stage);
    return std::string(INKFUSE_SOURCE_DIR) + "/assets/solutions/" + name;
}
}  // namespace

StageRun::StageRun(int stage) : stage_(stage) {
    dataDir_ = (std::filesystem::temp_directory_path() /
                ("inkfuse-bench-stage-" + std::to_string(stage) + "-" + std::to_string(::getpid())))
                   .string();
}

StageRun::~StageRun() {
    // The engine was given dataDir_, so it is gone before the folder is removed.
    driver_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

int StageRun::ShippedCount() {
    // Stops at the first gap: with solutions 1, 2 and 4 the count is 2.
    int n = 0;
    while (std::filesystem::exists(Solution(n + 1))) ++n;
    return n;
}

bool StageRun::Open() {
    if (!std::filesystem::exists(Solution(stage_))) return false;
    replay_ = app::LoadReplay(Solution(stage_));
    seconds_ = replay_.seconds ? *replay_.seconds : 20.0;
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = dataDir_;
    cfg.seed = replay_.seed ? *replay_.seed : 1u;
    engine_ = std::make_unique<engine::Engine>(cfg);
    content::RegisterScenes(*engine_);
    std::string error;
    const std::string start = content::PrepareLaunch(*engine_, {"", stage_, false, {}}, error);
    if (start.empty()) return false;
    driver_ = std::make_unique<app::ReplayDriver>(replay_);
    engine_->LoadSceneNow(start);
    return true;
}

bool StageRun::Frame() {
    // The small slack keeps rounding in the game time from adding one frame too many.
    if (engine::Time::timeAsDouble() + 1e-9 >= seconds_) return false;
    driver_->Feed(*engine_, engine::Time::timeAsDouble());
    engine_->Frame(1.0 / 60.0);
    return true;
}

}  // namespace bench
