#include "app/App.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/GameLaunch.h"
#include "app/Replay.h"
#include "app/RunReport.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/AdsSdk.h"
#include "engine/Resources.h"
#include "stage/ShareCode.h"
#include "stage/Stage.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 60.0;

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Mouse events only: SDL turns touches into mouse events, and taking both would count presses twice.
void PumpEvents(engine::Engine& engine, Window& w, bool& closed) {
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(w.window, &winW, &winH);
    SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
    engine.SetScreenSize(outW, outH);
    const float sx = static_cast<float>(outW) / static_cast<float>(winW);
    const float sy = static_cast<float>(outH) / static_cast<float>(winH);
    auto toScreen = [&](int x, int y) {
        return engine::Vec2(static_cast<float>(x) * sx, static_cast<float>(outH) - static_cast<float>(y) * sy);
    };
    engine::InputState& in = engine.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closed = true; break;
            case SDL_APP_WILLENTERBACKGROUND: engine.SetApplicationPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: engine.SetApplicationPaused(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetApplicationPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.SetApplicationPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) in.PointerDown(toScreen(e.button.x, e.button.y));
                if (e.button.button == SDL_BUTTON_RIGHT) in.EditDown(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) in.PointerUp(toScreen(e.button.x, e.button.y));
                if (e.button.button == SDL_BUTTON_RIGHT) in.EditUp(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION: in.PointerMove(toScreen(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEWHEEL: in.Wheel(static_cast<float>(e.wheel.y)); break;
            case SDL_KEYDOWN:
                // A full-screen ad takes the back key, as the ad's own screen would on a phone.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                    !inkfuse::adsdk::Sdk::HandleBackKey())
                    in.BackKey();
                break;
            default: break;
        }
    }
}

bool WriteReport(const nlohmann::json& report, const std::string& target) {
    const std::string text = report.dump(2) + "\n";
    if (target == "-") {
        std::cout << text << std::flush;
        return true;
    }
    std::ofstream f(target);
    if (!f) return false;
    f << text;
    return static_cast<bool>(f);
}

}  // namespace

int Run(const Options& o) {
    if (o.help) {
        std::cout << Usage();
        return 0;
    }
    std::unique_ptr<Replay> replay;
    if (!o.replayFile.empty()) {
        try {
            replay = std::make_unique<Replay>(LoadReplay(o.replayFile));
        } catch (const std::exception& e) {
            std::cerr << "inkfuse: " << e.what() << "\n";
            return 2;
        }
    }

    if (o.shareStage) {
        engine::Resources::Init(INKFUSE_ASSET_DIR);
        if (!o.stagesDir.empty()) engine::Resources::SetFolderOverride("Stage", o.stagesDir);
        inkfuse::StageRepository::Loaded loaded = inkfuse::StageRepository::Read(*o.shareStage);
        if (!loaded.stage) {
            std::cerr << "inkfuse: --share-code: " << loaded.error << "\n";
            return 2;
        }
        std::cout << inkfuse::ShareCode::EncodeStage(*loaded.stage) << "\n";
        return 0;
    }

    GameSetup setup;
    setup.headless = o.headless;
    setup.dev = o.dev;
    setup.seed = o.seed ? *o.seed : (replay && replay->seed ? *replay->seed : 1u);
    setup.dataDir = o.dataDir;
    setup.stagesDir = o.stagesDir;
    setup.scene = o.scene;
    setup.stage = o.stage;
    if (!o.playCode.empty()) {
        inkfuse::ShareCode::StageDecode decoded = inkfuse::ShareCode::DecodeStage(o.playCode);
        if (!decoded.stage) {
            std::cerr << "inkfuse: --play-code: " << decoded.error << "\n";
            return 2;
        }
        setup.customRecord = inkfuse::StageToJson(*decoded.stage, -1);
    }
    auto toFloat = [](const std::optional<double>& d) { return d ? std::optional<float>(static_cast<float>(*d)) : std::nullopt; };
    setup.adLatency = toFloat(o.adLatency);
    setup.adFill = toFloat(o.adFill);
    std::string error;
    std::unique_ptr<engine::Engine> game = OpenGame(setup, error);
    if (!game) {
        std::cerr << "inkfuse: " << error << "\n";
        return 2;
    }
    engine::Engine& engine = *game;
    const engine::EngineConfig& cfg = engine.config();

    // How long the run lasts, in frames or in game seconds.
    std::optional<long> frameLimit = o.frames;
    std::optional<double> secondLimit = o.seconds;
    if (!frameLimit && !secondLimit && replay && replay->seconds) secondLimit = replay->seconds;
    if (!frameLimit && !secondLimit && o.headless) secondLimit = kDefaultHeadlessSeconds;
    const RunLimit limit(frameLimit, secondLimit);

    std::unique_ptr<ReplayDriver> driver;
    if (replay) driver = std::make_unique<ReplayDriver>(*replay);

    std::unique_ptr<Window> window;
    if (!o.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::cerr << "inkfuse: cannot open a window: " << SDL_GetError() << " (try --headless)\n";
            return 2;
        }
        window = std::make_unique<Window>();
        window->window = SDL_CreateWindow("Inkfuse", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cfg.screenWidth,
                                          cfg.screenHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window->window)
            window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (window->window && !window->renderer)
            window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
        if (!window->renderer) {
            std::cerr << "inkfuse: cannot open a window: " << SDL_GetError() << " (try --headless)\n";
            return 2;
        }
        engine.SetRenderTarget(window->renderer);
    }

    bool shotTaken = false;
    bool closed = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!closed && !engine.quitRequested()) {
        if (limit.Reached(engine)) break;
        double dt = kFrame;
        if (window) {
            PumpEvents(engine, *window, closed);
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = std::min(0.1, static_cast<double>(now - last) / freq);
            last = now;
            if (dt <= 0) dt = kFrame;
        }
        StepFrame(engine, driver.get(), dt);
        if (!shotTaken && !o.screenshotFile.empty() && o.screenshotAt &&
            engine::Time::timeAsDouble() + 1e-9 >= *o.screenshotAt) {
            shotTaken = true;
            if (!engine.SaveScreenshot(o.screenshotFile))
                std::cerr << "inkfuse: cannot write " << o.screenshotFile << ": " << SDL_GetError() << "\n";
        }
    }
    if (!shotTaken && !o.screenshotFile.empty()) {
        if (!engine.SaveScreenshot(o.screenshotFile))
            std::cerr << "inkfuse: cannot write " << o.screenshotFile << ": " << SDL_GetError() << "\n";
    }

    const nlohmann::json report = BuildReport(engine);
    int code = 0;
    if (!o.reportFile.empty() && !WriteReport(report, o.reportFile)) {
        std::cerr << "inkfuse: cannot write the report to " << o.reportFile << "\n";
        code = 1;
    }
    if (driver) {
        for (const std::string& e : driver->errors()) {
            std::cerr << e << "\n";
            code = 1;
        }
        for (const std::string& d : CompareExpect(replay->expect, report)) {
            std::cerr << "expect: " << d << "\n";
            code = 1;
        }
    }
    return code;
}

}  // namespace app
