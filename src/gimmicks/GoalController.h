#pragma once
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace inkfuse {

class PlayMaster;

// The disposal goal's trigger: counts and removes the bombs that enter it, and slides the goal
// root between two x limits when the stage asks for a moving goal. Sits on the goal's child
// "Trigger"; the goal root is its parent.
class GoalController : public engine::Component {
    INK_COMPONENT(GoalController, engine::Component)

public:
    engine::GameObject* frontObj = nullptr;  // front picture, hidden after an explosion
    bool isMove = false;
    float limitLeftX = 0;
    float limitRightX = 0;
    float posX = 0;  // the x the goal is heading for
    float frequency = 0;  // seconds per pass
    float speed = 0;
    float time = 0;

    void Initialize(bool isMove, float limitLX, float limitRX, float f);
    void ChangeSprite(bool t);

    void Awake() override;
    void Start() override;
    void Update() override;
    // The slide moves a body, so it runs in the physics step.
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::GameObject* Root() const;
    float Speed() const;

    engine::GameObject* caster_ = nullptr;
    PlayMaster* gm_ = nullptr;
};

}  // namespace inkfuse
