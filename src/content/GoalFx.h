#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace inkfuse {

// The catch: a burst of confetti and twinkles where the bomb went in, and the bin's front
// bouncing on its base when the catch is at a bin (a gimmick sent off the stage only sparkles).
class GoalFx : public engine::Component {
    INK_COMPONENT(GoalFx, engine::Component)
public:
    static constexpr float kBounceSeconds = 0.45f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> front_;
    float age_ = 0;
};

}  // namespace inkfuse
