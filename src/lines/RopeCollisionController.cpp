#include "lines/RopeCollisionController.h"

#include <string_view>

#include "engine/Collider2D.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "lines/RopeBehavior.h"
#include "engine/Preferences.h"
#include "platform/VibrateScript.h"
#include "progress/Const.h"
#include "stage/PlayMaster.h"
#include "stage/SceneNames.h"

namespace inkfuse {

namespace {

// The tag of the object hit: its body's object or the collider's own.
bool OtherIs(const engine::Collision2D& c, std::string_view tag) {
    if (c.gameObject && c.gameObject->CompareTag(tag)) return true;
    return c.collider && c.collider->gameObject()->CompareTag(tag);
}

}  // namespace

void RopeCollisionController::Start() {
    rb2d = GetComponent<engine::Rigidbody2D>();
    gm = FindFirst<PlayMaster>();
}

void RopeCollisionController::Update() {
    // Physics may have pushed the part while the line was drawn.
    transform().SetLocalPosition(offsetVec);
    const bool stretching = ropeBehavior && ropeBehavior->isStretching;
    if (gm && gm->mode == PlayMaster::MODE::SNAP_DRAW_ALWAYSCOLLISION)
        SetState(names::kLayerDefault, true);
    else if (stretching)
        SetState(names::kLayerIgnoreBall, false);
    else
        SetState(names::kLayerDefault, true);
}

void RopeCollisionController::SetState(int layer, bool kinematic) {
    if (gameObject()->layer != layer) gameObject()->layer = layer;
    if (!rb2d) return;
    if (!kinematic) {
        // Drawn lines only report contacts; they never carry momentum from one frame on.
        rb2d->SetVelocity({0, 0});
        rb2d->SetAngularVelocity(0);
    }
    if (rb2d->isKinematic() == kinematic) return;
    rb2d->SetIsKinematic(kinematic);
    // A placed line stands still, whatever the drawing pushed into it.
    rb2d->SetVelocity({0, 0});
    rb2d->SetAngularVelocity(0);
}

void RopeCollisionController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!ropeBehavior || !gm) return;
    const engine::GameObject* body = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : nullptr;
    const bool scissors =
        other.gameObject()->CompareTag(names::kTagScissors) || (body && body->CompareTag(names::kTagScissors));
    if (scissors && gm->mode != PlayMaster::MODE::SNAP_DRAW_NOTDESTROYED) ropeBehavior->Broken(true, true);
}

void RopeCollisionController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!gm) return;
    if (OtherIs(collision, "BallIgnoreGimick")) return;
    if (OtherIs(collision, names::kTagBall) && gm->status != PlayMaster::STATUS::FINISHED) {
        if (gm->mode != PlayMaster::MODE::SNAP_DRAW_NOTDESTROYED) {
            if (ropeBehavior) ropeBehavior->Broken(true, false);
            // Switched off means nothing vibrates, this pulse included.
            if (engine::Preferences::GetInt(Const::prefVibration, 1) == 1) VibrateScript::Vibrate(30);
        }
        return;
    }
    if (OtherIs(collision, "Gimmick")) isHit = true;
}

void RopeCollisionController::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (OtherIs(collision, "Gimmick")) isHit = false;
}

}  // namespace inkfuse
