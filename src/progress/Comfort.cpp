/*
 * Keeps the reduced motion flag: a stored 1 is on, another value is off.
 */
#include "progress/Comfort.h"

#include "engine/Preferences.h"

namespace inkfuse {

bool Comfort::ReducedMotion() { return engine::Preferences::GetInt(prefReducedMotion, 0) == 1; }

void Comfort::SetReducedMotion(bool on) { engine::Preferences::SetInt(prefReducedMotion, on ? 1 : 0); }

}  // namespace inkfuse
