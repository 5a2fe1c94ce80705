/*
 * Carries out one run of the program from its parsed options and returns the exit code: 0 for
 * success, 1 when the report cannot be written or a replay has errors or unmet expectations, 2
 * when the run cannot start. Help and share-code requests finish early. Otherwise a game is opened
 * and stepped in one loop, fed by window events and real time, or by FrameClock when headless.
 * After the loop the final state is sampled, reported and compared with the replay's expectations.
 */
#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/EventPump.h"
#include "app/FrameClock.h"
#include "app/GameLaunch.h"
#include "app/Replay.h"
#include "app/RunReport.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/AssetFolder.h"
#include "engine/Resources.h"
#include "stage/ShareCode.h"
#include "stage/Stage.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kDefaultHeadlessSeconds = 60.0;

// A termination request ends the run at the next frame boundary, so the report is still written.
volatile std::sig_atomic_t gStopSignal = 0;
// Only stores the number, since little else is allowed inside a signal handler; the main loop
// reads it.
extern "C" void OnStopSignal(int sig) { gStopSignal = sig; }

void CatchStopSignals() {
    // Cleared so that a signal from an earlier run does not end this one at once.
    gStopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The renderer goes before the window it draws to, and the video subsystem last. Run makes
    // this object only after that subsystem has started, so the quit matches the start on early
    // returns too.
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// The largest portrait 9:16 window that fits the display's usable area (with room for the
// window's frame).
void FitToDisplay(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Whole-number arithmetic: a usable area of 1920x1080 gives maxH 993 and a 558x993 window. In
    // a narrow 1000x2000 area the height of 1840 would need a width of 1035, over maxW 920, so the
    // width decides and the window is 920x1635. If the display cannot be read, w and h keep the
    // caller's values.
    const int maxH = usable.h * 92 / 100, maxW = usable.w * 92 / 100;
    h = maxH;
    w = h * 9 / 16;
    if (w > maxW) {
        w = maxW;
        h = w * 16 / 9;
    }
}

// Drivers that run without showing anything: a game window there is a window nobody sees.
bool ShowsNothing(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// Passes on both sizes because a high-DPI display can have more output pixels than window units.
void SyncWindowSize(EventPump& pump, const Window& w) {
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(w.window, &winW, &winH);
    SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
    pump.SetWindowSize(winW, winH, outW, outH);
}

bool WriteReport(const nlohmann::json& report, const std::string& target) {
    const std::string text = report.dump(2) + "\n";
    // A target of "-" means standard output, not a file of that name.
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

    // The runner handles SIGINT and SIGTERM itself, headless or not.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The hint above has to come before the video subsystem starts, because SDL reads it while
    // setting up its event handling.
    CatchStopSignals();

    // Printing a share code needs only the assets, so this path returns before a game or window is
    // opened.
    if (o.shareStage) {
        engine::Resources::Init(engine::FindAssetFolder().found);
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
    // The option wins over the replay's seed, and 1 is the last resort: option 7 with replay seed
    // 3 gives 7.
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
    // An option that was not given stays empty instead of turning into 0.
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
    // Limits given as options come first, then the replay's length, then 60 seconds for a headless
    // run. A windowed run with none of these goes on until it is closed, asked to quit or stopped
    // by a signal.
    if (!frameLimit && !secondLimit && replay && replay->seconds) secondLimit = replay->seconds;
    if (!frameLimit && !secondLimit && o.headless) secondLimit = kDefaultHeadlessSeconds;
    const RunLimit limit(frameLimit, secondLimit, o.hz.value_or(60.0));

    std::unique_ptr<ReplayDriver> driver;
    if (replay) driver = std::make_unique<ReplayDriver>(*replay);

    std::unique_ptr<Window> window;
    std::unique_ptr<EventPump> pump;
    bool vsync = false;
    if (!o.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::cerr << "inkfuse: cannot open a window: " << SDL_GetError() << " (try --headless)\n";
            return 2;
        }
        // Made before the driver check so that its destructor shuts video down if that check
        // returns.
        window = std::make_unique<Window>();
        if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
            std::cerr << "inkfuse: no display: use --headless, or set DISPLAY\n";
            return 2;
        }
        int w = o.width, h = o.height;
        // No width was given: start from the configured size, which remains if the display's
        // bounds cannot be read.
        if (w <= 0) {
            w = cfg.screenWidth;
            h = cfg.screenHeight;
            FitToDisplay(w, h);
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window->window = SDL_CreateWindow("Inkfuse", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (window->window)
            window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Falls back to software drawing when no accelerated renderer can be made.
        if (window->window && !window->renderer)
            window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
        if (!window->renderer) {
            std::cerr << "inkfuse: cannot open a window: " << SDL_GetError() << " (try --headless)\n";
            return 2;
        }
        SDL_RendererInfo info;
        // Asks the renderer it actually got, since the loop must pace the frames itself when
        // vertical sync is absent.
        vsync = SDL_GetRendererInfo(window->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        engine.SetRenderTarget(window->renderer);
        pump = std::make_unique<EventPump>(engine);
        SyncWindowSize(*pump, *window);
    } else if (o.width > 0) {
        engine.SetWindowSize(o.width, o.height);
    }

    FrameClock clock(o.hz.value_or(60.0), o.frameJitter, cfg.seed);
    StateHash stateHash;
    bool shotTaken = false;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!(pump && pump->closed()) && !engine.quitRequested() && !gStopSignal) {
        if (limit.Reached(engine)) break;
        double dt = 0;
        if (pump) {
            SDL_Event e;
            // The wait ends after at most 500 ms, so a stop signal is noticed even if no event
            // arrives.
            if (engine.suspended()) {
                // Away or out of focus: sleep until something happens instead of spinning.
                if (SDL_WaitEventTimeout(&e, 500)) pump->Handle(e);
            }
            while (SDL_PollEvent(&e)) pump->Handle(e);
            pump->SyncTextInput();
            if (pump->TakeResized()) SyncWindowSize(*pump, *window);
            if (engine.suspended()) {
                // Restarts the measurement so that time spent suspended does not count towards the
                // next frame.
                last = SDL_GetPerformanceCounter();
                continue;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            if (!vsync) {
                // No vertical sync to pace the frames: hold them to about 60 a second.
                const double spent = static_cast<double>(now - last) / freq;
                // Cut to whole milliseconds: after 5 ms of work, 11.67 ms remain and the delay is
                // 11.
                if (spent < kFrame) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000.0));
                now = SDL_GetPerformanceCounter();
            }
            // A long stall moves the game on by no more than 0.1 seconds: a 2-second hitch counts
            // as 0.1.
            dt = std::min(0.1, static_cast<double>(now - last) / freq);
            last = now;
            // Two equal counter readings would give a step of zero, so a nominal frame is used
            // instead.
            if (dt <= 0) dt = kFrame;
        } else {
            dt = clock.Next();
        }
        StepFrame(engine, driver.get(), dt);
        stateHash.AfterFrame(engine);
        // The small tolerance absorbs rounding: sixty steps of 1/60 may add up to slightly less
        // than 1.0 and should still count as one second.
        if (!shotTaken && !o.screenshotFile.empty() && o.screenshotAt &&
            engine::Time::timeAsDouble() + 1e-9 >= *o.screenshotAt) {
            shotTaken = true;
            if (!engine.SaveScreenshot(o.screenshotFile))
                std::cerr << "inkfuse: cannot write " << o.screenshotFile << ": " << SDL_GetError() << "\n";
        }
    }
    // No time was given, or the run ended before it: the picture shows the final state.
    if (!shotTaken && !o.screenshotFile.empty()) {
        if (!engine.SaveScreenshot(o.screenshotFile))
            std::cerr << "inkfuse: cannot write " << o.screenshotFile << ": " << SDL_GetError() << "\n";
    }

    stateHash.Sample(engine);
    nlohmann::json report = BuildReport(engine, &stateHash);
    if (gStopSignal) {
        report["interrupted"] = gStopSignal == SIGTERM ? "SIGTERM" : gStopSignal == SIGINT ? "SIGINT" : "signal";
        std::cerr << "inkfuse: stopped by " << report["interrupted"].get<std::string>() << " at frame "
                  << engine.frames() << "\n";
    }
    int code = 0;
    // A failed write sets the exit code but does not return, so replay errors and expectations are
    // still printed.
    if (!o.reportFile.empty() && !WriteReport(report, o.reportFile)) {
        std::cerr << "inkfuse: cannot write the report to " << o.reportFile << "\n";
        code = 1;
    }
    if (driver) {
        for (const std::string& e : driver->errors()) {
            std::cerr << e << "\n";
            code = 1;
        }
        // `replay` is set here because a driver is made only from one. Each difference gets its
        // own line, and one is enough for exit code 1.
        for (const std::string& d : CompareExpect(replay->expect, report)) {
            std::cerr << "expect: " << d << "\n";
            code = 1;
        }
    }
    return code;
}

}  // namespace app
