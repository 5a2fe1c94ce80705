#pragma once
#include "engine/Component.h"

namespace engine {
class Image;
}

namespace inkfuse {

class MovieRetryButton;

// The ring round the "No thanks" count: it empties as the offer's seconds run out.
class RingCountdown : public engine::Component {
    INK_COMPONENT(RingCountdown, engine::Component)
public:
    static constexpr int kSteps = 24;
    MovieRetryButton* offer = nullptr;
    engine::Image* ring = nullptr;
    int step() const { return step_; }
    void Update() override;

private:
    int step_ = -1;
};

}  // namespace inkfuse
