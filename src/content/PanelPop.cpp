#include "content/PanelPop.h"

#include <algorithm>

#include "audio/SeManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "progress/ComfortSettings.h"

namespace inkfuse {

using engine::Vec3;

void PanelPop::OnEnable() {
    age_ = 0;
    done_ = ComfortSettings::ReducedMotion();
    transform().SetLocalScale(done_ ? Vec3(1, 1, 1) : Vec3(0.7f, 0.7f, 1));
    // Heard on the first frame it is really shown: a scene builds its cards shown and hides
    // them before anything runs.
    sound_ = true;
}

void PanelPop::Update() {
    if (sound_) {
        sound_ = false;
        if (auto* se = FindFirst<SeManager>()) se->PlayPanelOpen();
    }
    if (done_) return;
    age_ += engine::Time::unscaledDeltaTime();
    const float t = std::min(age_ / kLength, 1.0f);
    const float u = t - 1, s = 1.8f;
    const float e = 1 + u * u * ((s + 1) * u + s);
    const float k = 0.7f + 0.3f * e;
    transform().SetLocalScale(Vec3(k, k, 1));
    done_ = t >= 1;
}

}  // namespace inkfuse
