#include "content/Content.h"

#include <memory>

#include "content/AdsContent.h"
#include "content/HomeScene.h"
#include "content/MainScene.h"
#include "content/ProgressReport.h"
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
    layers.Ignore(names::kLayerBall, names::kLayerIgnoreBall);
}

void RegisterScenes(engine::Engine& engine) {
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
    });
    engine.RegisterScene("main", kMainIndex, [](engine::Scene& s) {
        inkfuse::BuildMainScene(s, false);
        inkfuse::adscontent::AddAds(s, true);
    });
    engine.RegisterScene("makeStage", kMakeStageIndex, [](engine::Scene& s) {
        inkfuse::BuildMainScene(s, true);
        inkfuse::adscontent::AddAds(s, false);
    });
    engine.RegisterScene("boot", kBootIndex, BuildBoot);
    engine.RegisterScene("sandbox", kSandboxIndex, [](engine::Scene& s) { BuildSandbox(s, 24); });
}

std::string PrepareLaunch(engine::Engine& engine, const Launch& launch, std::string& error) {
    std::string scene = launch.scene.empty() ? "boot" : launch.scene;
    inkfuse::GameMaster::customRecord = launch.customRecord;
    if (!launch.customRecord.empty()) {
        inkfuse::GameMaster::stageNo = 0;
        inkfuse::GameMaster::createStage = true;
        if (launch.scene.empty()) scene = "main";
    } else if (launch.stage) {
        // The stage is opened as the home screen would open it.
        inkfuse::GameMaster::stageNo = *launch.stage;
        inkfuse::GameMaster::createStage = true;
        if (launch.scene.empty()) scene = "main";
    }
    if (!engine.HasScene(scene)) {
        error = "unknown scene \"" + scene + "\"";
        return {};
    }
    return scene;
}

}  // namespace content
