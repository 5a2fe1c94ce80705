#pragma once
#include "engine/Component.h"

namespace inkfuse {

class StartPipeController;

// Sits on the animated villain and hands the throw animation's two events to its window.
class VillanAnimController : public engine::Component {
    INK_COMPONENT(VillanAnimController, engine::Component)
public:
    StartPipeController* startPipe = nullptr;

    void ThrowBomb();
    void Threw();
};

}  // namespace inkfuse
