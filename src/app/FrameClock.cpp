/*
 * Gives one frame length per call: exactly 1/hz without jitter, otherwise a length spread evenly
 * around it.
 */
#include "app/FrameClock.h"

namespace app {

FrameClock::FrameClock(double hz, double jitter, uint32_t seed)
    : hz_(hz > 0 ? hz : 60.0), jitter_(jitter > 0 ? jitter : 0.0), state_(0x9e3779b97f4a7c15ull ^ seed) {}

double FrameClock::Next() {
    const double frame = 1.0 / hz_;
    if (jitter_ == 0) return frame;
    // splitmix64: the same sequence on every platform.
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    const double u = static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);  // [0, 1)
    // At 50 Hz with jitter 0.2, u = 0 gives 0.016 s, u = 0.5 gives 0.02 s and u near 1 almost
    // 0.024 s.
    return frame * (1.0 + jitter_ * (2.0 * u - 1.0));
}

}  // namespace app
