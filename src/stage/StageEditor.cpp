/*
 * Lets the pointer move and turn the placed objects of a stage. Update drives this each frame: a
 * press of the edit button makes Pick choose the nearest object, held and grabOffset_ carry the
 * drag from frame to frame, and wheel steps go to Turn. The mode and anchor methods stand apart
 * from the drag and depend on a GameMaster or GimmickCreator being found in the scene.
 */
#include "stage/StageEditor.h"

#include <cstdio>

#include <cmath>

#include "bombs/StartPipeController.h"
#include "citizens/CitizenController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "gimmicks/GoalController.h"
#include "gimmicks/MoveObjectController.h"
#include "lines/FreeDrawController.h"
#include "lines/RopeController.h"
#include "stage/GimmickCreator.h"

namespace inkfuse {

namespace {

engine::Vec2 Flat(const engine::Vec3& p) { return {p.x, p.y}; }

// Gimmicks and the goal are placed by the object above their component.
engine::GameObject* RootAbove(engine::Component& c) {
    engine::GameObject* parent = c.gameObject()->parent();
    return parent ? parent : c.gameObject();
}

}  // namespace

void StageEditor::Start() {
    gm = FindFirst<GameMaster>();
    if (!gm || !inkLabel) return;
    char text[96];
    std::snprintf(text, sizeof text, "Ink %g   stars at %g / %g / %g", gm->limitLength, gm->evaluLegths[0],
                  gm->evaluLegths[1], gm->evaluLegths[2]);
    inkLabel->text = text;
}

engine::GameObject* StageEditor::Pick(engine::Vec2 at) const {
    engine::GameObject* best = nullptr;
    float bestDist = kPickRadius;
    auto consider = [&](engine::GameObject* go) {
        const float d = glm::length(Flat(go->transform().position()) - at);
        // bestDist starts at the pick radius and shrinks with each hit, so an object exactly 1
        // unit away still counts. On a tie the later one wins, in the order of the ForEach calls
        // below.
        if (d <= bestDist) {
            bestDist = d;
            best = go;
        }
    };
    engine::Scene& s = scene();
    s.ForEach<MoveObjectController>([&](MoveObjectController& m) { consider(RootAbove(m)); });
    s.ForEach<GoalController>([&](GoalController& g) { consider(RootAbove(g)); });
    s.ForEach<StartPipeController>([&](StartPipeController& w) { consider(w.gameObject()); });
    s.ForEach<RopeController>([&](RopeController& r) { consider(r.gameObject()); });
    s.ForEach<CitizenController>([&](CitizenController& c) { consider(c.gameObject()); });
    return best;
}

void StageEditor::Update() {
    const float wheel = engine::Input::wheelDelta();
    if (!engine::Input::GetEditPointer() && wheel == 0) {
        held.reset();
        return;
    }
    const engine::Vec2 at = Flat(engine::Input::pointerWorldPosition());
    if (engine::Input::GetEditPointerDown()) {
        held = Pick(at);
        // Keeps the object from jumping to the pointer: one at x 2 grabbed at x 2.5 gets an offset
        // of -0.5, so moving the pointer to 4 puts it at 3.5.
        if (engine::GameObject* go = held.get()) grabOffset_ = Flat(go->transform().position()) - at;
    }
    // A wheel step gets past the early return even with the button up. Without this release the
    // object would follow the pointer in that frame.
    if (!engine::Input::GetEditPointer()) held.reset();

    if (engine::GameObject* go = held.get()) {
        engine::Vec3 p = go->transform().position();
        p.x = at.x + grabOffset_.x;
        p.y = at.y + grabOffset_.y;
        go->transform().SetPosition(p);
    }
    if (wheel != 0) {
        engine::GameObject* target = held ? held.get() : Pick(at);
        if (target) Turn(*target, wheel);
    }
}

void StageEditor::Turn(engine::GameObject& root, float steps) {
    engine::Vec3 e = root.transform().localEulerAngles();
    // fmod keeps the sign of its input: 358 + 5 gives 3, but 2 - 5 gives -3, which the next line
    // turns into 357.
    e.z = std::fmod(e.z + steps * kDegreesPerStep, 360.0f);
    if (e.z < 0) e.z += 360.0f;
    root.transform().SetLocalEulerAngles(e);
}

void StageEditor::SetMode(GameMaster::MODE mode) {
    // Looked up here as well, so the mode can be set before Start has run.
    if (!gm) gm = FindFirst<GameMaster>();
    if (!gm) return;
    gm->mode = mode;
    // The free drawing input follows the mode, as it does when a stage scene starts.
    scene().ForEach<FreeDrawController>(
        [&](FreeDrawController& f) { f.SetEnabled(mode == GameMaster::MODE::FREE_DRAW); }, true);
}

GameMaster::MODE StageEditor::NextMode() const {
    // Without a GameMaster the count starts from 0 and the result is mode 1. Mode 3 wraps round to
    // 0. Nothing is switched here.
    const int32_t m = gm ? static_cast<int32_t>(gm->mode) : 0;
    return static_cast<GameMaster::MODE>((m + 1) % 4);
}

engine::GameObject* StageEditor::AddAnchor(bool isStart) {
    // Callers get null when the scene has no GimmickCreator, since the anchor is made from its
    // ropePointObj.
    GimmickCreator* creator = FindFirst<GimmickCreator>();
    if (!creator) return nullptr;
    engine::GameObject* anchor = scene().Instantiate(creator->ropePointObj);
    anchor->transform().SetPosition(engine::Vec2(0, 0));
    if (RopeController* rc = anchor->GetComponent<RopeController>()) rc->isStartPoint = isStart;
    return anchor;
}

}  // namespace inkfuse
