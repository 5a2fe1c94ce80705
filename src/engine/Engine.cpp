#include "engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "engine/AudioSystem.h"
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
    SDL_free(p);
    return s;
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), screenWidth_(config_.screenWidth), screenHeight_(config_.screenHeight) {
    if (g_current) throw std::logic_error("only one Engine at a time");
    g_current = this;
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    if (config_.assetDir.empty()) config_.assetDir = INKFUSE_ASSET_DIR;
    if (config_.dataDir.empty()) config_.dataDir = DefaultDataDir();
    Time::Reset();
    Random::InitState(config_.seed);
    Resources::Init(config_.assetDir);
    Preferences::Open(config_.dataDir);
    RenderSystem::Init();
    AudioSystem::Open(!config_.headless);
}

Engine::~Engine() {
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

void Engine::RequestLoad(std::string_view name) {
    pendingLoad_ = std::string(name);
    hasPendingLoad_ = true;
}

void Engine::RequestLoad(int buildIndex) {
    const std::string name = SceneNameAt(buildIndex);
    if (!name.empty()) RequestLoad(name);
}

void Engine::SwitchTo(const SceneDef& def) {
    for (auto& f : sceneBuilding_) f(def.name);
    auto next = std::make_unique<Scene>(def.name, def.buildIndex);
    if (scene_) {
        scene_->TransferSurvivorsTo(*next);
        scene_->DestroyAll(false);
    }
    scene_ = std::move(next);
    scheduler_.Purge();
    physicsAccumulator_ = 0;
    Scene& s = *scene_;
    s.Build([&] { def.build(s); });
    for (auto& f : sceneLoaded_) f(s);
}

void Engine::SetScreenSize(int w, int h) {
    if (w > 0) screenWidth_ = w;
    if (h > 0) screenHeight_ = h;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused) physicsAccumulator_ = 0;
    if (scene_) scene_->ForEach<Component>([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::StepPhysics(double realDelta) {
    physicsAccumulator_ += realDelta;
    int steps = 0;
    while (physicsAccumulator_ + 1e-9 >= Time::kFixedStep && steps < kMaxStepsPerFrame) {
        physicsAccumulator_ -= Time::kFixedStep;
        ++steps;
        scene_->physics().Step(static_cast<float>(Time::kFixedStep * Time::timeScale()));
        scene_->physics().DeliverEvents();
    }
    if (physicsAccumulator_ >= Time::kFixedStep) physicsAccumulator_ = 0;
}

void Engine::Frame(double realDelta) {
    if (!scene_) return;
    Time::Advance(realDelta);
    ++frames_;

    input_.Latch();
    UISystem::DispatchPointer(*scene_, input_);

    StepPhysics(realDelta);

    scene_->RunStarts();
    scene_->RunUpdates();
    scheduler_.RunDue();

    if (target_) {
        RenderSystem::Draw(*scene_, target_, screenWidth_, screenHeight_);
        SDL_RenderPresent(target_);
    }

    scene_->FlushDestroy();

    if (hasPendingLoad_) {
        hasPendingLoad_ = false;
        const SceneDef* def = FindScene(pendingLoad_);
        if (def) SwitchTo(*def);
    }
}

SDL_Surface* Engine::RenderToSurface() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, screenWidth_, screenHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    if (scene_) RenderSystem::Draw(*scene_, r, screenWidth_, screenHeight_);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    return surface;
}

bool Engine::SaveScreenshot(const std::string& pngPath) {
    SDL_Surface* s = RenderToSurface();
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
