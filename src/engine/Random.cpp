#include "engine/Random.h"

namespace engine {

std::mt19937& Random::Gen() {
    static std::mt19937 gen(1u);
    return gen;
}

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection keeps the draw uniform and the mapping independent of the standard library.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do r = Gen()(); while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::value() { return static_cast<float>(Gen()() / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
