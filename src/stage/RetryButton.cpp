/*
 * Restarts the attempt inside the loaded scene, using the timeline and ink controllers that Start
 * looked up.
 */
#include "stage/RetryButton.h"

#include "bombs/BallController.h"
#include "bombs/BombTimeLineController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "lines/InkController.h"
#include "lines/RopeBehavior.h"
#include "stage/GameMaster.h"

namespace inkfuse {

void RetryButton::Start() {
    gm = FindFirst<GameMaster>();
    btlc = FindFirst<BombTimeLineController>();
    ic = FindFirst<InkController>();
}

void RetryButton::Click() {
    // A finished stage ignores the press, so its result is not undone from here.
    if (gm && gm->status == GameMaster::STATUS::FINISHED) return;
    GameMaster* first = FindFirst<GameMaster>();
    if (first) first->GameOver();
    if (btlc) btlc->ResetTime();
    if (ic && first) ic->Initialized(first->limitLength, first->evaluLegths);
    gameObject()->SetActive(false);
    scene().ForEach<BallController>([&](BallController& b) {
        // Moved far off before the destroy call, so the ball no longer sits in the playfield
        // whenever its removal takes effect.
        b.transform().SetPosition(engine::Vec3(100, 100, 0));
        scene().Destroy(b.gameObject());
    });
    scene().ForEach<RopeBehavior>([](RopeBehavior& r) { r.Broken(false, false); });
}

}  // namespace inkfuse
