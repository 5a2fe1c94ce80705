#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace inkfuse {

class PlayMaster;
class RopeBehavior;

// The collision part of a line (its child 0): takes the line in and out of the bombs' way,
// breaks it when a bomb or scissors touch it, and tells it whether it touches a gimmick.
class RopeCollisionController : public engine::Component {
    INK_COMPONENT(RopeCollisionController, engine::Component)
public:
    bool isHit = false;
    RopeBehavior* ropeBehavior = nullptr;
    PlayMaster* gm = nullptr;
    engine::Rigidbody2D* rb2d = nullptr;
    engine::Vec3 offsetVec{0, 0.16f, 0};

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    void SetState(int layer, bool kinematic);
};

}  // namespace inkfuse
