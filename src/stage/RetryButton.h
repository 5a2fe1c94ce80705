#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace inkfuse {

class BombTimeLineController;
class GameMaster;
class InkController;

// The in-play retry: restarts the stage within the scene while it is still being played.
class RetryButton : public engine::Component {
    INK_COMPONENT(RetryButton, engine::Component)
public:
    engine::Ref<GameMaster> gm;
    engine::Ref<BombTimeLineController> btlc;
    engine::Ref<InkController> ic;

    void Start() override;
    void Click();
};

}  // namespace inkfuse
