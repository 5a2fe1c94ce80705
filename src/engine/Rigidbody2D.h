#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PhysicsWorld.h"
#include "engine/Transform.h"

class b2Body;

namespace engine {

class Collider2D;

enum class BodyType { Dynamic, Kinematic, Static };
// Force: spread over the next physics step. Impulse: a change of momentum right away.
enum class ForceMode { Force, Impulse };

// A Box2D body for this object. Colliders on the object and on its children (down to the next
// body) become its fixtures. Code that moves the transform moves the body before the next step;
// after a step the body's pose is written back to the transform. Disabling the component (or
// hiding the object) takes the body out of the world until it is enabled again.
class Rigidbody2D : public Component {
    INK_COMPONENT(Rigidbody2D, Component)

public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType t);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    // true: kinematic; false: dynamic.
    void SetIsKinematic(bool k) { SetBodyType(k ? BodyType::Kinematic : BodyType::Dynamic); }

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool f);
    // Kilograms; set directly, whatever the colliders' sizes (they only shape the inertia).
    float mass() const { return mass_; }
    void SetMass(float kg);
    // Continuous collision against everything, other moving bodies included. On by default.
    bool continuous() const { return continuous_; }
    void SetContinuous(bool c);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    // Newton metres (Force) or their impulse; counter-clockwise positive.
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    // The body's pose; the transform's while the body does not exist yet.
    Vec2 position() const;
    float rotation() const;  // degrees
    bool IsAwake() const;
    void WakeUp();

    // Drawn between its last two physics poses so that a display faster than the physics
    // still sees it move every frame. On by default for bodies that move.
    bool interpolate = true;

    // Engine use.
    b2Body* body() const { return body_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct PhysicsWorld::Impl;
    friend class PhysicsWorld;
    friend class Collider2D;

    bool EnsureWorld();
    void CreateBody();
    void Teardown();
    void Orphan();
    void ApplyMass();
    // Carries a code move of the transform (or of an ancestor) into the body.
    void SyncFromTransform();
    void WriteBack();
    void AbsorbWriteBack();
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    // Interpolation: the pose before a step, the pose after the last one, and showing a blend.
    bool Interpolates() const;
    void RememberPrevious();
    void RememberCurrent();
    void ShowBlend(float alpha);
    void ShowCurrent();

    PhysicsWorld::Impl* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{0, 0};      // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, likewise
    Vec2 pendingForce_{0, 0};
    float pendingTorque_ = 0;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    float mass_ = 1;
    bool continuous_ = true;
    float drag_ = 0;
    float angularDrag_ = 0;

    // The transform's state at the last sync or write-back, to tell code moves from our own.
    uint64_t signature_ = 0;
    float poseX_ = 0, poseY_ = 0, poseAngle_ = 0;
    // The body's pose at the last sync or write-back.
    float bodyX_ = 0, bodyY_ = 0, bodyAngle_ = 0;
    // Bumped whenever the transform changed other than by our write-back; colliders re-check
    // their shapes then.
    uint32_t shapeEpoch_ = 1;
    bool written_ = false;

    Transform::Pose previous_{}, current_{};
    uint64_t currentSignature_ = 0;
    bool hasPrevious_ = false, hasCurrent_ = false, blended_ = false;
};

}  // namespace engine
