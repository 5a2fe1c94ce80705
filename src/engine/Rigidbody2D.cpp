/*
 * Ties a Box2D body to an object's transform and keeps the two in step in both directions.
 * EnsureWorld joins the scene's physics world and creates the body; Teardown and Orphan take it
 * away again while saving its velocities. SyncFromTransform carries moves made by code into the
 * body, and WriteBack carries the body's motion into the transform. Both compare against cached
 * poses and a transform signature, so any path that changes one side must refresh these caches.
 * For display, RememberPrevious and RememberCurrent store the poses around a step, ShowBlend shows
 * a mix, and ShowCurrent restores the real pose.
 */
#include "engine/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorldImpl.h"
#include "engine/Scene.h"

namespace engine {

using namespace physics_detail;

namespace {

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

constexpr float kTwoPi = 6.28318530717958647692f;

}  // namespace

// Runs Teardown a second time when OnDestroy came first; world_ is null by then, so it only clears
// the orphan entry and any colliders left.
Rigidbody2D::~Rigidbody2D() { Teardown(); }

void Rigidbody2D::Awake() { EnsureWorld(); }

void Rigidbody2D::OnEnable() {
    if (!EnsureWorld()) return;
    SyncFromTransform();  // moved while hidden?
    body_->SetEnabled(true);
    if (type_ != BodyType::Static) body_->SetAwake(true);
    world_->pairsDirty = true;
}

void Rigidbody2D::OnDisable() {
    if (!world_ || !body_) return;
    // Sensor pairs are ended before the body is disabled, since disabling makes Box2D destroy the
    // body's contacts.
    world_->EndSensorPairs(body_);
    body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { Teardown(); }

// Joins the world once and returns true at once on later calls; false means the component has no
// object yet. A body that was orphaned leaves the orphan list here and gets a new Box2D body.
bool Rigidbody2D::EnsureWorld() {
    if (world_) return true;
    if (!gameObject()) return false;
    auto& orphans = PhysicsWorld::Impl::OrphanBodies();
    orphans.erase(std::remove(orphans.begin(), orphans.end(), this), orphans.end());
    world_ = &scene().physics().impl();
    world_->Register(this);
    CreateBody();
    // Colliders below that came first stand alone or sit on an outer body until now.
    for (Collider2D* c : world_->colliders)
        if (c->inWorld_ && c->transform().IsChildOf(&transform())) c->Sync(false);
    return true;
}

// Builds the body from the stored fields, so values set before it existed take effect now. The
// velocities saved by Teardown or Orphan come back the same way.
void Rigidbody2D::CreateBody() {
    const Pose2D p = PoseOf(transform().localToWorld());
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position.Set(p.x, p.y);
    def.angle = p.angle;
    def.linearVelocity = physics_detail::ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = continuous_;
    def.enabled = isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world.CreateBody(&def);
    ApplyMass();
    signature_ = ChainSignature(&transform(), nullptr);
    // Both caches start from the new body, so the next sync or write-back sees no change until
    // something really moves.
    poseX_ = p.x, poseY_ = p.y, poseAngle_ = p.angle;
    bodyX_ = body_->GetPosition().x, bodyY_ = body_->GetPosition().y, bodyAngle_ = body_->GetAngle();
    ++shapeEpoch_;
    if (type_ == BodyType::Dynamic) {
        if (pendingForce_.x != 0 || pendingForce_.y != 0)
            body_->ApplyForceToCenter(physics_detail::ToB2(pendingForce_), true);
        if (pendingTorque_ != 0) body_->ApplyTorque(pendingTorque_, true);
    }
    // Cleared for every body type, so a force stored while dynamic is not applied later if the
    // type has changed since.
    pendingForce_ = {0, 0};
    pendingTorque_ = 0;
    world_->pairsDirty = true;
}

void Rigidbody2D::Teardown() {
    if (world_) {
        // Colliders let go of their fixtures first, because DestroyBody frees every fixture still
        // on the body.
        for (Collider2D* c : colliders_) c->DetachFromBody();
        colliders_.clear();
        if (body_) {
            // Read before the body is destroyed, so velocity() and a body created later continue
            // with the last values.
            velocity_ = FromB2(body_->GetLinearVelocity());
            angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
            world_->EndSensorPairs(body_);
            world_->world.DestroyBody(body_);
            body_ = nullptr;
        }
        world_->Unregister(this);
        world_ = nullptr;
    } else {
        auto& orphans = PhysicsWorld::Impl::OrphanBodies();
        orphans.erase(std::remove(orphans.begin(), orphans.end(), this), orphans.end());
        for (Collider2D* c : colliders_) c->rb_ = nullptr;
        colliders_.clear();
    }
}

// Drops the Box2D body but, unlike Teardown, keeps the collider list and does not unregister from
// the world. The entry in OrphanBodies must be removed before this object dies, which EnsureWorld
// or Teardown does.
void Rigidbody2D::Orphan() {
    for (Collider2D* c : colliders_) {
        c->DropFixtures(false);
        c->body_ = nullptr;
    }
    if (body_) {
        velocity_ = FromB2(body_->GetLinearVelocity());
        angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
        world_->EndSensorPairs(body_);
        world_->world.DestroyBody(body_);
        body_ = nullptr;
    }
    world_ = nullptr;
    PhysicsWorld::Impl::OrphanBodies().push_back(this);
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    // The colliders' areas only place the centre of mass and scale the inertia; the mass is
    // the one set here. Triggers count only when there is nothing solid.
    float area = 0, inertia = 0;
    // With density 1 a shape's mass equals its area. Solid areas of 1 and 3 with mass_ 2 weight
    // the centre by 1/4 and 3/4 and scale the summed inertia by 2/4. ComputeMass gives inertia
    // about the body origin, as SetMassData expects, so the sums need no shift.
    b2Vec2 moment(0, 0);
    // The second pass, which includes sensors, runs only if the first found no area.
    for (int pass = 0; pass < 2 && area <= 0; ++pass) {
        for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            if (pass == 0 && f->IsSensor()) continue;
            b2MassData md;
            f->GetShape()->ComputeMass(&md, 1.0f);
            area += md.mass;
            moment += md.mass * md.center;
            inertia += md.I;
        }
    }
    b2MassData out;
    out.mass = mass_;
    if (area > 0) {
        out.center = (1.0f / area) * moment;
        out.I = inertia * (mass_ / area);
    } else {
        out.center.SetZero();
        out.I = 0;
    }
    body_->SetMassData(&out);
}

// Works in two stages: an unchanged signature means nothing to do, and a changed one with the same
// pose only makes the colliders re-check their shapes. Only a real pose change reaches
// SetTransform. Needs an existing body.
void Rigidbody2D::SyncFromTransform() {
    const uint64_t sig = ChainSignature(&transform(), nullptr);
    if (sig == signature_) return;
    signature_ = sig;
    // Scale or tilt may have changed too; the colliders check.
    ++shapeEpoch_;
    const Pose2D p = PoseOf(transform().localToWorld());
    if (p.x == poseX_ && p.y == poseY_ && p.angle == poseAngle_) return;
    poseX_ = p.x, poseY_ = p.y, poseAngle_ = p.angle;
    body_->SetTransform(b2Vec2(p.x, p.y), p.angle);
    // Reads the pose back from the body so that WriteBack does not take this move for one made by
    // the physics.
    bodyX_ = body_->GetPosition().x, bodyY_ = body_->GetPosition().y, bodyAngle_ = body_->GetAngle();
    if (type_ != BodyType::Static) {
        body_->SetAwake(true);
    } else {
        // Whatever rested on it, or now overlaps it, has to notice.
        for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) world_->WakeAround(f);
    }
    world_->pairsDirty = true;
}

void Rigidbody2D::WriteBack() {
    const b2Vec2 bp = body_->GetPosition();
    const float ba = body_->GetAngle();
    // Exact comparison is intended: the cached values were copied from the body, so a body at rest
    // compares equal and its transform is left untouched.
    const bool moved = bp.x != bodyX_ || bp.y != bodyY_;
    const bool turned = ba != bodyAngle_;
    if (!moved && !turned) return;
    Transform& t = transform();
    const Mat4 m = t.localToWorld();
    // Box2D has no depth, so the object's own world z is kept.
    if (moved) t.SetPosition(Vec3(bp.x, bp.y, m[3][2]));
    if (turned) {
        // Turn the local z angle by what separates the shown angle from the body's, so the
        // transform follows the body without drifting; a mirrored object turns the other way.
        const float shown = std::atan2(m[0][1], m[0][0]);
        // remainder picks the short way round: a body at 3.1 rad shown at -3.1 differs by 6.2,
        // which becomes about -0.083 rad or -4.8 degrees, not almost a full turn.
        const float delta = std::remainder(ba - shown, kTwoPi) * kRad2Deg;
        // A negative determinant of the 2D part means the object is mirrored.
        const bool mirrored = m[0][0] * m[1][1] - m[1][0] * m[0][1] < 0.0f;
        Vec3 e = t.localEulerAngles();
        e.z = NormalizeAngle(e.z + (mirrored ? -delta : delta));
        t.SetLocalEulerAngles(e);
    }
    bodyX_ = bp.x, bodyY_ = bp.y, bodyAngle_ = ba;
}

// Accepts the transform as it now stands as already known, so the next SyncFromTransform does not
// push it back into the body. shapeEpoch_ stays the same, so colliders are not asked to re-check
// their shapes.
void Rigidbody2D::AbsorbWriteBack() {
    const uint64_t sig = ChainSignature(&transform(), nullptr);
    if (sig == signature_) return;
    signature_ = sig;
    const Pose2D p = PoseOf(transform().localToWorld());
    poseX_ = p.x, poseY_ = p.y, poseAngle_ = p.angle;
}

bool Rigidbody2D::Interpolates() const {
    return interpolate && type_ != BodyType::Static && body_ && body_->IsEnabled();
}

void Rigidbody2D::RememberPrevious() {
    previous_ = transform().localPose();
    hasPrevious_ = true;
}

void Rigidbody2D::RememberCurrent() {
    current_ = transform().localPose();
    currentSignature_ = ChainSignature(&transform(), nullptr);
    // The current pose counts only once a previous one was stored; until then ShowBlend leaves the
    // transform alone.
    hasCurrent_ = hasPrevious_;
}

void Rigidbody2D::ShowBlend(float alpha) {
    // Moved by code since the last step (or new): shown where it is.
    if (!hasCurrent_ || ChainSignature(&transform(), nullptr) != currentSignature_) return;
    // alpha 0 shows the previous pose and 1 the current one. The turn from 350 to 10 degrees has a
    // remainder of 20, so alpha 0.5 gives 10 - 20 * 0.5 = 0, not 180.
    Transform::Pose p;
    p.position = previous_.position + (current_.position - previous_.position) * alpha;
    p.euler = current_.euler;
    // A mirror flip or a tilt out of the picture plane is shown as it is; the turn takes the
    // short way round.
    if (previous_.euler.x == current_.euler.x && previous_.euler.y == current_.euler.y)
        p.euler.z = current_.euler.z - std::remainder(current_.euler.z - previous_.euler.z, 360.0f) * (1.0f - alpha);
    transform().ShowPose(p);
    blended_ = true;
}

// Undoes ShowBlend by putting back the pose stored after the step; does nothing if no blend is
// showing.
void Rigidbody2D::ShowCurrent() {
    if (!blended_) return;
    blended_ = false;
    transform().ShowPose(current_);
}

void Rigidbody2D::AddCollider(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Rigidbody2D::RemoveCollider(Collider2D* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

// ---- properties ----

void Rigidbody2D::SetBodyType(BodyType t) {
    if (t == type_) return;
    type_ = t;
    if (!body_) return;
    // Ended before the change because SetType destroys the body's contacts.
    world_->EndSensorPairs(body_);
    body_->SetType(ToB2(t));
    // SetType recomputes the mass from the fixture densities, so mass_ has to be applied again.
    ApplyMass();
    world_->pairsDirty = true;
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Stored even when a body exists, but velocity() then reads the body, which changes as it
    // moves.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(physics_detail::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
    angularVelocity_ = degPerSecond;
    if (body_) body_->SetAngularVelocity(degPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        // A sleeping body is not simulated and would ignore the new gravity until something else
        // woke it.
        if (type_ == BodyType::Dynamic) body_->SetAwake(true);
    }
}

void Rigidbody2D::SetFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (!body_) return;
    body_->SetFixedRotation(f);  // resets the mass from densities
    ApplyMass();
}

void Rigidbody2D::SetMass(float kg) {
    // Must stay above zero: AddForce divides by mass_, and Box2D turns a mass of zero or less on a
    // dynamic body into 1 kg.
    mass_ = kg > 0 ? kg : 1e-4f;
    ApplyMass();
}

void Rigidbody2D::SetContinuous(bool c) {
    continuous_ = c;
    if (body_) body_->SetBullet(c);
}

void Rigidbody2D::SetDrag(float d) {
    // Negative damping would speed the body up, so it is clamped to zero.
    drag_ = std::max(0.0f, d);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
    if (type_ != BodyType::Dynamic) return;
    if (!body_) {
        // Without a body, forces add up until CreateBody applies them, while an impulse changes
        // the stored velocity at once: 6 on a mass of 2 adds 3. The mass at the time of the call
        // counts, not one set later.
        if (mode == ForceMode::Force)
            pendingForce_ += force;
        else
            velocity_ += force / mass_;
        return;
    }
    // Box2D clears accumulated forces after every step, so a force lasts exactly one step.
    if (mode == ForceMode::Force)
        body_->ApplyForceToCenter(physics_detail::ToB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(physics_detail::ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
    if (type_ != BodyType::Dynamic) return;
    if (!body_) {
        // Kept for CreateBody, which applies the sum as one torque.
        if (mode == ForceMode::Force) pendingTorque_ += torque;
        return;
    }
    if (mode == ForceMode::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

Vec2 Rigidbody2D::position() const {
    // This is the body's origin, which matches the transform, and not its centre of mass.
    if (body_) return FromB2(body_->GetPosition());
    const Vec3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().angle2D(); }

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_ && type_ != BodyType::Static) body_->SetAwake(true);
}

}  // namespace engine
