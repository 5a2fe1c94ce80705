/*
 * Runs the game inside a browser page and answers the page's calls. RunInBrowser opens the game,
 * window and renderer, keeps them in the one WebRun behind g_run and hands Tick to the browser's
 * loop. Each Tick fits the canvas, passes on input, and then runs either one frame of real time or
 * a batch of fixed replay frames. The exported functions work on the same WebRun: a replay they
 * arm starts when a scene is being built, and its result stays there for the page to fetch.
 */
#ifdef __EMSCRIPTEN__
#include "app/WebApp.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameLaunch.h"
#include "app/Replay.h"
#include "app/RunReport.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/RenderSystem.h"
#include "engine/Time.h"
#include "platform/AdsSdk.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// A replay runs this many fixed frames per browser frame (only the last is drawn), so that a slow
// software-rendered page still plays it in reasonable time.
constexpr int kReplayFramesPerTick = 6;
constexpr double kDefaultReplaySeconds = 60.0;

// The size the page gives the canvas, in CSS pixels: the whole page on a phone held upright, a
// 9:16 column of the page's height on a wide screen.
EM_JS(int, inkfuse_page_width, (), { return Module.inkfuseCanvasSize ? Module.inkfuseCanvasSize()[0] : 540; });
EM_JS(int, inkfuse_page_height, (), { return Module.inkfuseCanvasSize ? Module.inkfuseCanvasSize()[1] : 960; });
EM_JS(void, inkfuse_page_started, (), {
    if (Module.inkfuseStarted) Module.inkfuseStarted();
});

// Allocated by RunInBrowser and kept, because Tick and the exported functions still use it after
// that call has returned.
struct WebRun {
    std::unique_ptr<engine::Engine> engine;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The size last given to the window; inkfuse_web_button scales its answer with it.
    int cssW = 0, cssH = 0;
    Uint64 last = 0;
    bool started = false;

    std::unique_ptr<Replay> armed;  // waits for the next scene load
    // Outlives the driver made from it, since FinishReplay still reads its expect part.
    std::unique_ptr<Replay> replay;
    std::unique_ptr<ReplayDriver> driver;
    // Game time when the replay began; the times fed to the driver are offsets from it.
    double replayStart = 0;
    double replaySeconds = kDefaultReplaySeconds;
    std::string state = "idle";
    // Null until a replay has finished, which is how inkfuse_web_replay_state knows whether to add
    // the report and errors.
    nlohmann::json result = nullptr;
    std::string text;  // keeps the last answer to the page alive
};

WebRun* g_run = nullptr;

void FitCanvas(WebRun& r) {
    const int w = std::max(1, inkfuse_page_width()), h = std::max(1, inkfuse_page_height());
    if (w != r.cssW || h != r.cssH) {
        r.cssW = w;
        r.cssH = h;
        SDL_SetWindowSize(r.window, w, h);
    }
}

// Mouse events only: SDL turns touches into mouse events, and taking both would count presses twice.
void PumpEvents(WebRun& r) {
    engine::Engine& engine = *r.engine;
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(r.window, &winW, &winH);
    SDL_GetRendererOutputSize(r.renderer, &outW, &outH);
    engine.SetScreenSize(outW, outH);
    // Mouse positions come in window units, but the engine works in output pixels with y upwards.
    // With a 960-high window and a 1920-high output sy is 2, so a click at y 100 becomes 1920 -
    // 200 = 1720.
    const float sx = static_cast<float>(outW) / static_cast<float>(std::max(1, winW));
    const float sy = static_cast<float>(outH) / static_cast<float>(std::max(1, winH));
    auto toScreen = [&](int x, int y) {
        return engine::Vec2(static_cast<float>(x) * sx, static_cast<float>(outH) - static_cast<float>(y) * sy);
    };
    engine::InputState& in = engine.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_WINDOWEVENT:
                // A hidden tab gets no frames; coming back must not replay the time away.
                if (e.window.event == SDL_WINDOWEVENT_HIDDEN) engine.SetApplicationPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_SHOWN) engine.SetApplicationPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) in.PointerDown(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) in.PointerUp(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION: in.PointerMove(toScreen(e.motion.x, e.motion.y)); break;
            case SDL_KEYDOWN:
                // The ad SDK is asked first, and the game gets the back key only if the SDK did
                // not take it. Repeats are dropped here and for Enter, so a held key counts once,
                // while a held Backspace goes on deleting.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                    !inkfuse::adsdk::Sdk::HandleBackKey())
                    in.BackKey();
                if (e.key.keysym.sym == SDLK_BACKSPACE) in.Key(engine::InputState::EditKey::Backspace);
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                    in.Key(engine::InputState::EditKey::Enter);
                break;
            case SDL_TEXTINPUT: in.TypeText(e.text.text); break;
            default: break;
        }
    }
}

// Must run while the driver still exists, because its errors come first in the list; the
// differences from the expected report follow, marked "expect: ".
void FinishReplay(WebRun& r) {
    const nlohmann::json report = BuildReport(*r.engine);
    nlohmann::json errors = nlohmann::json::array();
    for (const std::string& e : r.driver->errors()) errors.push_back(e);
    for (const std::string& d : CompareExpect(r.replay->expect, report)) errors.push_back("expect: " + d);
    r.result = {{"report", report}, {"errors", errors}};
    r.state = "done";
    r.driver.reset();
}

void Tick() {
    WebRun& r = *g_run;
    engine::Engine& engine = *r.engine;
    FitCanvas(r);
    PumpEvents(r);
    if (r.state == "running") {
        for (int i = 0; i < kReplayFramesPerTick && r.state == "running"; ++i) {
            const double t = engine::Time::timeAsDouble() - r.replayStart;
            // The small margin absorbs rounding in the game time: 1.9999999999 counts as 2, so no
            // extra frame is run.
            if (t + 1e-9 >= r.replaySeconds) {
                FinishReplay(r);
                break;
            }
            // Fed before the frame, so that the frame starting at t already sees this input.
            r.driver->Feed(engine, t);
            engine.SetRenderTarget(i + 1 == kReplayFramesPerTick ? r.renderer : nullptr);
            engine.Frame(kFrame);
        }
        // The loop can end on a frame that had no target, for example when the time is up at i =
        // 2; without this, later frames would not be drawn.
        engine.SetRenderTarget(r.renderer);
        // Restarts the clock, so the first ordinary frame does not count the time spent on the
        // replay.
        r.last = SDL_GetPerformanceCounter();
    } else {
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - r.last) / static_cast<double>(SDL_GetPerformanceFrequency());
        r.last = now;
        // A stall of 2 s moves the game on by only 0.1 s, and a counter that has not advanced
        // gives a normal 1/60 s step.
        dt = std::min(0.1, dt);
        if (dt <= 0) dt = kFrame;
        engine.Frame(dt);
    }
    // The page is told once, after the first Tick has run its frames.
    if (!r.started) {
        r.started = true;
        inkfuse_page_started();
    }
}

// A replay in the browser starts with a scene, as a runner replay starts with the run: the random
// numbers are seeded the same way and its times count from there.
void StartArmedReplay(WebRun& r) {
    // Called for every scene that is built. The move below empties armed, so a later scene does
    // not start the same replay again.
    if (!r.armed) return;
    r.replay = std::move(r.armed);
    engine::Random::InitState(r.replay->seed ? *r.replay->seed : 1u);
    r.replayStart = engine::Time::timeAsDouble();
    r.replaySeconds = r.replay->seconds ? *r.replay->seconds : kDefaultReplaySeconds;
    r.driver = std::make_unique<ReplayDriver>(*r.replay);
    r.result = nullptr;
    r.state = "running";
}

// The pointer stays good only until the text is next replaced, so the page has to copy the string
// before it asks again.
const char* Answer(const nlohmann::json& j) {
    g_run->text = j.dump();
    return g_run->text.c_str();
}

}  // namespace

int RunInBrowser(const Options& o) {
    // The page, not SDL, decides which keys the browser keeps (reload, developer tools).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");

    g_run = new WebRun();
    WebRun& r = *g_run;
    GameSetup setup;
    setup.headless = false;
    setup.dev = o.dev;
    setup.seed = o.seed ? *o.seed : 1u;
    setup.scene = o.scene;
    setup.stage = o.stage;
    std::string error;
    r.engine = OpenGame(setup, error);
    // g_run stays set with a null engine after this failure, so the exported functions check for
    // the engine too.
    if (!r.engine) {
        std::cerr << "inkfuse: " << error << "\n";
        return 2;
    }
    engine::Engine& engine = *r.engine;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "inkfuse: no video: " << SDL_GetError() << "\n";
        return 2;
    }
    r.cssW = std::max(1, inkfuse_page_width());
    r.cssH = std::max(1, inkfuse_page_height());
    r.window = SDL_CreateWindow("Inkfuse", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, r.cssW, r.cssH,
                                SDL_WINDOW_ALLOW_HIGHDPI);
    if (r.window) r.renderer = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_ACCELERATED);
    // Without WebGL the software renderer draws into the canvas.
    if (r.window && !r.renderer) r.renderer = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_SOFTWARE);
    if (!r.renderer) {
        std::cerr << "inkfuse: no renderer: " << SDL_GetError() << "\n";
        return 2;
    }
    engine.SetRenderTarget(r.renderer);
    engine.OnSceneBuilding([](const std::string&) { StartArmedReplay(*g_run); });
    int outW = 1, outH = 1;
    SDL_GetRendererOutputSize(r.renderer, &outW, &outH);
    engine.SetScreenSize(outW, outH);
    r.last = SDL_GetPerformanceCounter();
    // The first 0 leaves the pace to the browser, the second lets the call return instead of
    // unwinding the stack.
    emscripten_set_main_loop(Tick, 0, 0);
    return 0;
}

}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* inkfuse_web_report() {
    if (!app::g_run || !app::g_run->engine) return "null";
    return app::Answer(app::BuildReport(*app::g_run->engine));
}

EMSCRIPTEN_KEEPALIVE const char* inkfuse_web_replay(const char* text) {
    if (!app::g_run) return "the game has not started";
    // Parsing with exceptions off marks bad text as discarded. Only ParseReplay, which checks the
    // content, needs the try below.
    nlohmann::json j = nlohmann::json::parse(text ? text : "", nullptr, false);
    if (j.is_discarded()) return "a replay is JSON text";
    try {
        // If parsing throws, nothing is assigned: a replay armed earlier stays armed. On success
        // the new one replaces it.
        app::g_run->armed = std::make_unique<app::Replay>(app::ParseReplay(j));
    } catch (const std::exception& e) {
        app::g_run->text = e.what();
        return app::g_run->text.c_str();
    }
    // This also stops a replay that is running: Tick goes back to real-time frames until the next
    // scene starts the new one.
    app::g_run->state = "armed";
    app::g_run->result = nullptr;
    return "";
}

EMSCRIPTEN_KEEPALIVE const char* inkfuse_web_replay_state() {
    if (!app::g_run) return "null";
    nlohmann::json j = {{"state", app::g_run->state}};
    if (!app::g_run->result.is_null()) {
        j["report"] = app::g_run->result["report"];
        j["errors"] = app::g_run->result["errors"];
    }
    return app::Answer(j);
}

EMSCRIPTEN_KEEPALIVE const char* inkfuse_web_button(const char* name) {
    app::WebRun* r = app::g_run;
    if (!r || !r->engine || !r->engine->hasScene() || !name) return "null";
    engine::Vec2 c;
    if (!engine::UISystem::ButtonScreenCenter(r->engine->scene(), name, c)) return "null";
    int outW = 1, outH = 1;
    SDL_GetRendererOutputSize(r->renderer, &outW, &outH);
    // Reverses the scaling in PumpEvents: with cssH 960 and outH 1920 ky is 0.5, so a centre at y
    // 1720 is reported as 100.
    const double kx = static_cast<double>(r->cssW) / outW, ky = static_cast<double>(r->cssH) / outH;
    return app::Answer({{"x", c.x * kx}, {"y", (outH - c.y) * ky}});
}

}  // extern "C"
#endif
