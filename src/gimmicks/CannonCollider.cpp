/*
 * Registers itself with its cannon at Start, then passes the first tagged body that enters to the
 * cannon, parents it here and stops catching.
 */
#include "gimmicks/CannonCollider.h"

#include "engine/GameObject.h"
#include "gimmicks/CannonController.h"
#include "stage/SceneNames.h"

namespace inkfuse {

void CannonCollider::Start() {
    if (cc) cc->cc = this;
}

void CannonCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!cc || usedCannon || !other.gameObject()->CompareTag(names::kTagBall)) return;
    engine::Rigidbody2D* rgd = other.attachedRigidbody();
    if (!rgd) return;
    // SetBall zeroes velocity and gravity, so the body doesn't drift off once parented.
    cc->SetBall(rgd);
    // The bomb rides in the mouth while the barrel turns.
    engine::GameObject* ball = rgd->gameObject();
    ball->transform().SetParent(&transform(), true);
    ball->transform().SetLocalPosition(engine::Vec3(0, 0, 0));
    if (auto* own = GetComponent<engine::Collider2D>()) own->SetEnabled(false);
    usedCannon = true;
}

}  // namespace inkfuse
