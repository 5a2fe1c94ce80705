#pragma once
#include "engine/Component.h"

namespace inkfuse {

// A lit star of the clear card flying in when it is shown: after a wait by its place in the row
// it drops in from large and turned, overshoots and settles, and rings the star cue as it lands.
class StarFlyIn : public engine::Component {
    INK_COMPONENT(StarFlyIn, engine::Component)
public:
    int order = 0;  // 0, 1, 2: left to right
    static constexpr float kFirstDelay = 0.25f, kEvery = 0.3f, kFlight = 0.42f;

    bool landed() const { return landed_; }

    void OnEnable() override;
    void Update() override;

private:
    void Pose(float t);
    float age_ = 0;
    bool landed_ = false;
};

}  // namespace inkfuse
