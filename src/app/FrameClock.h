#pragma once
#include <cstdint>

namespace app {

// The length of each headless frame: 1/hz seconds, spread at random by up to `jitter` of that
// either way. The spread comes from its own generator seeded with the run's seed, so a run
// stays a pure function of its inputs and the game's random draws are untouched.
class FrameClock {
public:
    FrameClock(double hz, double jitter, uint32_t seed);
    double Next();
    double hz() const { return hz_; }

private:
    double hz_, jitter_;
    uint64_t state_;
};

}  // namespace app
