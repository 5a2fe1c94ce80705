#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

namespace inkfuse {

// The clear card's line of ink: how much of the stage's ink the clear took.
class InkUsedLabel : public engine::Component {
    INK_COMPONENT(InkUsedLabel, engine::Component)
public:
    engine::Text* text = nullptr;
    void OnEnable() override;
};

}  // namespace inkfuse
