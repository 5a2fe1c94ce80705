#pragma once
#include <cstdint>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace inkfuse {

// A decorative bomb with a ticking counter (BombController): counts down from `count`, pulses,
// bursts and is gone a second later.
engine::GameObject* AddCountdownBomb(engine::Scene& scene, engine::Vec2 at, int32_t count);

}  // namespace inkfuse
