#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace inkfuse {

// Keeps the backdrop alive: clouds drift across and come round again, and the sun (or moon)
// takes the place in the sky farthest from the stage's windows, their towers and gimmicks.
class StreetBackdrop : public engine::Component {
    INK_COMPONENT(StreetBackdrop, engine::Component)
public:
    engine::GameObject* sun = nullptr;
    std::vector<engine::GameObject*> clouds;
    std::vector<float> cloudSpeeds;  // units per second, one per cloud (negative: to the left)
    static constexpr float kWrapX = 6.2f;

    // The free place for the sun among a few spots of the upper sky, given the windows' centres
    // and other things' centres.
    static engine::Vec2 SunSpot(const std::vector<engine::Vec2>& windows, const std::vector<engine::Vec2>& things);

    void Update() override;

private:
    bool placed_ = false;
};

}  // namespace inkfuse
