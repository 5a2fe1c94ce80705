#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine {
class Collider2D;
}

namespace inkfuse::line_pointer {

// The colliders under a world point, in the physics engine's order.
void CollidersUnder(engine::Vec2 point, std::vector<engine::Collider2D*>& out);
// The first entry of that list that is not the drawable area ("CanTouch"), or null. The area is
// the backdrop of the whole playfield, so a touch on an anchor or a line lying on it goes to
// that anchor or line.
engine::Collider2D* FirstColliderUnder(engine::Vec2 point, std::vector<engine::Collider2D*>& scratch);
// Whether the drawable area is among the colliders under the point.
bool InDrawableArea(engine::Vec2 point, std::vector<engine::Collider2D*>& scratch);
bool IsDrawableArea(const engine::Collider2D* c);

// The pointer in world coordinates through the main camera (z = 0).
engine::Vec3 PointerWorld();
// A world point on screen, in pixels (z = 0).
engine::Vec2 WorldToScreen(const engine::Vec3& world);

}  // namespace inkfuse::line_pointer
