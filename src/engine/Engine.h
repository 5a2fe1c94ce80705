#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/PhysicsLayers.h"
#include "engine/Scheduler.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Scene;

struct EngineConfig {
    bool headless = true;
    int screenWidth = 540;
    int screenHeight = 960;
    std::string assetDir;  // shipped assets; empty = the build's asset folder
    std::string dataDir;   // preferences and other files of the player; empty = SDL's pref path
    uint32_t seed = 1;
    bool dev = false;  // the development ("editor") run
};

// The main loop's owner: the active scene, the scene registry, time, input and the frame order
// input -> physics steps and their callbacks -> Start -> Update -> sequences -> render ->
// end-of-frame destruction -> pending scene load.
class Engine {
public:
    using SceneBuild = std::function<void(Scene&)>;

    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& config() const { return config_; }
    InputState& input() { return input_; }
    // The timed sequences of this engine's components.
    Scheduler& scheduler() { return scheduler_; }
    // This engine's layer names and collision matrix; the game sets them up before its scenes.
    PhysicsLayers& layers() { return layers_; }

    // Scenes by name and build index.
    void RegisterScene(std::string name, int buildIndex, SceneBuild build);
    bool HasScene(std::string_view name) const;
    std::string SceneNameAt(int buildIndex) const;
    // Replaces the active scene right away (start of a run, tests).
    void LoadSceneNow(std::string_view name);
    // Replaces the active scene after the current frame.
    void RequestLoad(std::string_view name);
    void RequestLoad(int buildIndex);
    Scene& scene() { return *scene_; }
    bool hasScene() const { return scene_ != nullptr; }

    // One frame of `realDelta` seconds.
    void Frame(double realDelta);
    int64_t frames() const { return frames_; }

    // Where frames are drawn: a window's renderer, or none (headless).
    void SetRenderTarget(SDL_Renderer* renderer) { target_ = renderer; }
    // Draws the current state into a new software surface of the screen size (caller frees it).
    SDL_Surface* RenderToSurface();
    bool SaveScreenshot(const std::string& pngPath);

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h);

    // The app goes to the background or returns; components hear of it, and physics does not try
    // to catch up on the time spent away.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Hooks run when a scene has been built (used by tools and tests).
    void OnSceneLoaded(std::function<void(Scene&)> f) { sceneLoaded_.push_back(std::move(f)); }
    // Hooks run just before a scene is built, with its name (a replay that starts with a scene
    // seeds the random numbers here, as a fresh run would).
    void OnSceneBuilding(std::function<void(const std::string&)> f) { sceneBuilding_.push_back(std::move(f)); }

private:
    struct SceneDef {
        std::string name;
        int buildIndex;
        SceneBuild build;
    };
    const SceneDef* FindScene(std::string_view name) const;
    void SwitchTo(const SceneDef& def);
    void StepPhysics(double realDelta);

    EngineConfig config_;
    InputState input_;
    PhysicsLayers layers_;
    Scheduler scheduler_;
    std::vector<SceneDef> scenes_;
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
    double physicsAccumulator_ = 0;
    int64_t frames_ = 0;
    SDL_Renderer* target_ = nullptr;
    int screenWidth_, screenHeight_;
    bool quitRequested_ = false;
    bool paused_ = false;
    std::vector<std::function<void(Scene&)>> sceneLoaded_;
    std::vector<std::function<void(const std::string&)>> sceneBuilding_;
};

// The game's view of scene loading.
class SceneManager {
public:
    static void LoadScene(std::string_view name) { Engine::Current().RequestLoad(name); }
    static void LoadScene(int buildIndex) { Engine::Current().RequestLoad(buildIndex); }
    static Scene& GetActiveScene() { return Engine::Current().scene(); }
};

// Screen size in pixels.
class Screen {
public:
    static int width() { return Engine::Current().screenWidth(); }
    static int height() { return Engine::Current().screenHeight(); }
};

class Application {
public:
    static void Quit() { Engine::Current().Quit(); }
    static bool isEditor() { return Engine::Current().config().dev; }
};

}  // namespace engine
