/*
 * Answers what lies under a world point and converts between pointer, world and screen positions.
 * The queries fill a vector supplied by the caller, so it can be reused from frame to frame.
 */
#include "lines/LinePointer.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "stage/SceneNames.h"

namespace inkfuse::line_pointer {

bool IsDrawableArea(const engine::Collider2D* c) { return c && c->gameObject()->name == names::kCanTouch; }

void CollidersUnder(engine::Vec2 point, std::vector<engine::Collider2D*>& out) {
    engine::Physics2D::OverlapPointAll(point, out);
}

engine::Collider2D* FirstColliderUnder(engine::Vec2 point, std::vector<engine::Collider2D*>& scratch) {
    CollidersUnder(point, scratch);
    // Keeps the physics order, so among overlapping anchors and lines the first one listed wins.
    for (engine::Collider2D* c : scratch)
        if (!IsDrawableArea(c)) return c;
    return nullptr;
}

bool InDrawableArea(engine::Vec2 point, std::vector<engine::Collider2D*>& scratch) {
    engine::Physics2D::OverlapPointAll(point, scratch);
    return std::any_of(scratch.begin(), scratch.end(), IsDrawableArea);
}

engine::Vec3 PointerWorld() { return engine::Input::pointerWorldPosition(); }

engine::Vec2 WorldToScreen(const engine::Vec3& world) {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the world x and y come back unconverted, not in pixels.
    if (!cam) return {world.x, world.y};
    const engine::Vec3 s = cam->WorldToScreenPoint(engine::Vec3(world.x, world.y, 0));
    return {s.x, s.y};
}

}  // namespace inkfuse::line_pointer
