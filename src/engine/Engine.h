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

// A rectangle of whole pixels, origin at the top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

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
    // How many scenes this engine has loaded so far.
    size_t sceneLoads() const { return sceneLoads_; }

    // Where frames are drawn: a window's renderer, or none (headless).
    void SetRenderTarget(SDL_Renderer* renderer) { target_ = renderer; }
    // Draws the current state into a new software surface of the screen size (caller frees it).
    SDL_Surface* RenderToSurface();
    bool SaveScreenshot(const std::string& pngPath);

    // The screen the game sees: the part of the window it is drawn in.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // A screen that is the whole window.
    void SetScreenSize(int w, int h);
    // The window's drawable size in pixels. The game stays portrait: a window wider than 9:16
    // gets a centred 9:16 screen with a backdrop on both sides; a taller one is all screen.
    void SetWindowSize(int w, int h);
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    const PixelRect& viewport() const { return viewport_; }
    static PixelRect PortraitViewport(int windowW, int windowH);
    // Draws the sides a wide window leaves beside the screen (the default is a plain dark fill).
    using Backdrop = std::function<void(SDL_Renderer*, const PixelRect& window, const PixelRect& screen)>;
    void SetBackdrop(Backdrop backdrop) { backdrop_ = std::move(backdrop); }

    // The app goes to the background or returns. Components hear of it; while it is away frames
    // do nothing (no game time, no physics, no drawing) and the sound holds; the first frame
    // back advances at most one physics step.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    // The window lost the focus (desktop): frames and sound stop as for the background, but
    // the app never left, so components hear nothing.
    void SetFocusPaused(bool paused);
    bool focusPaused() const { return focusPaused_; }
    // Something drawn by the app itself covers it (a full-screen ad): components hear of a pause
    // as for the background, while frames go on so the cover can be drawn and closed.
    void SetCovered(bool covered);
    // Frames do nothing: the app is away or out of focus. The runner waits for events then.
    bool suspended() const { return paused_ || focusPaused_; }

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
    void Suspend(bool wasSuspended);
    void NotifyPause(bool wasPaused);
    // Draws with the moving bodies between their last two physics poses, into the viewport,
    // with the backdrop beside it.
    void DrawInterpolated(SDL_Renderer* renderer);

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
    size_t sceneLoads_ = 0;
    SDL_Renderer* target_ = nullptr;
    int screenWidth_, screenHeight_;
    int windowWidth_, windowHeight_;
    PixelRect viewport_;
    Backdrop backdrop_;
    bool quitRequested_ = false;
    bool paused_ = false, focusPaused_ = false, covered_ = false;
    bool resumed_ = false;  // the next frame is the first after a suspension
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
