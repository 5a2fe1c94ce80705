#pragma once
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "stage/Stage.h"

namespace engine {
class GameObject;
}

namespace inkfuse {

// Turns a stage record into the objects of the stage: places the goal, creates the gimmicks,
// line anchors, thrower windows and citizens from their templates and sets up the ink gauge.
class GimmickCreator : public engine::Component {
    INK_COMPONENT(GimmickCreator, engine::Component)
public:
    engine::Prefab startPipe;
    engine::GameObject* goal = nullptr;  // the scene's own goal, moved into place
    engine::Prefab bounceHalfObj;
    engine::Prefab bounce1Obj;
    engine::Prefab noBounceObj;
    engine::Prefab windmillObj;
    engine::Prefab springObj;
    engine::Prefab swingBounceHalfObj;
    engine::Prefab swingBounce1Obj;
    engine::Prefab swingNoBounceObj;
    engine::Prefab cannonObj;
    engine::Prefab dontMoveObj;
    engine::Prefab fireObject;
    engine::Prefab tutorialObject;
    engine::Prefab ropePointObj;
    engine::Prefab citizenObject;

    // Builds stage `stageNo`. False when there is no such record; the home screen (on its level
    // selection) has then been asked for and nothing was built.
    bool CreateGimmick(int stageNo);
    // Builds a record already in hand (CreateGimmick's second half). The record is trusted: the
    // loader has checked it, and code-made records are the caller's business.
    void Build(std::shared_ptr<Stage> stage);

    // The record of the last successful build; it stays alive while the stage is played.
    const std::shared_ptr<Stage>& stage() const { return stage_; }

    // A direction parameter: truncated towards zero (0 LEFT, 1 RIGHT).
    static int32_t Direction(float param);
    // The template of a gimmick kind; kinds outside the table use the fixed block.
    const engine::Prefab& TemplateOf(GimmickInfo::GIMMICK_TYPE type) const;

private:
    void PlaceGoal(const GoalInfo& g);
    void CreateFloor(const GimmickInfo& g);
    // The windmill, swing and cannon values of a gimmick entry, onto its controller.
    static void ApplyParams(engine::GameObject& obj, const GimmickInfo& g);

    std::shared_ptr<Stage> stage_;
};

}  // namespace inkfuse
