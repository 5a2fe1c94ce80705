#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace engine {

class Camera;

// Shakes the camera on its object for a moment: a jitter that dies away, applied to what is
// drawn only, so input mapping and physics never see it.
class CameraShake : public Component {
    INK_COMPONENT(CameraShake, Component)
public:
    // A stronger shake replaces a weaker one still running; a weaker one leaves it alone.
    void Shake(float seconds, float amplitude);
    bool shaking() const { return left_ > 0; }
    float amplitude() const { return amplitude_; }

    void Update() override;
    void OnDisable() override;

private:
    Camera* Target();
    float left_ = 0, length_ = 0, amplitude_ = 0;
    uint32_t rng_ = 0x6d2b79f5u;
};

}  // namespace engine
