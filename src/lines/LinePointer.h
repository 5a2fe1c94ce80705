#pragma once
#include <vector>

#include "engine/Math.h"

namespace engine {
class Collider2D;
}

namespace inkfuse::line_pointer {

// The colliders under a world point, as the lines and anchors see them: the physics engine's
// order, except that the drawable area ("CanTouch") comes last. It is the backdrop of the
// playfield, so an anchor or a line lying on it is what the finger touches first.
void CollidersUnder(engine::Vec2 point, std::vector<engine::Collider2D*>& out);
// The first entry of that list, or null.
engine::Collider2D* FirstColliderUnder(engine::Vec2 point, std::vector<engine::Collider2D*>& scratch);
// Whether the drawable area is among the colliders under the point.
bool InDrawableArea(engine::Vec2 point, std::vector<engine::Collider2D*>& scratch);
bool IsDrawableArea(const engine::Collider2D* c);

// The pointer in world coordinates through the main camera (z = 0).
engine::Vec3 PointerWorld();
// A world point on screen, in pixels (z = 0).
engine::Vec2 WorldToScreen(const engine::Vec3& world);

}  // namespace inkfuse::line_pointer
