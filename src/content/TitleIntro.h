#pragma once
#include "engine/Component.h"

namespace inkfuse {

// The home title coming in: after `delay` it grows from small past its size and settles, on
// real time. Reduced motion shows it at once.
class TitleIntro : public engine::Component {
    INK_COMPONENT(TitleIntro, engine::Component)
public:
    float delay = 0;
    float length = 0.55f;
    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
    bool done_ = false;
};

}  // namespace inkfuse
