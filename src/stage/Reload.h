#pragma once
#include "engine/Component.h"

namespace inkfuse {

// Reloads the current scene, after an interstitial when one is shown.
class Reload : public engine::Component {
    INK_COMPONENT(Reload, engine::Component)
public:
    void ReLoad();
    void LoadScene();
};

}  // namespace inkfuse
