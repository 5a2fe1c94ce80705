#include "content/Content.h"

#include <memory>

#include "content/MainScene.h"
#include "content/Sandbox.h"
#include "content/SceneLoadOnStart.h"
#include "content/StageReport.h"
#include "content/Templates.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "stage/GameMaster.h"

namespace content {

namespace {

// Build indices: the back key's target is index 0.
constexpr int kHomeIndex = 0;
constexpr int kMainIndex = 1;
constexpr int kMakeStageIndex = 2;
constexpr int kBootIndex = 3;
constexpr int kSandboxIndex = 10;

void BuildBoot(engine::Scene& scene) {
    scene.CreateObject("Boot")->AddComponent<SceneLoadOnStart>()->sceneName = "home";
}

void AddLabel(engine::Scene& scene, engine::GameObject* canvas, const char* text, float y, int size) {
    engine::GameObject* go = scene.CreateObject(text, canvas);
    go->AddComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {0, y}, {1000, size * 1.6f});
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = engine::Color::Hex(0x1d3557);
}

// Until the stage pages exist, home is a title over a live physics backdrop.
void BuildHome(engine::Scene& scene) {
    BuildSandbox(scene, 8);
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    AddLabel(scene, canvas, "Inkfuse", -260, 150);
    AddLabel(scene, canvas, "Draw lines. Save the town.", -420, 56);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
    inkfuse::templates::RegisterResources();
    inkfuse::RegisterStageReport();
    engine.RegisterScene("home", kHomeIndex, BuildHome);
    engine.RegisterScene("main", kMainIndex, [](engine::Scene& s) { inkfuse::BuildMainScene(s, false); });
    engine.RegisterScene("makeStage", kMakeStageIndex, [](engine::Scene& s) { inkfuse::BuildMainScene(s, true); });
    engine.RegisterScene("boot", kBootIndex, BuildBoot);
    engine.RegisterScene("sandbox", kSandboxIndex, [](engine::Scene& s) { BuildSandbox(s, 24); });
}

std::string PrepareLaunch(engine::Engine& engine, const Launch& launch, std::string& error) {
    std::string scene = launch.scene.empty() ? "boot" : launch.scene;
    if (launch.stage) {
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
