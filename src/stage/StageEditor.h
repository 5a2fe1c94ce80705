#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "stage/GameMaster.h"

namespace engine {
class GameObject;
class Text;
}

namespace inkfuse {

// The editing layer of the authoring scene, apart from the game's own rules: the secondary
// button drags the root of a gimmick, window, anchor, citizen or the goal; the wheel turns the
// one held or under the pointer; the drawing mode of the scene is switched here.
class StageEditor : public engine::Component {
    INK_COMPONENT(StageEditor, engine::Component)
public:
    static constexpr float kPickRadius = 1.0f;   // world units around an object's position
    static constexpr float kDegreesPerStep = 5;  // one wheel step

    GameMaster* gm = nullptr;
    engine::Ref<engine::GameObject> held;
    engine::Text* inkLabel = nullptr;  // shows the budget and thresholds a capture will write

    void Start() override;
    void Update() override;

    // The placed object whose position is nearest `at`, within kPickRadius; null when none.
    engine::GameObject* Pick(engine::Vec2 at) const;
    void Turn(engine::GameObject& root, float steps);
    void SetMode(GameMaster::MODE mode);
    GameMaster::MODE NextMode() const;
    // A fresh anchor in the middle of the stage, for the snap modes.
    engine::GameObject* AddAnchor(bool isStart);

private:
    engine::Vec2 grabOffset_{0, 0};
};

}  // namespace inkfuse
