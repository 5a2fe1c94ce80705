#pragma once
#include <cstdint>

namespace engine {

// Game time is real frame time times the global time scale; unscaled time is kept beside it.
class Time {
public:
    static float deltaTime() { return static_cast<float>(delta_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float timeScale() { return scale_; }
    static void SetTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    static int64_t frameCount() { return frame_; }
    // The fixed step of physics, in real seconds.
    static constexpr double kFixedStep = 1.0 / 60.0;
    // The game time one physics step simulates.
    static float fixedDeltaTime() { return static_cast<float>(kFixedStep * static_cast<double>(scale_)); }

    // Engine use: start of a frame that lasted `realDelta` seconds.
    static void Advance(double realDelta);
    static void Reset();

private:
    static double delta_, unscaledDelta_, time_, unscaledTime_;
    static float scale_;
    static int64_t frame_;
};

}  // namespace engine
