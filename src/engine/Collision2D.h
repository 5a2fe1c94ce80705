#pragma once
#include <array>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point{0, 0};
    // Points from the other collider into the one receiving the callback.
    Vec2 normal{0, 0};
    // Negative when the shapes overlap.
    float separation = 0;
};

// What a solid contact callback receives. "Other" is the object hit; "own" is the receiver's.
struct Collision2D {
    // The other collider's body object, or the collider's own object when it has no body.
    GameObject* gameObject = nullptr;
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body, if any
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's own body, if any
    // Filled when the contact begins; an ended contact has none.
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;
    // Velocity of the other side relative to the receiver at the first contact point, taken just
    // before the contact was resolved.
    Vec2 relativeVelocity{0, 0};
};

}  // namespace engine
