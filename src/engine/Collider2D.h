#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PhysicsWorld.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Physics2D;

namespace physics_detail {
struct Affine2;
class ShapeSink;
}  // namespace physics_detail

// Base of the 2D colliders. The shape is given in the object's local space and baked into the
// body's frame through the object's full transform, so scale, parents and mirroring apply.
// A collider with no body on its object or above gets a static body of its own.
class Collider2D : public Component {
    INK_COMPONENT(Collider2D, Component)

public:
    Collider2D() = default;
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    // The body on this object or the nearest ancestor; null when the collider stands alone.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the collider as it is in the world now.
    bool OverlapPoint(Vec2 point) const;

    // Engine use: the fixtures in the world now (none while hidden or disabled).
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Appends the shapes, mapping local points into the body frame through `toBody`.
    virtual void BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const = 0;
    // Subclasses call this when a size or point changes.
    void ShapeChanged();

private:
    friend struct PhysicsWorld::Impl;
    friend class Rigidbody2D;
    friend class Physics2D;

    bool EnsureWorld();
    // Nearest body up the parent chain, with the signature of the transforms below it.
    Rigidbody2D* FindBody(uint64_t* signature) const;
    // Brings attachment, pose, shape and layer in line with the scene. `force` rebuilds.
    void Sync(bool force);
    void Reattach(Rigidbody2D* rb);
    void Rebuild(const physics_detail::Affine2& rel);
    void CreateFixtures(b2Body* body);
    void DropFixtures(bool refreshMass);
    void DestroyOwnBody();
    void DetachFromBody();
    void Teardown();
    void Orphan();
    void RefreshMaterial();

    PhysicsWorld::Impl* world_ = nullptr;
    Rigidbody2D* rb_ = nullptr;   // logical attachment, even before the body exists
    b2Body* body_ = nullptr;      // where the fixtures live (the body's, or ownBody_)
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;

    bool isTrigger_ = false;
    Vec2 offset_{0, 0};
    float friction_ = 0.4f;  // mixed with the other side's as sqrt(a * b); bounciness takes the larger
    float bounciness_ = 0;

    bool inWorld_ = false;  // active in hierarchy and enabled
    uint64_t serial_ = 0;   // registration order, for stable query results
    int layer_ = 0;
    uint64_t signature_ = 0;
    uint64_t checkedAt_ = 0;  // the move serial of the last check
    uint32_t rbEpoch_ = 0;
    float relCache_[6] = {1, 0, 0, 1, 0, 0};
    bool hasRel_ = false;
};

}  // namespace engine
