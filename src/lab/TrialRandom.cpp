/*
 * Derives a generator state from seed and trial index, then steps it with SplitMix for each draw.
 */
#include "lab/TrialRandom.h"

namespace lab {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

TrialRandom::TrialRandom(uint64_t seed, uint64_t trial) {
    uint64_t x = seed * 0x100000001b3ull + trial;
    state_ = SplitMix(x) ^ SplitMix(x);
}

uint64_t TrialRandom::Next() { return SplitMix(state_); }

double TrialRandom::Uniform(double a, double b) {
    // The top 53 bits divided by their largest value give 0 to 1 inclusive, so b itself can be
    // drawn.
    const double unit = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
    return a + (b - a) * unit;
}

}  // namespace lab
