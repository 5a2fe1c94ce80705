#pragma once
#include "engine/Component.h"

namespace inkfuse {

// Button sounds, played on the scene's sound effect player.
class BtnController : public engine::Component {
    INK_COMPONENT(BtnController, engine::Component)
public:
    void click();
    void StartButton();
    void StageStartButton();
};

}  // namespace inkfuse
