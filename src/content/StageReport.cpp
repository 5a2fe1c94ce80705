/*
 * Builds a JSON snapshot of the stage in play each time the registered callback runs, so nothing
 * is cached here. The game master is looked up first, and without one the whole section is null.
 * Lives, ink, lines, panels, bombs and hints are then read from their own components, and a
 * missing lives or ink component yields zeros instead of dropping its keys.
 */
#include "content/StageReport.h"

#include <nlohmann/json.hpp>

#include "bombs/BallController.h"
#include "bombs/LifeController.h"
#include "engine/Engine.h"
#include "engine/Report.h"
#include "engine/Scene.h"
#include "lines/InkController.h"
#include "lines/RopeBehavior.h"
#include "stage/GameMaster.h"
#include "stage/HintController.h"
#include "stage/StageCatalog.h"
#include "stage/SceneNames.h"

namespace inkfuse {

namespace {

const char* StatusName(GameMaster::STATUS s) {
    switch (s) {
        case GameMaster::STATUS::READY: return "READY";
        case GameMaster::STATUS::START: return "START";
        case GameMaster::STATUS::FINISHED: return "FINISHED";
    }
    // Reached only by a value outside the cases above, so the report still gets a valid string.
    return "READY";
}

// A null object counts as not shown, so callers can pass optional panels and buttons unchecked.
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

nlohmann::json Describe() {
    // HasCurrent has to be tested before Current is used; the nullptr returned becomes a JSON
    // null.
    if (!engine::Engine::HasCurrent() || !engine::Engine::Current().hasScene()) return nullptr;
    engine::Scene& scene = engine::Engine::Current().scene();
    GameMaster* gm = scene.FindFirst<GameMaster>(true);
    if (!gm) return nullptr;
    nlohmann::json s = nlohmann::json::object();
    s["number"] = GameMaster::stageNo;
    s["status"] = StatusName(gm->status);
    s["createStage"] = GameMaster::createStage;
    s["makeStage"] = gm->makeStage;
    s["cleared"] = gm->cleared();
    s["failed"] = gm->failed();

    LifeController* lc = scene.FindFirst<LifeController>(true);
    s["bombsTotal"] = lc ? static_cast<int>(lc->bombUIs.size()) : 0;
    s["bombsLeft"] = lc ? lc->GetLifeCount() : 0;

    InkController* ink = scene.FindFirst<InkController>(true);
    s["inkLimit"] = ink ? ink->inkLimit : 0.0f;
    s["inkLeft"] = ink ? ink->inkValue : 0.0f;
    // What the clear would keep: a hint may cap the gauge's count.
    s["stars"] = gm->StarCount();
    s["inkUsed"] = ink ? ink->inkLimit - ink->inkValue : 0.0f;

    int placed = 0, drawing = 0, breaking = 0;
    scene.ForEach<RopeBehavior>([&](RopeBehavior& line) {
        // Lines already due for destruction are left out of all three counts.
        if (line.gameObject()->destroyPending()) return;
        // Breaking is tested first, so a line that is both breaking and stretching is counted
        // once, as breaking.
        if (line.isBreaking)
            ++breaking;
        else if (line.isStretching)
            ++drawing;
        else
            ++placed;
    });
    s["linesPlaced"] = placed;
    s["linesDrawing"] = drawing;
    s["linesBreaking"] = breaking;

    s["panels"] = {{"start", Shown(gm->startPanel)},
                   {"clear", Shown(gm->clearPanel)},
                   {"failed", Shown(gm->failedPanel)},
                   {"retry", Shown(gm->retryBtn)}};
    engine::GameObject* allStar = nullptr;
    // The button is searched for under the panel's first child; with no panel or no child, allStar
    // stays null and is reported as false.
    if (gm->clearPanel && gm->clearPanel->childCount() > 0)
        allStar = gm->clearPanel->GetChild(0)->Find(names::kAllStarButton);
    s["allStarButton"] = Shown(allStar);
    int lit = 0;
    // A slot is lit when its first child is shown: three slots with two such children give 2.
    for (engine::GameObject* slot : gm->clearStar)
        if (slot && slot->childCount() > 0 && Shown(slot->GetChild(0))) ++lit;
    s["litStars"] = lit;

    int live = 0;
    scene.ForEach<BallController>([&](BallController& b) {
        if (!b.isFake && !b.gameObject()->destroyPending()) ++live;
    });
    s["liveBombs"] = live;

    // Unlike the keys above, "hint" is absent altogether when the scene has no hint controller.
    if (HintController* h = scene.FindFirst<HintController>(true)) {
        s["hint"] = {{"available", h->available()},
                     {"level", h->level()},
                     {"failures", h->failures()},
                     {"button", Shown(h->playButton)},
                     {"panelButton", Shown(h->panelButton)},
                     {"dot", h->DotShown()},
                     {"ghosts", h->GhostsShown()}};
    }
    return s;
}

}  // namespace

void RegisterStageReport() {
    engine::Report::AddSection("stage", [] { return Describe(); });
    // Every record refused this run, one line each, as written on standard error.
    engine::Report::AddSection("recordErrors", [] { return nlohmann::json(StageCatalog::Get().errors()); });
}

}  // namespace inkfuse
