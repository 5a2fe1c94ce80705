#pragma once
#include <cstdint>

namespace lab {

// The random draws of one trial: a pure function of the run's seed and the trial's index, so
// a trial draws the same whichever worker plays it.
class TrialRandom {
public:
    TrialRandom(uint64_t seed, uint64_t trial);
    uint64_t Next();
    // Uniform over [a, b].
    double Uniform(double a, double b);
    // Uniform over [-r, r].
    double Around(double r) { return Uniform(-r, r); }

private:
    uint64_t state_;
};

}  // namespace lab
