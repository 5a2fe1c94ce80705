/*
 * Turns a press over the drawable area into a new start anchor at the pointer, while play is
 * running in free-draw mode.
 */
#include "lines/FreeDrawController.h"

#include "audio/SeManager.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "lines/InkController.h"
#include "lines/LinePointer.h"
#include "stage/PlayMaster.h"

namespace inkfuse {

void FreeDrawController::Awake() { ic = FindFirst<InkController>(); }

void FreeDrawController::Start() {
    gm = FindFirst<PlayMaster>();
    se = FindFirst<SeManager>();
    SetEnabled(gm && gm->mode == PlayMaster::MODE::FREE_DRAW);
}

void FreeDrawController::Update() {
    if (gm->status != PlayMaster::STATUS::START || gm->resetting()) return;
    // Looked at every frame of play, pressed or not.
    const engine::Vec3 p = line_pointer::PointerWorld();
    const bool inArea = line_pointer::InDrawableArea({p.x, p.y}, hits_);
    if (!engine::Input::GetPointerDown() || !inArea) return;
    scene().Instantiate(ropePoint, p);
    if (se) se->PlayDrawStart();
    // Sets isTouched, which stops MovingDelay from hiding the gauge until the line's Release
    // clears it.
    if (ic) ic->MoveDown();
}

}  // namespace inkfuse
