/*
 * Draws the time left on an offer as a ring, changing the sprite only when the step changes.
 */
#include "content/RingCountdown.h"

#include <algorithm>
#include <cmath>

#include "ads/MovieRetryButton.h"
#include "content/Art.h"
#include "engine/Image.h"

namespace inkfuse {

void RingCountdown::Update() {
    if (!offer || !ring || offer->disableTime <= 0) return;
    const float left = std::clamp(1.0f - offer->timer / offer->disableTime, 0.0f, 1.0f);
    // Rounded up, so 0.01 left still shows one step.
    const int step = static_cast<int>(std::ceil(left * kSteps));
    if (step == step_) return;
    step_ = step;
    ring->sprite = art::CountdownRing(step, kSteps);
}

}  // namespace inkfuse
