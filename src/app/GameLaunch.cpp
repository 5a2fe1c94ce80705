#include "app/GameLaunch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/Replay.h"
#include "content/AdsContent.h"
#include "content/Content.h"
#include "engine/AssetFolder.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace app {

std::unique_ptr<engine::Engine> OpenGame(const GameSetup& setup, std::string& error) {
    if (setup.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
#ifndef __EMSCRIPTEN__
    // Touches come in as finger events and mouse events as themselves: neither is made from
    // the other. (The browser page takes the mouse events SDL makes from touches instead.)
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
#endif
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    engine::EngineConfig cfg;
    const engine::AssetSearch assets = engine::FindAssetFolder();
    if (assets.found.empty()) {
        std::string looked;
        for (const std::string& l : assets.looked) looked += (looked.empty() ? "" : ", ") + l;
        error = "the game's data is missing (looked in " + looked + "); reinstall the game";
        return nullptr;
    }
    cfg.assetDir = assets.found;
    cfg.headless = setup.headless;
    cfg.dataDir = setup.dataDir;
    cfg.dev = setup.dev;
    cfg.seed = setup.seed;
    auto engine = std::make_unique<engine::Engine>(cfg);
    if (!setup.stagesDir.empty()) engine::Resources::SetFolderOverride("Stage", setup.stagesDir);
    inkfuse::adscontent::SetSdkOverrides(setup.adLatency, setup.adFill);
    content::RegisterScenes(*engine);
    const std::string start = content::PrepareLaunch(*engine, {setup.scene, setup.stage, setup.dev, setup.customRecord}, error);
    if (start.empty()) return nullptr;
    engine->LoadSceneNow(start);
    return engine;
}

RunLimit::RunLimit(std::optional<long> frames, std::optional<double> seconds, double hz)
    : frames_(frames), seconds_(seconds) {
    // Both limits are at most a day and the rate at most 1000 Hz (the command line and the replay
    // reader see to it); the clamps keep the cast defined all the same.
    if (seconds_)
        safetyFrames_ =
            static_cast<long>(std::ceil(std::min(*seconds_, 86400.0) * std::clamp(hz, 60.0, 1000.0))) * 10 + 600;
}

bool RunLimit::Reached(const engine::Engine& engine) const {
    const int64_t frames = engine.frames();
    if (frames_ && frames >= *frames_) return true;
    return seconds_ && (engine::Time::timeAsDouble() + 1e-9 >= *seconds_ || frames >= safetyFrames_);
}

void StepFrame(engine::Engine& engine, ReplayDriver* driver, double realDelta) {
    if (driver) driver->Feed(engine, engine::Time::timeAsDouble());
    engine.Frame(realDelta);
}

}  // namespace app
