#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace engine {
class Animator;
class GameObject;
class TextMesh;
}  // namespace engine

namespace inkfuse {

// A stand-alone countdown for a bomb picture: whole seconds down to 0 on a text mesh, then a
// pulse, the "destroy" animation and the object removed a second later.
class BombController : public engine::Component {
    INK_COMPONENT(BombController, engine::Component)
public:
    int32_t count = 0;  // 0 means stopped
    engine::TextMesh* textmesh = nullptr;
    engine::GameObject* pulseObject = nullptr;
    float seconds = 0;
    float oldSeconds = 0;
    engine::Animator* anim = nullptr;

    void Start() override;
    void Update() override;

private:
    engine::Task DestroyBomb();
};

}  // namespace inkfuse
