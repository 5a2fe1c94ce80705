#pragma once

namespace inkfuse {

// The comfort settings read by the effects. "ReducedMotion" (int 0/1, 0 when absent): no screen
// shake and fewer particles.
class Comfort {
public:
    static constexpr const char* prefReducedMotion = "ReducedMotion";
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
};

}  // namespace inkfuse
