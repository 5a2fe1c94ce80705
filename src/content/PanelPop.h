#pragma once
#include "engine/Component.h"

namespace inkfuse {

// A result card opening: it pops up from a little smaller with a small overshoot and plays the
// panel cue.
class PanelPop : public engine::Component {
    INK_COMPONENT(PanelPop, engine::Component)
public:
    static constexpr float kLength = 0.3f;
    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
    bool done_ = false;
    bool sound_ = false;
};

}  // namespace inkfuse
