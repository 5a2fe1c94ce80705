#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's one seeded source of randomness.
class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform over [lo, hi), hi excluded; lo when hi <= lo.
    static int Range(int lo, int hi);
    // Uniform over [a, b], both ends possible.
    static float Range(float a, float b);
    // Uniform over [0, 1].
    static float value();

private:
    static std::mt19937& Gen();
};

}  // namespace engine
