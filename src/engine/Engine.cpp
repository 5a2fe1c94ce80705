/*
 * Owns the current scene and drives it frame by frame: time, input, physics, starts, updates, due
 * sequences, drawing, then destruction and any requested scene load. StepPhysics() leaves an
 * accumulator at or below zero, which DrawInterpolated() turns into a blend between two physics
 * states. Scene changes meet in SwitchTo(), reached at once through LoadSceneNow() or at the end
 * of a frame through RequestLoad(). The pause, focus and cover setters share Suspend() and
 * NotifyPause(), which act only when the combined state changes.
 */
#include "engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/AssetFolder.h"
#include "engine/AudioSystem.h"
#include "engine/LateLibraries.h"
#include "engine/PhysicsWorld.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// At most this many physics steps per frame; a longer stall is dropped rather than caught up.
constexpr int kMaxStepsPerFrame = 4;

std::string DefaultDataDir() {
    char* p = SDL_GetPrefPath("Inkfuse", "Inkfuse");
    if (!p) return "./inkfuse-data";
    std::string s(p);
    // SDL allocated the path, so it is copied first and then released with SDL_free.
    SDL_free(p);
    return s;
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      screenWidth_(config_.screenWidth),
      screenHeight_(config_.screenHeight),
      windowWidth_(config_.screenWidth),
      windowHeight_(config_.screenHeight),
      viewport_{0, 0, config_.screenWidth, config_.screenHeight} {
    // Throwing here leaves g_current pointing at the first engine, because the destructor does not
    // run for an object whose constructor threw.
    if (g_current) throw std::logic_error("only one Engine at a time");
    g_current = this;
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    if (config_.assetDir.empty()) config_.assetDir = FindAssetFolder().found;
    if (config_.dataDir.empty()) config_.dataDir = DefaultDataDir();
    Time::Reset();
    Random::InitState(config_.seed);
    Resources::Init(config_.assetDir);
    Preferences::Open(config_.dataDir);
    RenderSystem::Init();
    AudioSystem::Open(!config_.headless);
}

Engine::~Engine() {
    // The scene goes first, while g_current and the subsystems are still up, so component teardown
    // can still reach them.
    scene_.reset();
    scheduler_.Clear();
    AudioSystem::Close();
    RenderSystem::Shutdown();
    Preferences::Close();
    Resources::Shutdown();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::RegisterScene(std::string name, int buildIndex, SceneBuild build) {
    scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

const Engine::SceneDef* Engine::FindScene(std::string_view name) const {
    for (const SceneDef& d : scenes_)
        if (d.name == name) return &d;
    return nullptr;
}

bool Engine::HasScene(std::string_view name) const { return FindScene(name) != nullptr; }

std::string Engine::SceneNameAt(int buildIndex) const {
    for (const SceneDef& d : scenes_)
        if (d.buildIndex == buildIndex) return d.name;
    return {};
}

void Engine::LoadSceneNow(std::string_view name) {
    const SceneDef* def = FindScene(name);
    if (!def) throw std::invalid_argument("no scene named " + std::string(name));
    SwitchTo(*def);
}

// Only the latest request is kept: a second call in the same frame replaces the first. An unknown
// name is dropped silently in Frame(), whereas LoadSceneNow() throws.
void Engine::RequestLoad(std::string_view name) {
    pendingLoad_ = std::string(name);
    hasPendingLoad_ = true;
}

void Engine::RequestLoad(int buildIndex) {
    const std::string name = SceneNameAt(buildIndex);
    if (!name.empty()) RequestLoad(name);
}

void Engine::SwitchTo(const SceneDef& def) {
    // These callbacks run while the old scene is still the current one.
    for (auto& f : sceneBuilding_) f(def.name);
    auto next = std::make_unique<Scene>(def.name, def.buildIndex);
    if (scene_) {
        // Survivors must move out before DestroyAll(), or they would be destroyed with the old
        // scene.
        scene_->TransferSurvivorsTo(*next);
        scene_->DestroyAll(false);
    }
    scene_ = std::move(next);
    ++sceneLoads_;
    scheduler_.Purge();
    physicsAccumulator_ = 0;
    // scene_ already points at the new scene here, so code run by the build that asks the engine
    // for its scene gets this one.
    Scene& s = *scene_;
    s.Build([&] { def.build(s); });
    for (auto& f : sceneLoaded_) f(s);
}

void Engine::SetScreenSize(int w, int h) {
    // A size of zero or less keeps the current value for that axis. The viewport then covers the
    // whole window, without side bars.
    if (w > 0) screenWidth_ = windowWidth_ = w;
    if (h > 0) screenHeight_ = windowHeight_ = h;
    viewport_ = {0, 0, windowWidth_, windowHeight_};
}

PixelRect Engine::PortraitViewport(int windowW, int windowH) {
    if (windowW <= 0 || windowH <= 0) return {0, 0, std::max(windowW, 1), std::max(windowH, 1)};
    // Wider than 9:16 (by more than rounding): a 9:16 column in the middle.
    const int w = static_cast<int>(std::lround(static_cast<double>(windowH) * 9.0 / 16.0));
    // A 1920x1080 window gives w = 608 (607.5 rounded up) and a column starting at x = 656.
    // Windows up to 609 wide at that height are used whole.
    if (w + 1 >= windowW) return {0, 0, windowW, windowH};
    return {(windowW - w) / 2, 0, w, windowH};
}

void Engine::SetWindowSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    windowWidth_ = w;
    windowHeight_ = h;
    viewport_ = PortraitViewport(w, h);
    screenWidth_ = viewport_.w;
    screenHeight_ = viewport_.h;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    // Both old states are read before the flag changes, since the helpers compare them with the
    // new ones.
    const bool wasSuspended = suspended(), wasPaused = paused_ || covered_;
    paused_ = paused;
    Suspend(wasSuspended);
    NotifyPause(wasPaused);
}

void Engine::SetFocusPaused(bool paused) {
    if (paused == focusPaused_) return;
    const bool wasSuspended = suspended();
    focusPaused_ = paused;
    Suspend(wasSuspended);
}

// Being covered is reported to components like a pause, but audio and the physics accumulator are
// left alone.
void Engine::SetCovered(bool covered) {
    if (covered == covered_) return;
    const bool wasPaused = paused_ || covered_;
    covered_ = covered;
    NotifyPause(wasPaused);
}

void Engine::Suspend(bool wasSuspended) {
    if (suspended() == wasSuspended) return;
    AudioSystem::SetPaused(suspended());
    // Time away is not caught up on.
    physicsAccumulator_ = 0;
    if (!suspended()) resumed_ = true;
}

void Engine::NotifyPause(bool wasPaused) {
    // The two causes count as one: if the app is covered and then paused, components hear true
    // once, and false only after both have ended.
    const bool nowPaused = paused_ || covered_;
    if (nowPaused == wasPaused || !scene_) return;
    scene_->ForEach<Component>([&](Component& c) { c.OnApplicationPause(nowPaused); });
}

void Engine::StepPhysics(double realDelta) {
    // Physics runs up to one step ahead of the frame's time and the draw shows the state in
    // between, so a display rate of 60 Hz or a divisor of it draws exactly the stepped state.
    physicsAccumulator_ += realDelta;
    int steps = 0;
    PhysicsWorld& physics = scene_->physics();
    // The small tolerance keeps rounding residue from triggering an extra step. With the
    // accumulator at 0, a frame of half a step runs one step and leaves minus half; the next such
    // frame brings it back to 0 and runs none.
    while (physicsAccumulator_ > 1e-9 && steps < kMaxStepsPerFrame) {
        physicsAccumulator_ -= Time::kFixedStep;
        ++steps;
        physics.RememberPrevious();
        scene_->RunFixedUpdates();
        physics.Step(Time::fixedDeltaTime());
        physics.DeliverEvents();
    }
    if (steps > 0) physics.RememberCurrent();
    if (physicsAccumulator_ > 0) physicsAccumulator_ = 0;  // a stall is dropped, not caught up
}

void Engine::DrawInterpolated(SDL_Renderer* renderer) {
    // An accumulator of minus half a step gives alpha 0.5, midway between the last two states; 0
    // gives 1, which needs no blending.
    const float alpha = static_cast<float>(1.0 + physicsAccumulator_ / Time::kFixedStep);
    PhysicsWorld& physics = scene_->physics();
    const bool blend = alpha < 1.0f;
    const bool boxed = !(viewport_ == PixelRect{0, 0, windowWidth_, windowHeight_});
    if (boxed) {
        const SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
        SDL_RenderSetViewport(renderer, &vp);
    }
    if (blend) physics.ShowBlend(alpha);
    RenderSystem::Draw(*scene_, renderer, screenWidth_, screenHeight_);
    // Puts the current physics state back after drawing, so the blended poses do not leak into
    // later game code.
    if (blend) physics.ShowCurrent();
    if (!boxed) return;
    SDL_RenderSetViewport(renderer, nullptr);
    const PixelRect window{0, 0, windowWidth_, windowHeight_};
    if (backdrop_) {
        backdrop_(renderer, window, viewport_);
        return;
    }
    SDL_SetRenderDrawColor(renderer, 16, 20, 28, 255);
    const SDL_Rect sides[2] = {{0, 0, viewport_.x, windowHeight_},
                               {viewport_.x + viewport_.w, 0, windowWidth_ - viewport_.x - viewport_.w, windowHeight_}};
    SDL_RenderFillRects(renderer, sides, 2);
}

void Engine::Frame(double realDelta) {
    if (!scene_ || suspended()) return;
    if (resumed_) {
        resumed_ = false;
        // The first frame after a suspension counts for at most one fixed step, however long the
        // time away was.
        realDelta = std::min(realDelta, Time::kFixedStep);
    }
    Time::Advance(realDelta);
    ++frames_;

    input_.Latch();
    UISystem::DispatchPointer(*scene_, input_);

    StepPhysics(realDelta);

    scene_->RunStarts();
    scene_->RunUpdates();
    scheduler_.RunDue();

    if (target_) {
        DrawInterpolated(target_);
        SDL_RenderPresent(target_);
    }

    scene_->FlushDestroy();

    if (hasPendingLoad_) {
        // Cleared before the switch, so a load requested while the new scene builds is kept for
        // the next frame.
        hasPendingLoad_ = false;
        const SceneDef* def = FindScene(pendingLoad_);
        if (def) SwitchTo(*def);
    }
}

// The caller owns the returned surface and must free it; null means that SDL could not create the
// surface or its renderer.
SDL_Surface* Engine::RenderToSurface() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, windowWidth_, windowHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    if (scene_) DrawInterpolated(r);
    // Presenting flushes queued drawing into the surface, which outlives the renderer destroyed
    // next.
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    return surface;
}

bool Engine::SaveScreenshot(const std::string& pngPath) {
    SDL_Surface* s = RenderToSurface();
    if (!s) return false;
    const ImageLibrary* img = ImageLibrary::Get();
    // SavePNG returns 0 on success; without the image library the result is false.
    const bool ok = img && img->SavePNG(s, pngPath.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
