#pragma once
#include <cstdint>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "stage/Stage.h"

namespace inkfuse {

class PlayMaster;

// The shared life of every gimmick built from a stage record: a drag handle when its kind and
// record allow it, dragging before play, frozen once play starts, a goal effect at a clear and
// back to the start pose at every reset. Sits on the gimmick's body object; the body's parent is
// the gimmick root, which is what the player drags. Subclasses call the base Start, Initialize
// and Update first and add their own steps.
class MoveObjectController : public engine::Component {
    INK_COMPONENT(MoveObjectController, engine::Component)

public:
    PlayMaster* gm = nullptr;
    float speedX = 0;
    float speedY = 0;
    float moveX = 0;  // > 0: draggable horizontally before play
    float moveY = 0;  // > 0: draggable vertically before play
    GimmickInfo::GIMMICK_TYPE type = GimmickInfo::GIMMICK_TYPE::BOUNCE_HALF;
    int32_t signX = 1;
    int32_t signY = 1;
    bool isStarted = false;
    engine::Vec2 pos{0, 0};
    engine::Transform* baseTran = nullptr;
    engine::Vec2 startPos{0, 0};
    engine::Vec3 startRotate{0, 0, 0};
    engine::Prefab goalEffectObj;
    bool catchObj = false;
    engine::Vec2 preMousePos{0, 0};
    engine::GameObject* gimmickCtrl = nullptr;  // the drag handle, or none

    // Resource path of the handle for a kind and its drag axes, or null for none.
    static const char* HandleResource(GimmickInfo::GIMMICK_TYPE type, float moveX, float moveY);

    void Start() override;
    virtual void Initialize();
    void Update() override;
    void SetGimmickController();
    void SetStart();
    void PlayGoal();

protected:
    // The gimmick root: the body's parent (the body itself in a template without one).
    engine::GameObject* Root() const;
    // Whether the pointer pressed on the body object or the handle.
    bool PressedOnThis();

private:
    std::vector<engine::Collider2D*> hits_;  // reused by the press test
};

}  // namespace inkfuse
