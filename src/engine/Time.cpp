/*
 * Advance turns one frame's real duration into shared static clocks, scaling it for game time, so
 * readers see the frame's values only after it runs.
 */
#include "engine/Time.h"

namespace engine {

double Time::delta_ = 0, Time::unscaledDelta_ = 0, Time::time_ = 0, Time::unscaledTime_ = 0;
float Time::scale_ = 1.0f;
int64_t Time::frame_ = 0;

void Time::Advance(double realDelta) {
    unscaledDelta_ = realDelta;
    delta_ = realDelta * static_cast<double>(scale_);
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frame_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = time_ = unscaledTime_ = 0;
    scale_ = 1.0f;
    frame_ = 0;
}

}  // namespace engine
