#pragma once
#include "engine/Component.h"

namespace inkfuse {

// The next-stage button: plays the next stage while the player's stars open its level, else
// returns to the home screen on that level.
class Nextload : public engine::Component {
    INK_COMPONENT(Nextload, engine::Component)
public:
    // `ads` false: no interstitial (the skip offer has just shown a video).
    void Load(bool ads);
    void LoadNext();
};

}  // namespace inkfuse
