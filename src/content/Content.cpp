/*
 * Registers the game's scenes with the engine and turns a launch request into the name of the
 * first scene. RegisterScenes sets the backdrop, layers, shared resources and reports, then gives
 * each scene a name, a build index and a builder function. PrepareLaunch relies on those
 * registrations to check a scene name, and passes the chosen stage on through static members of
 * GameMaster. It therefore has to run after RegisterScenes and before the scene it names is
 * loaded.
 */
#include "content/Content.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "content/AdsContent.h"
#include "content/HomeScene.h"
#include "content/MainScene.h"
#include "content/ProgressReport.h"
#include "content/SaveNoticeUi.h"
#include "content/Sandbox.h"
#include "content/SoundBank.h"
#include "content/StageReport.h"
#include "content/Templates.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "stage/GameMaster.h"
#include "stage/HintController.h"
#include "stage/InitializeMaster.h"
#include "stage/SceneNames.h"

namespace content {

namespace {

// Build indices: the back key's target is index 0.
constexpr int kHomeIndex = 0;
constexpr int kMainIndex = 1;
constexpr int kMakeStageIndex = 2;
constexpr int kBootIndex = 3;
constexpr int kSandboxIndex = 10;

// The boot scene has no stage or menu of its own: it gets the sound player, the ads objects and
// the InitializeMaster component.
void BuildBoot(engine::Scene& scene) {
    inkfuse::sound::AddSePlayer(scene);
    inkfuse::adscontent::AddAds(scene, false);
    scene.CreateObject("Boot")->AddComponent<inkfuse::InitializeMaster>();
}

}  // namespace

void ConfigureLayers(engine::PhysicsLayers& layers) {
    namespace names = inkfuse::names;
    layers.SetName(names::kLayerBall, names::kLayerBallName);
    layers.SetName(names::kLayerIgnoreBall, names::kLayerIgnoreBallName);
    // The pair is ignored by layer number; the names set above are labels for the same numbers.
    layers.Ignore(names::kLayerBall, names::kLayerIgnoreBall);
}

namespace {

// Beside the portrait screen in a wide window: the evening sky over the town, darkening
// towards the edges, with a soft rim where the game's column begins.
void DrawBackdrop(SDL_Renderer* r, const engine::PixelRect& window, const engine::PixelRect& screen) {
    const SDL_Color top{0x1d, 0x2b, 0x3a, 255}, bottom{0x31, 0x47, 0x5e, 255}, rim{0x8e, 0xca, 0xe6, 90};
    auto quad = [r](float x0, float x1, float h, SDL_Color a, SDL_Color b, SDL_Color c, SDL_Color d) {
        // Corners run clockwise from the top left, and the two triangles share the diagonal from
        // corner 0 to corner 2. The colours a to d follow the same order.
        const SDL_Vertex v[4] = {{{x0, 0}, a, {0, 0}}, {{x1, 0}, b, {0, 0}}, {{x1, h}, c, {0, 0}}, {{x0, h}, d, {0, 0}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
    };
    const float h = static_cast<float>(window.h);
    const float left = static_cast<float>(screen.x), right = static_cast<float>(screen.x + screen.w);
    const float w = static_cast<float>(window.w);
    // The side areas reach from the window's edges to the game's column, so they have no width
    // when the column fills the window.
    quad(0, left, h, top, top, bottom, bottom);
    quad(right, w, h, top, top, bottom, bottom);
    // Same colour as the rim with zero alpha, so the glow fades out without shifting towards
    // black.
    const SDL_Color clear{rim.r, rim.g, rim.b, 0};
    // A column 1000 pixels wide gets a glow of 30; below about 133 pixels the minimum of 4
    // applies.
    const float glow = std::max(4.0f, static_cast<float>(screen.w) * 0.03f);
    quad(left - glow, left, h, clear, rim, rim, clear);
    quad(right, right + glow, h, rim, clear, clear, rim);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine.SetBackdrop(DrawBackdrop);
    ConfigureLayers(engine.layers());
    inkfuse::templates::RegisterResources();
    inkfuse::RegisterStageReport();
    inkfuse::RegisterProgressReport();
    inkfuse::sound::RegisterSoundReport();
    inkfuse::sound::StopLoopsOnSceneChange(engine);
    inkfuse::adscontent::RegisterAdsResources(engine.config().headless);
    engine.RegisterScene("home", kHomeIndex, [](engine::Scene& s) {
        inkfuse::BuildHomeScene(s);
        inkfuse::adscontent::AddAds(s, true);
        inkfuse::AddSaveNotice(s);
    });
    engine.RegisterScene("main", kMainIndex, [](engine::Scene& s) {
        inkfuse::BuildMainScene(s, false);
        inkfuse::adscontent::AddAds(s, true);
        inkfuse::AddSaveNotice(s);
    });
    engine.RegisterScene("makeStage", kMakeStageIndex, [](engine::Scene& s) {
        // Built by the same function as "main", with the flag that makes it the authoring version.
        inkfuse::BuildMainScene(s, true);
        inkfuse::adscontent::AddAds(s, false);
    });
    engine.RegisterScene("boot", kBootIndex, BuildBoot);
    engine.RegisterScene("sandbox", kSandboxIndex, [](engine::Scene& s) { BuildSandbox(s, 24); });
}

std::string PrepareLaunch(engine::Engine& engine, const Launch& launch, std::string& error) {
    std::string scene = launch.scene.empty() ? "boot" : launch.scene;
    // A launch is a new run (the lab opens many in one process): no failures or hints carried over.
    inkfuse::HintController::ForgetRun();
    // Assigned even when empty, which clears a record left by an earlier launch in this process.
    inkfuse::GameMaster::customRecord = launch.customRecord;
    // A custom record takes precedence over a stage number when both are given.
    if (!launch.customRecord.empty()) {
        inkfuse::GameMaster::stageNo = 0;
        inkfuse::GameMaster::createStage = true;
        // An explicitly named scene is kept. Stage 5 without a scene opens "main", while stage 5
        // with "home" opens "home" with the stage number already set.
        if (launch.scene.empty()) scene = "main";
    } else if (launch.stage) {
        // The stage is opened as the home screen would open it.
        inkfuse::GameMaster::stageNo = *launch.stage;
        inkfuse::GameMaster::createStage = true;
        if (launch.scene.empty()) scene = "main";
    }
    // Checked after the defaults are applied, so the final name is tested. On success error is
    // left as it was.
    if (!engine.HasScene(scene)) {
        error = "unknown scene \"" + scene + "\"";
        return {};
    }
    return scene;
}

}  // namespace content
