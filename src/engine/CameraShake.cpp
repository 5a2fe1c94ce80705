/*
 * Sets the camera's shakeOffset to a random offset each Update, within a range that shrinks
 * linearly to zero over the shake's length.
 */
#include "engine/CameraShake.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

Camera* CameraShake::Target() { return GetComponent<Camera>(); }

void CameraShake::Shake(float seconds, float amplitude) {
    if (seconds <= 0 || amplitude <= 0) return;
    // The strength left right now: amplitude 1 over 0.4 s with 0.1 s to go is 0.25, so a new shake
    // of 0.2 is ignored and one of 0.3 takes over.
    const float now = length_ > 0 ? amplitude_ * left_ / length_ : 0.0f;
    if (amplitude < now) return;
    left_ = length_ = seconds;
    amplitude_ = amplitude;
}

void CameraShake::Update() {
    Camera* cam = Target();
    if (!cam) return;
    if (left_ <= 0) {
        cam->shakeOffset = {0, 0};
        return;
    }
    // Real time: the shake belongs to the moment, not to slow motion.
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) {
        left_ = 0;
        cam->shakeOffset = {0, 0};
        return;
    }
    // Xorshift, whose state must not be zero or it stays there. The top 24 bits are mapped to
    // -1..1.
    auto unit = [this] {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 17;
        rng_ ^= rng_ << 5;
        return static_cast<float>(rng_ >> 8) * (2.0f / 16777215.0f) - 1.0f;
    };
    const float k = amplitude_ * left_ / length_;
    cam->shakeOffset = {unit() * k, unit() * k};
}

void CameraShake::OnDisable() {
    left_ = 0;
    if (Camera* cam = Target()) cam->shakeOffset = {0, 0};
}

}  // namespace engine
