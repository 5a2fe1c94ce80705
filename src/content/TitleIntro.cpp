/*
 * Restarts a scale-in on each enable and advances it every frame until it is done.
 */
#include "content/TitleIntro.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "progress/ComfortSettings.h"

namespace inkfuse {

using engine::Vec3;

void TitleIntro::OnEnable() {
    age_ = 0;
    done_ = ComfortSettings::ReducedMotion();
    transform().SetLocalScale(done_ ? Vec3(1, 1, 1) : Vec3(0, 0, 1));
}

void TitleIntro::Update() {
    if (done_) return;
    age_ += engine::Time::unscaledDeltaTime();
    const float t = std::clamp((age_ - delay) / length, 0.0f, 1.0f);
    const float u = t - 1, s = 2.4f;
    // Halfway, u = -0.5 gives 1 + 0.25 * 0.7 = 1.175, past full size; t = 1 gives exactly 1.
    const float k = t <= 0 ? 0.0f : 1 + u * u * ((s + 1) * u + s);
    transform().SetLocalScale(Vec3(k, k, 1));
    done_ = t >= 1;
}

}  // namespace inkfuse
