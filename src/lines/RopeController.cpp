/*
 * Starts ink lines from an anchor and keeps the anchor's markers matched to whether it has a line.
 * In free-draw mode Start makes the line at once from the anchor's own prefab; in the other modes
 * Update waits for a press on the touch child and loads the prefab by name. Both paths go through
 * StartLine and then Grab(true).
 */
#include "lines/RopeController.h"

#include <memory>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "lines/LinePointer.h"
#include "lines/RopeBehavior.h"
#include "stage/PlayMaster.h"
#include "stage/SceneNames.h"

namespace inkfuse {

namespace {

void Show(engine::GameObject* owner, int child, bool shown) {
    if (owner && child < owner->childCount()) owner->GetChild(child)->SetActive(shown);
}

}  // namespace

void RopeController::Grab(bool b) {
    engine::GameObject* go = gameObject();
    if (isStartPoint) {
        Show(go, names::kAnchorConnectedSlot, false);
        Show(go, names::kAnchorFreeSlot, false);
        Show(go, names::kAnchorStartSlot, true);
        // The hint is a child of the start marker, so the marker must exist before it can be
        // fetched.
        if (go->childCount() > names::kAnchorStartSlot)
            Show(go->GetChild(names::kAnchorStartSlot), names::kAnchorStartHintSlot, !b);
    } else {
        Show(go, names::kAnchorConnectedSlot, b);
        Show(go, names::kAnchorFreeSlot, !b);
        Show(go, names::kAnchorStartSlot, false);
    }
}

void RopeController::Start() {
    gm = FindFirst<PlayMaster>();
    Grab(false);
    if (!gm || gm->mode != PlayMaster::MODE::FREE_DRAW) return;
    if (!haveRope) StartLine(ropeObject);
    Grab(true);
}

void RopeController::Update() {
    if (!gm || gm->mode == PlayMaster::MODE::FREE_DRAW) return;
    if (gm->status == PlayMaster::STATUS::FINISHED || !engine::Input::GetPointerDown()) return;
    const engine::Vec3 p = line_pointer::PointerWorld();
    engine::Collider2D* first = line_pointer::FirstColliderUnder({p.x, p.y}, hits_);
    // Only the first collider found under the pointer counts; if that belongs to another object,
    // the press starts nothing here.
    if (!first || gameObject()->childCount() == 0 ||
        first->gameObject() != gameObject()->GetChild(names::kAnchorTouchSlot))
        return;
    if (haveRope) return;
    const auto line = engine::Resources::Load<engine::Prefab>("RopeObject");
    if (!line) return;
    StartLine(*line);
    Grab(true);
}

void RopeController::StartLine(const engine::Prefab& line) {
    // The old line is broken before its reference is dropped and replaced.
    if (ropeBehavior) ropeBehavior->Broken(false, false);
    ropeBehavior.reset();
    engine::GameObject* go = scene().Instantiate(line);
    ropeBehavior = go->GetComponent<RopeBehavior>();
    if (ropeBehavior) ropeBehavior->Initialized(this);
}

}  // namespace inkfuse
