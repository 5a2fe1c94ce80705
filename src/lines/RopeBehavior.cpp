/*
 * Drives one line from the drag that stretches it to its removal. While stretching, each frame
 * first tries to snap to an anchor under the pointer and otherwise follows the pointer, limited by
 * the drawable area and the ink left. Letting go either places the line or breaks it. The haveRope
 * flags on the two anchors record which are taken, so every path that drops an anchor has to clear
 * its flag. Once isBreaking is set, Update does nothing more and a second Broken call is ignored.
 */
#include "lines/RopeBehavior.h"

#include <algorithm>

#include "audio/SeManager.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "lines/InkController.h"
#include "lines/LinePointer.h"
#include "lines/RopeCollisionController.h"
#include "lines/RopeController.h"
#include "stage/PlayMaster.h"
#include "stage/SceneNames.h"

namespace inkfuse {

namespace {

engine::Vec2 XY(const engine::Vec3& v) { return {v.x, v.y}; }

engine::Vec3 Lerp(const engine::Vec3& a, const engine::Vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

// An index past the last child is ignored, so a line prefab with fewer children still works.
void ShowChild(engine::GameObject* go, int i, bool shown) {
    if (go && i < go->childCount()) go->GetChild(i)->SetActive(shown);
}

}  // namespace

void RopeBehavior::Start() {
    gm = FindFirst<PlayMaster>();
    se = FindFirst<SeManager>();
    ic = FindFirst<InkController>();
    engine::GameObject* go = gameObject();
    // A missing child leaves its pointer null; later uses of rcc and ropeSprite check for that.
    if (go->childCount() > names::kLineCollisionSlot)
        rcc = go->GetChild(names::kLineCollisionSlot)->GetComponent<RopeCollisionController>();
    if (go->childCount() > names::kLineBodySlot)
        ropeSprite = go->GetChild(names::kLineBodySlot)->GetComponent<engine::SpriteRenderer>();
    SetColor(noAppearColor);
}

void RopeBehavior::Initialized(RopeController* rc) {
    isStretching = true;
    anchorPosStart = rc->transform().position();
    anchorPosStart.z = 0;
    transform().SetPosition(anchorPosStart);
    startRC = rc;
}

// Looked up on demand, so the mode can be asked for before Start has run.
PlayMaster* RopeBehavior::Master() {
    if (!gm) gm = FindFirst<PlayMaster>();
    return gm;
}

// No master counts as free draw. A false result therefore means gm is set, which Update relies on
// when it reads gm->status.
bool RopeBehavior::FreeDraw() {
    PlayMaster* m = Master();
    return !m || m->mode == PlayMaster::MODE::FREE_DRAW;
}

engine::Color RopeBehavior::color() const { return ropeSprite ? ropeSprite->color : noAppearColor; }

void RopeBehavior::SetColor(const engine::Color& c) {
    if (ropeSprite) ropeSprite->color = c;
}

// Only y is scaled, so the line grows along its local up axis, the one TurnTowards points at the
// target.
void RopeBehavior::SetLength(float s) { transform().SetLocalScale(engine::Vec3(1, s, 1)); }

void RopeBehavior::TurnTowards(engine::Vec2 screenDir) {
    // Pointing straight at the start leaves the last direction.
    if (screenDir.x == 0 && screenDir.y == 0) return;
    transform().LookRotation(engine::Vec3(0, 0, 1), engine::Vec3(screenDir, 0));
}

void RopeBehavior::Update() {
    if (isBreaking) return;
    if (isStretching) {
        Stretch();
        return;
    }
    // A placed line: in the snap modes a tap on its removal target takes it away.
    if (FreeDraw() || !engine::Input::GetPointerDown() || gm->status != PlayMaster::STATUS::START) return;
    const engine::Vec3 p = line_pointer::PointerWorld();
    // Only the first collider counts: a removal target lying behind another anchor or line does
    // not react to the tap.
    engine::Collider2D* first = line_pointer::FirstColliderUnder(XY(p), hits_);
    if (first && gameObject()->childCount() > names::kLineRemovalSlot &&
        first->gameObject() == gameObject()->GetChild(names::kLineRemovalSlot))
        Broken(false, false);
}

void RopeBehavior::Stretch() {
    bool overArea = false;
    const bool snapped = SearchAnchor(overArea);
    if (!snapped) FreeStretch(overArea);

    if (FreeDraw()) {
        // initLength converts world distance into line length, the unit shared by lowerLength, the
        // y scale and the ink use.
        const float d = glm::length(anchorPosStart - mousePos);
        SetColor(d * initLength < lowerLength ? noAppearColor : noColColor);
    }

    // A release before this line's first frame (a press and release within one frame) is
    // caught here: the pointer is up, so the line is let go at once and is too short to keep.
    const bool missedRelease = !engine::Input::GetPointer() && !engine::Input::GetPointerUp();
    if (engine::Input::GetPointerUp() || missedRelease) {
        if (missedRelease) mousePos = anchorPosStart;
        Release();
    }
}

bool RopeBehavior::SearchAnchor(bool& overArea) {
    const engine::Vec3 p = line_pointer::PointerWorld();
    line_pointer::CollidersUnder(XY(p), hits_);
    bool snapped = false;
    for (engine::Collider2D* c : hits_) {
        engine::GameObject* obj = c->gameObject();
        if (obj->name == names::kLineCollision || obj->name == names::kLineRemoval) continue;
        if (obj->name == names::kCanTouch) overArea = true;
        engine::GameObject* parent = obj->parent();
        RopeController* a = parent ? parent->GetComponent<RopeController>() : nullptr;
        // Neither a collider without an anchor nor the line's own start can be an end. The colour
        // set here is replaced by FreeStretch if nothing snaps this frame.
        if (!a || a == startRC.get()) {
            SetColor(ngColor);
            continue;
        }
        // A taken anchor counts as snapped only if this line holds it; its angle and length were
        // set on the frame it was grabbed.
        if (a->haveRope) {
            snapped = endRC.get() == a;
            continue;
        }
        SetColor(okColor);
        // A line that hits something is still drawn up to the anchor, but does not take it. In the
        // snap modes a release then finds no endRC and breaks the line.
        if (rcc && rcc->isHit) {
            SetColor(ngColor);
            if (endRC) ReleaseEnd();
        } else {
            // Moving straight from one free anchor onto another lets the first one go.
            if (endRC && endRC.get() != a) ReleaseEnd();
            endRC = a;
            a->haveRope = true;
            a->Grab(true);
        }
        anchorPosEnd = obj->transform().position();
        anchorPosEnd.z = 0;
        TurnTowards(line_pointer::WorldToScreen(anchorPosEnd) - line_pointer::WorldToScreen(anchorPosStart));
        SetLength(glm::length(anchorPosStart - anchorPosEnd) * initLength);
        snapped = true;
    }
    return snapped;
}

void RopeBehavior::FreeStretch(bool overArea) {
    TurnTowards(engine::Input::pointerPosition() - line_pointer::WorldToScreen(anchorPosStart));
    mousePos = line_pointer::PointerWorld();

    if (!overArea) {
        // Walk back towards the start in 2 % steps until the point is over the drawable area.
        float f = 1.0f;
        engine::Vec3 q = mousePos;
        // Lerp clamps f, so the last try is the start point itself and the loop ends after about
        // 50 steps even if no point is over the area.
        do {
            f -= 0.02f;
            q = Lerp(anchorPosStart, mousePos, f);
        } while (!line_pointer::InDrawableArea(XY(q), probe_) && f > 0);
        mousePos = q;
    }

    const float d = glm::length(anchorPosStart - mousePos);
    // The gauge moves its preview only when the whole line is affordable.
    const float allowed = ic ? ic->SetInkVisionUI(d * initLength, false).second : d * initLength;
    SetLength(allowed);
    // Pulls the end back to what the ink allows. With initLength 3.12, a 10-unit drag needs 31.2;
    // if 30 ink is left and fixedInk is 10, allowed is 20 and the end lands at 20 / 31.2, about
    // 6.4 units out. The zero check avoids dividing by zero.
    if (d != 0) mousePos = Lerp(anchorPosStart, mousePos, allowed / (d * initLength));

    // The pointer has left the anchor, so it becomes free for other lines again.
    if (endRC) ReleaseEnd();
    SetColor(rcc && rcc->isHit ? ngColor : okColor);
}

// Callers check endRC first; it is dereferenced here without a test.
void RopeBehavior::ReleaseEnd() {
    endRC->haveRope = false;
    endRC->Grab(false);
    endRC.reset();
}

void RopeBehavior::Release() {
    if (FreeDraw()) {
        const float d = glm::length(anchorPosStart - mousePos);
        if (d * initLength < lowerLength) {
            Broken(false, false);
            if (ic) ic->RevertInk();
        } else {
            SetColor(colColor);
            // Free draw makes its end anchor only now, at the clipped point, and marks it taken at
            // once.
            engine::GameObject* end = scene().Instantiate(ropePoint, mousePos);
            endRC = end->GetComponent<RopeController>();
            if (endRC) {
                endRC->haveRope = true;
                endRC->Grab(true);
            }
            isStretching = false;
            if (startRC) startRC->haveRope = true;
            if (ic) {
                // The clipped end point may lie a rounding error beyond the ink left; the line
                // then spends exactly what was affordable rather than nothing at all.
                const auto [ok, allowed] = ic->SetInkVisionUI(d * initLength, true);
                if (!ok && allowed > 0) ic->SetInkVisionUI(allowed, true);
            }
            if (se) se->PlayDrawEnd();
        }
    } else if (endRC) {
        // The end anchor was marked taken when it snapped; the start is marked only once the line
        // is kept.
        isStretching = false;
        if (startRC) startRC->haveRope = true;
    } else {
        Broken(false, false);
        endRC.reset();
    }
    // Runs for kept and broken lines alike, so MovingDelay may hide the gauge again.
    if (ic) ic->isTouched = false;
}

void RopeBehavior::Broken(bool playEffect, bool isCut) {
    if (isBreaking) return;
    isStretching = false;
    isBreaking = true;
    // Both anchors are freed at once, even when the effect keeps the line object alive for a
    // while.
    if (startRC) startRC->haveRope = false;
    if (endRC) endRC->haveRope = false;
    if (playEffect) {
        StartCoroutine(PlayEffect(isCut));
        return;
    }
    DisposeAnchors();
    scene().Destroy(gameObject());
}

void RopeBehavior::DisposeAnchors() {
    const bool freeDraw = FreeDraw();
    for (RopeController* rc : {endRC.get(), startRC.get()}) {
        if (!rc) continue;
        // In free draw the anchors belong to this one line and go with it; in the snap modes they
        // stay and are only let go.
        if (freeDraw)
            scene().Destroy(rc->gameObject());
        else
            rc->Grab(false);
    }
}

// The anchors go after 0.5 s and the line itself after 1.5 s.
engine::Task RopeBehavior::PlayEffect(bool isCut) {
    engine::GameObject* go = gameObject();
    ShowChild(go, 1, false);
    // The line can be broken before Start has found the sound manager.
    if (!se) se = FindFirst<SeManager>();
    if (isCut) {
        ShowChild(go, 4, true);
        if (se) se->PlayRopeCut();
    } else {
        ShowChild(go, 2, true);
        if (se) se->PlayCannonShoot();
    }
    co_await engine::Wait{0.2f};
    ShowChild(go, 0, false);
    co_await engine::Wait{0.3f};
    ShowChild(go, 2, false);
    ShowChild(go, 4, false);
    DisposeAnchors();
    co_await engine::Wait{1.0f};
    scene().Destroy(go);
}

}  // namespace inkfuse
