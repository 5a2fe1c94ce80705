/*
 * Fetches a stage record, either the custom one or a numbered one from the catalog, and turns it
 * into scene objects. CreateGimmick picks the source and passes a usable record to Build, which
 * sets up the ink gauge, moves the scene's own goal and then instantiates floors, rope anchors,
 * windows and citizens in that order. CreateFloor and ApplyParams lay the record's values over
 * those of the chosen template. The record stays in stage_ after the build, where GameMaster reads
 * its lengths.
 */
#include "stage/GimmickCreator.h"

#include <cmath>
#include <limits>
#include <span>

#include "bombs/StartPipeController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "gimmicks/GoalController.h"
#include "stage/PlayMaster.h"
#include "gimmicks/CannonController.h"
#include "gimmicks/MoveObjectController.h"
#include "gimmicks/SwingController.h"
#include "gimmicks/WindmillController.h"
#include "lines/InkController.h"
#include "lines/RopeController.h"
#include "progress/HomeMaster.h"
#include "stage/StageCatalog.h"

namespace inkfuse {

namespace {

using Kind = GimmickInfo::GIMMICK_TYPE;

// Only the Z angle comes from the record; X and Y stay as the template has them (a Y of 180
// mirrors).
void SetZAngle(engine::Transform& t, float degrees) {
    engine::Vec3 e = t.localEulerAngles();
    e.z = degrees;
    t.SetLocalEulerAngles(e);
}

// Entry i of a gimmick's parameters, when the record has it.
bool Param(const GimmickInfo& g, size_t i, float& out) {
    // On false, out keeps whatever it held, which in ApplyParams may be the previous entry, so the
    // result must be tested before the value is used.
    if (!g.objParams || g.objParams->size() <= i) return false;
    out = (*g.objParams)[i];
    return true;
}

}  // namespace

void GimmickCreator::ApplyParams(engine::GameObject& obj, const GimmickInfo& g) {
    float v = 0;
    // What an index means depends on the kind. With {30, 1} a windmill gets rotateSpeed 30 and
    // direction 1, a cannon gets tilt 30 and direction 1, but a swing gets tilt 30 and swingSpeed
    // 1 and keeps its template's direction, which is entry 2 there.
    switch (g.type) {
        case Kind::WINDMILL:
            if (auto* w = obj.GetComponentInChildren<WindmillController>(true)) {
                if (Param(g, 0, v)) w->rotateSpeed = v;
                if (Param(g, 1, v)) w->rotateDirect = static_cast<WindmillController::ROTATE_DIRECT>(Direction(v));
            }
            break;
        case Kind::SWING_BOUNCE_HALF:
        case Kind::SWING_BOUNCE_ONE:
        case Kind::SWING_NO_BOUNCE:
            if (auto* s = obj.GetComponentInChildren<SwingController>(true)) {
                if (Param(g, 0, v)) s->tilt = v;
                if (Param(g, 1, v)) s->swingSpeed = v;
                if (Param(g, 2, v)) s->rotateDirect = static_cast<SwingController::ROTATE_DIRECT>(Direction(v));
            }
            break;
        case Kind::CANNON:
            if (auto* c = obj.GetComponentInChildren<CannonController>(true)) {
                if (Param(g, 0, v)) c->tilt = v;
                if (Param(g, 1, v)) c->rotateDirect = static_cast<CannonController::ROTATE_DIRECT>(Direction(v));
            }
            break;
        default:
            break;
    }
}

// NaN is tested before the clamp because fmax would drop it and return lo, giving the lowest
// integer instead of 0.
int32_t GimmickCreator::Direction(float param) {
    // Truncation towards zero; the clamp keeps a wild value from overflowing the integer.
    if (std::isnan(param)) return 0;
    const float lo = static_cast<float>(std::numeric_limits<int32_t>::min());
    const float hi = 2147483520.0f;  // the largest float below 2^31
    // For example 1.9 gives 1, -0.7 gives 0 and 1e12 gives 2147483520.
    return static_cast<int32_t>(std::trunc(std::fmin(std::fmax(param, lo), hi)));
}

const engine::Prefab& GimmickCreator::TemplateOf(Kind type) const {
    switch (type) {
        case Kind::BOUNCE_HALF: return bounceHalfObj;
        case Kind::BOUNCE_ONE: return bounce1Obj;
        case Kind::NO_BOUNCE: return noBounceObj;
        case Kind::WINDMILL: return windmillObj;
        case Kind::SPRING: return springObj;
        case Kind::SWING_BOUNCE_HALF: return swingBounceHalfObj;
        case Kind::SWING_BOUNCE_ONE: return swingBounce1Obj;
        case Kind::SWING_NO_BOUNCE: return swingNoBounceObj;
        case Kind::CANNON: return cannonObj;
        case Kind::DONT_MOVE: return dontMoveObj;
        case Kind::FIRE: return fireObject;
        case Kind::TUTORIAL: return tutorialObject;
    }
    // Reached only by a value that matches none of the cases. CreateFloor still compares the
    // original type, so such an entry gets the fixed block at the template's size, without the
    // DONT_MOVE sizing.
    return dontMoveObj;
}

bool GimmickCreator::CreateGimmick(int stageNo) {
    std::shared_ptr<Stage> stage;
    std::string error;
    if (PlayMaster::playingCode()) {
        // A fresh copy each build, as a numbered record is read afresh.
        StageParse parsed = ParseStage(PlayMaster::customRecord);
        if (parsed.stage) stage = std::make_shared<Stage>(std::move(*parsed.stage));
        error = parsed.error;
    } else {
        // A refusal is written as one line (stderr and the report) by the catalog.
        StageRepository::Loaded loaded = StageCatalog::Get().LoadForPlay(stageNo);
        stage = std::move(loaded.stage);
        error = std::move(loaded.error);
    }
    // No record means nothing is built and stage_ keeps its earlier value. The false result tells
    // GameMaster::Start to stop before it reads stage().
    if (!stage) {
        HomeMaster::isLevelSelect = true;
        engine::SceneManager::LoadScene("home");
        return false;
    }
    Build(std::move(stage));
    return true;
}

void GimmickCreator::Build(std::shared_ptr<Stage> stage) {
    // Kept for the whole stage: the windows, the timeline and the tally share its bomb entries.
    stage_ = stage;

    if (InkController* ic = scene().FindFirst<InkController>()) {
        std::span<const float> evalu;
        // The span only views the lengths held in the record, and stays empty when the record has
        // none.
        if (stage->evaluLength) evalu = *stage->evaluLength;
        ic->Initialized(stage->limitLength, evalu);
    }

    if (stage->goal) PlaceGoal(*stage->goal);

    for (const GimmickInfo& g : stage->floors) CreateFloor(g);

    // In play these anchors are short-lived: GameMaster::Start destroys the objects with a
    // RopeController once the build has returned.
    for (const RopeInfo& r : stage->ropes) {
        engine::GameObject* obj = scene().Instantiate(ropePointObj);
        obj->transform().SetPosition(r.pos);
        if (RopeController* rc = obj->GetComponent<RopeController>()) rc->isStartPoint = r.isStart;
    }

    for (const WindowInfo& w : stage->windows) {
        engine::GameObject* obj = scene().Instantiate(startPipe);
        obj->transform().SetPosition(w.pos);
        obj->transform().SetLocalScale(w.scale);
        StartPipeController* spc = obj->GetComponent<StartPipeController>();
        if (!spc) continue;
        // PERIOD windows take their timing from the record, while LIST windows take a bomb array,
        // an empty one replacing null. Any other mode leaves the template's own settings in place.
        if (w.mode == StartPipeController::MODE::PERIOD)
            spc->SetInit(w.delay, w.frequency, w.bomNum, w.initVelo, w.initAngVelo, w.villanItem, w.limitForTimeBomb);
        else if (w.mode == StartPipeController::MODE::LIST)
            spc->SetInit(w.initVelo, w.initAngVelo, w.bombs ? w.bombs : std::make_shared<BombArray>());
    }

    for (const CitizenInfo& c : stage->citizens) {
        engine::GameObject* obj = scene().Instantiate(citizenObject);
        obj->transform().SetPosition(c.pos);
        obj->transform().SetLocalScale(c.scale);
    }
}

void GimmickCreator::PlaceGoal(const GoalInfo& g) {
    if (!goal) return;
    goal->transform().SetPosition(g.pos);
    goal->transform().SetLocalScale(g.scale);
    SetZAngle(goal->transform(), g.rotateZ);
    // The movement values belong to the controller on the "Trigger" child. Without that child or
    // its controller the goal is still placed, but those values are not applied.
    if (engine::GameObject* trigger = goal->Find("Trigger"))
        if (GoalController* gc = trigger->GetComponent<GoalController>())
            gc->Initialize(g.isMove, g.limitLeftX, g.limitRightX, g.frequency);
}

void GimmickCreator::CreateFloor(const GimmickInfo& g) {
    engine::GameObject* obj = scene().Instantiate(TemplateOf(g.type));

    // Parameters of the kind; a record that leaves one out keeps the template's value.
    ApplyParams(*obj, g);
    // Both entries are needed, so a list with one value changes nothing. Sprite and collider get
    // the same size to keep the visible block and the solid one alike.
    if (g.type == Kind::DONT_MOVE && g.objParams && g.objParams->size() >= 2) {
        const engine::Vec2 size{(*g.objParams)[0], (*g.objParams)[1]};
        if (auto* sr = obj->GetComponentInChildren<engine::SpriteRenderer>(true)) sr->size = size;
        if (auto* box = obj->GetComponentInChildren<engine::BoxCollider2D>(true)) box->SetSize(size);
    }

    obj->transform().SetPosition(g.pos);
    SetZAngle(obj->transform(), g.rotateZ);
    // These fields have no "left out" case as objParams has: a zero in the record overwrites the
    // template's speed or distance.
    if (auto* m = obj->GetComponentInChildren<MoveObjectController>(true)) {
        m->speedX = g.moveSpeedX;
        m->speedY = g.moveSpeedY;
        m->moveX = g.moveX;
        m->moveY = g.moveY;
    }
    // This is the scale of the root object, separate from the size a DONT_MOVE block takes from
    // objParams.
    obj->transform().SetLocalScale(g.size);
}

}  // namespace inkfuse
