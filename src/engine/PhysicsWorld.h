#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

// One Box2D world per scene. Colliders and bodies register themselves with it.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    b2World& world();

    // One fixed step of `dt` seconds of game time: transforms moved by code are carried into
    // their bodies first; afterwards bodies write their poses back and the step's contacts and
    // trigger events are buffered.
    void Step(float dt);
    // Calls the buffered callbacks on the components involved.
    void DeliverEvents();

    // Interpolated drawing: the engine remembers the moving bodies' poses before each step and
    // after the frame's last one, shows a blend for the draw (alpha 0 = before, 1 = after), then
    // puts the real poses back.
    void RememberPrevious();
    void RememberCurrent();
    void ShowBlend(float alpha);
    void ShowCurrent();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
