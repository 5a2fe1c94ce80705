#pragma once
#include "engine/Component.h"

namespace inkfuse {

class BallController;

// A time bomb's count stays upright while the bomb spins, and beats in its last second.
class TimeCountLook : public engine::Component {
    INK_COMPONENT(TimeCountLook, engine::Component)
public:
    BallController* bomb = nullptr;
    float size = 0.01f;  // the count's own scale (canvas units to world units)
    static constexpr float kBeat = 0.3f;  // how much larger at the top of a beat

    void Update() override;
};

}  // namespace inkfuse
