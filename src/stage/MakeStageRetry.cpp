/*
 * Resets an authoring scene in place, without reloading it. SaveObj has to run before Retry: it
 * collects the gimmicks and the timeline, and without it neither is reset.
 */
#include "stage/MakeStageRetry.h"

#include "bombs/BallController.h"
#include "bombs/BombTimeLineController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "gimmicks/MoveObjectController.h"
#include "lines/InkController.h"
#include "lines/RopeBehavior.h"
#include "stage/GameMaster.h"

namespace inkfuse {

void MakeStageRetry::SaveObj() {
    btlc = FindFirst<BombTimeLineController>();
    // Saving again replaces the list, so no gimmick is held twice.
    objs.clear();
    scene().ForEach<MoveObjectController>([&](MoveObjectController& m) { objs.emplace_back(&m); });
}

void MakeStageRetry::Retry() {
    for (const engine::Ref<MoveObjectController>& m : objs)
        if (m) m->Initialize();
    scene().ForEach<RopeBehavior>([](RopeBehavior& r) { r.Broken(false, false); });
    scene().ForEach<BallController>([&](BallController& b) { scene().Destroy(b.gameObject()); });
    GameMaster* gm = FindFirst<GameMaster>();
    // By now gimmicks, ropes and balls are already reset; without a GameMaster the panels, ink and
    // timeline stay as they are.
    if (!gm) return;
    gm->GameOver();
    for (engine::GameObject* panel : {gm->clearPanel, gm->failedPanel, gm->startPanel})
        if (panel) panel->SetActive(false);
    if (InkController* ic = FindFirst<InkController>()) ic->Initialized(gm->limitLength, gm->evaluLegths);
    if (btlc) {
        btlc->InitTime();
        btlc->ResetTime();
    }
}

}  // namespace inkfuse
