#include "gimmicks/MoveObjectController.h"

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "stage/PlayMaster.h"

namespace inkfuse {

using GT = GimmickInfo::GIMMICK_TYPE;

const char* MoveObjectController::HandleResource(GT type, float moveX, float moveY) {
    switch (type) {
        case GT::BOUNCE_HALF:
        case GT::BOUNCE_ONE:
        case GT::NO_BOUNCE:
        case GT::SPRING:
            if (moveX > 0 && moveY > 0) return "GimmickController/Cross";
            if (moveX > 0) return "GimmickController/Lateral";
            if (moveY > 0) return "GimmickController/Vertical";
            return nullptr;
        case GT::SWING_BOUNCE_HALF:
        case GT::SWING_BOUNCE_ONE:
        case GT::SWING_NO_BOUNCE:
            return "GimmickController/Rotate";
        default:
            return nullptr;
    }
}

engine::GameObject* MoveObjectController::Root() const {
    engine::GameObject* p = gameObject()->parent();
    return p ? p : gameObject();
}

void MoveObjectController::Start() {
    gm = scene().FindFirst<PlayMaster>();
    // Taken here, after the builder has turned the gimmick, so a reset restores the built pose.
    startRotate = transform().localEulerAngles();
    SetGimmickController();
    Initialize();
}

void MoveObjectController::SetGimmickController() {
    const char* path = HandleResource(type, moveX, moveY);
    if (!path) return;
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return;
    engine::GameObject* handle = scene().Instantiate(*prefab);
    // Keeping its world placement keeps the handle at its own size, however the gimmick is scaled.
    handle->SetParent(gameObject(), true);
    handle->transform().SetPosition(transform().position());
    gimmickCtrl = handle;
}

void MoveObjectController::Initialize() {
    // The body goes back onto the root; the root keeps where the player dragged it.
    transform().SetLocalPosition(engine::Vec3(0, 0, 0));
    transform().SetLocalEulerAngles(startRotate);
    signX = signY = 1;
    pos = {0, 0};
    Root()->SetActive(true);
    if (gimmickCtrl) gimmickCtrl->SetActive(true);
    isStarted = false;
}

bool MoveObjectController::PressedOnThis() {
    // Bodies moved by a drag this frame must be where the query looks.
    engine::Physics2D::SyncTransforms();
    const engine::Vec3 m = engine::Input::pointerWorldPosition();
    engine::Physics2D::OverlapPointAll(engine::Vec2(m.x, m.y), hits_);
    if (hits_.empty()) return false;
    // The topmost collider is the newest one: handles and gimmicks lie over the playfield's own
    // areas (the drawable area covers everything), and of two stacked gimmicks only one is taken.
    const engine::Transform& hit = hits_.back()->gameObject()->transform();
    return &hit == &transform() || hit.IsChildOf(&transform());
}

void MoveObjectController::Update() {
    if (isStarted) return;

    if (engine::Input::GetPointerDown()) {
        if (PressedOnThis()) catchObj = true;
        preMousePos = engine::Input::pointerPosition();
        // A tap that ends within the frame of its press has already let go.
        if (engine::Input::GetPointerUp()) catchObj = false;
    } else if (engine::Input::GetPointer() && catchObj) {
        engine::Transform& root = Root()->transform();
        const engine::Vec3 p = root.position();
        const engine::Vec3 m = engine::Input::pointerWorldPosition();
        root.SetPosition(engine::Vec3(moveX > 0 ? m.x : p.x, moveY > 0 ? m.y : p.y, 0.0f));
    } else if (engine::Input::GetPointerUp()) {
        catchObj = false;
    }
}

void MoveObjectController::SetStart() {
    isStarted = true;
    // A hold that outlasts the start must not carry over into the next placing phase.
    catchObj = false;
    if (gimmickCtrl) gimmickCtrl->SetActive(false);
}

void MoveObjectController::PlayGoal() {
    if (goalEffectObj) {
        engine::GameObject* effect = scene().Instantiate(goalEffectObj, transform().position());
        scene().Destroy(effect, 1.0f);
    }
    Root()->SetActive(false);
}

}  // namespace inkfuse
