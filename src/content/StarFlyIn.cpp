#include "content/StarFlyIn.h"

#include <cmath>

#include "audio/SeManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "progress/ComfortSettings.h"

namespace inkfuse {

using engine::Vec3;

void StarFlyIn::OnEnable() {
    age_ = 0;
    landed_ = false;
    Pose(0);
}

// t: 0 before the flight, 1 at rest. Large and turned, through a small overshoot, to its size.
void StarFlyIn::Pose(float t) {
    float scale = 1, angle = 0;
    if (t <= 0) {
        scale = 0;
    } else if (t < 1) {
        // An ease-out with overshoot (back easing).
        const float u = t - 1, s = 2.2f;
        const float e = 1 + u * u * ((s + 1) * u + s);
        scale = 2.4f - 1.4f * e;
        angle = -40.0f * (1 - e);
    }
    transform().SetLocalScale(Vec3(scale, scale, 1));
    transform().SetLocalEulerAngles(Vec3(0, 0, angle));
}

void StarFlyIn::Update() {
    if (landed_) return;
    // Real time: the card is read at its own pace whatever the game's clock does.
    age_ += engine::Time::unscaledDeltaTime();
    const float start = kFirstDelay + kEvery * static_cast<float>(order);
    const float flight = ComfortSettings::ReducedMotion() ? 0.0f : kFlight;
    const float t = flight > 0 ? (age_ - start) / flight : (age_ >= start ? 1.0f : 0.0f);
    if (t < 1) {
        Pose(t);
        return;
    }
    Pose(1);
    landed_ = true;
    if (auto* se = FindFirst<SeManager>()) se->PlayStar();
}

}  // namespace inkfuse
