/*
 * Keeps a collider's Box2D fixtures in step with its transform, shape and nearest Rigidbody2D. A
 * collider under a rigidbody puts its fixtures on that body; one without gets a static body of its
 * own. Sync compares cached signatures and calls Reattach when the body changed, or Rebuild when
 * only the body-relative matrix did; Rebuild has the subclass bake into world_->shapes through
 * ShapeSink and turns the result into fixtures. Fixtures must be dropped before their body or this
 * collider goes, since both sides hold raw pointers.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/PhysicsWorldImpl.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {

using namespace physics_detail;

// ---- shared geometry ----

namespace physics_detail {

bool Affine2::Near(const Affine2& o, float eps) const {
    return std::fabs(m00 - o.m00) <= eps && std::fabs(m01 - o.m01) <= eps && std::fabs(m10 - o.m10) <= eps &&
           std::fabs(m11 - o.m11) <= eps && std::fabs(tx - o.tx) <= eps && std::fabs(ty - o.ty) <= eps;
}

// Position and the angle of the x axis. Scale and mirroring are left out, for RelativeTo to pick
// up.
Pose2D PoseOf(const Mat4& m) { return {m[3][0], m[3][1], std::atan2(m[0][1], m[0][0])}; }

// The part of m that the pose does not cover. For an object turned 90 degrees and scaled by 2,
// seen from its own pose, this is a plain scale of 2 with no shift, so moving or turning it leaves
// its shapes alone.
Affine2 RelativeTo(const Pose2D& pose, const Mat4& m) {
    const float c = std::cos(pose.angle), s = std::sin(pose.angle);
    auto back = [&](float x, float y) { return Vec2(c * x + s * y, -s * x + c * y); };
    const Vec2 ax = back(m[0][0], m[0][1]);
    const Vec2 ay = back(m[1][0], m[1][1]);
    const Vec2 t = back(m[3][0] - pose.x, m[3][1] - pose.y);
    return {ax.x, ax.y, ay.x, ay.y, t.x, t.y};
}

// Mixes address and version of each transform from t up to, but not including, stop, so a new
// parent shows as well as a new version.
uint64_t ChainSignature(const Transform* t, const Transform* stop) {
    uint64_t h = 0x6a09e667f3bcc908ull;
    for (; t && t != stop; t = t->parent())
        h = MixSignature(MixSignature(h, reinterpret_cast<uintptr_t>(t)), t->version());
    return h;
}

namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Twice the signed area of triangle o, a, b: positive for a left turn, zero when the points are in
// line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Below this a polygon is a sliver Box2D cannot take (its centroid and normals degenerate).
constexpr float kMinPolygonArea = 1e-6f;
constexpr float kWeldSq = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);

}  // namespace

// Zero, negative and non-finite radii add no shape, so a collider can end up with no fixtures.
void ShapeSink::AddCircle(Vec2 center, float radius) {
    if (!Finite(center) || !std::isfinite(radius) || !(radius > 0)) return;
    BakedShape& s = out_.emplace_back();
    s.type = b2Shape::e_circle;
    s.circle.m_p = ToB2(center);
    s.circle.m_radius = radius;
}

void ShapeSink::AddPolygon(const Vec2* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return;
    // Weld near points the way Box2D does, then take the strict convex hull: what survives is
    // exactly what Box2D will keep.
    Vec2 pts[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        if (!Finite(points[i])) return;
        bool unique = true;
        for (int j = 0; j < n && unique; ++j) {
            const Vec2 d = points[i] - pts[j];
            // Compared squared to avoid a root; points closer than half of b2_linearSlop merge
            // into the earlier one.
            unique = d.x * d.x + d.y * d.y >= kWeldSq;
        }
        if (unique) pts[n++] = points[i];
    }
    if (n < 3) return;
    // Insertion sort: at most 8 points (and std::sort here trips a false -Warray-bounds).
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0; --j) {
            const Vec2 a = pts[j - 1], b = pts[j];
            if (a.x < b.x || (a.x == b.x && a.y <= b.y)) break;
            std::swap(pts[j], pts[j - 1]);
        }
    // Monotone chain over the sorted points: the lower hull first, then the upper one on the way
    // back. The result runs counterclockwise whatever order came in, so mirrored shapes need no
    // special case. Popping on <= 0 also drops points in line.
    Vec2 hull[2 * b2_maxPolygonVertices];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Setting lower to k + 1 keeps the second pass from popping the finished lower hull.
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The second pass ends on the starting point again, so the last entry is left off: a square
    // gives k = 5 and h = 4.
    const int h = k - 1;
    if (h < 3) return;
    float area = 0;
    // A fan of triangles from hull[0], each counted twice; a unit square sums to 2, halved below.
    for (int i = 0; i < h; ++i) area += Cross(hull[0], hull[i], hull[(i + 1) % h]);
    if (0.5f * area < kMinPolygonArea) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < h; ++i) v[i] = ToB2(hull[i]);
    BakedShape& s = out_.emplace_back();
    s.type = b2Shape::e_polygon;
    s.polygon.Set(v, h);
}

// Edges shorter than b2_linearSlop are dropped, so coinciding points add nothing.
void ShapeSink::AddEdge(Vec2 a, Vec2 b) {
    if (!Finite(a) || !Finite(b)) return;
    const Vec2 d = b - a;
    if (d.x * d.x + d.y * d.y < b2_linearSlop * b2_linearSlop) return;
    BakedShape& s = out_.emplace_back();
    s.type = b2Shape::e_edge;
    // Two-sided: ink lines and walls are solid from both faces.
    s.edge.SetTwoSided(ToB2(a), ToB2(b));
}

}  // namespace physics_detail

// ---- Collider2D ----

namespace {
// Changes smaller than this in the body-relative matrix are rounding, not a resize.
constexpr float kRelativeEps = 1e-5f;

Affine2 CachedRelative(const float* r) { return {r[0], r[1], r[2], r[3], r[4], r[5]}; }
}  // namespace

Collider2D::~Collider2D() { Teardown(); }

void Collider2D::Awake() { EnsureWorld(); }

// The flag must be set first, as Sync returns at once without it. The forced Sync bakes anew,
// which picks up changes made while disabled.
void Collider2D::OnEnable() {
    if (!EnsureWorld()) return;
    inWorld_ = true;
    Sync(true);
}

// Takes the collider out of the simulation but keeps world_ and rb_, so it stays registered and
// enabling it again only has to attach.
void Collider2D::OnDisable() {
    inWorld_ = false;
    if (!world_) return;
    DropFixtures(true);
    DestroyOwnBody();
    body_ = nullptr;
}

void Collider2D::OnDestroy() { Teardown(); }

// Joins the scene's physics world once; later calls return true straight away. Returns false while
// there is no game object. A collider left over from an earlier world leaves the orphan list here.
bool Collider2D::EnsureWorld() {
    if (world_) return true;
    if (!gameObject()) return false;
    auto& orphans = PhysicsWorld::Impl::OrphanColliders();
    orphans.erase(std::remove(orphans.begin(), orphans.end(), this), orphans.end());
    world_ = &scene().physics().impl();
    world_->Register(this);
    layer_ = gameObject()->layer;
    return true;
}

// Finds the nearest rigidbody on this object or above. The signature covers the transforms below
// the body but not the body's own, so a moving body does not make its colliders recompute; with no
// body it covers the chain to the root.
Rigidbody2D* Collider2D::FindBody(uint64_t* signature) const {
    uint64_t h = 0x510e527fade682d1ull;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>()) {
            if (signature) *signature = h;
            return rb;
        }
        h = MixSignature(MixSignature(h, reinterpret_cast<uintptr_t>(t)), t->version());
    }
    if (signature) *signature = h;
    return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject() ? FindBody(nullptr) : nullptr; }

void Collider2D::Sync(bool force) {
    if (!world_ || !inWorld_) return;
    uint64_t sig = 0;
    Rigidbody2D* rb = FindBody(&sig);
    // True when fixtures sit on the wrong body: another rigidbody, one whose b2Body has been made
    // or replaced since, or no static body where one is needed.
    const bool moved = rb ? (rb != rb_ || body_ != rb->body_) : (rb_ != nullptr || !ownBody_ || body_ != ownBody_);
    if (force || moved) {
        Reattach(rb);
        return;
    }
    if (!body_) return;  // the body has not woken up yet
    if (rb) {
        // A changed signature only means the matrix is worth computing; fixtures are rebuilt if it
        // differs by more than kRelativeEps.
        if (sig != signature_ || rb->shapeEpoch_ != rbEpoch_) {
            signature_ = sig;
            rbEpoch_ = rb->shapeEpoch_;
            const Pose2D pose{rb->poseX_, rb->poseY_, rb->poseAngle_};
            const Affine2 rel = RelativeTo(pose, transform().localToWorld());
            if (!hasRel_ || !rel.Near(CachedRelative(relCache_), kRelativeEps)) Rebuild(rel);
        }
    } else if (sig != signature_) {
        signature_ = sig;
        const Mat4 m = transform().localToWorld();
        const Pose2D pose = PoseOf(m);
        const b2Vec2 bp = ownBody_->GetPosition();
        if (pose.x != bp.x || pose.y != bp.y || pose.angle != ownBody_->GetAngle()) {
            ownBody_->SetTransform(b2Vec2(pose.x, pose.y), pose.angle);
            // Moving a static body wakes nothing in Box2D, so bodies that were touching it are
            // woken here; otherwise a sleeping one could hang in the air.
            for (b2ContactEdge* ce = ownBody_->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
            for (b2Fixture* f : fixtures_) world_->WakeAround(f);
            world_->pairsDirty = true;
        }
        const Affine2 rel = RelativeTo(pose, m);
        if (!hasRel_ || !rel.Near(CachedRelative(relCache_), kRelativeEps)) Rebuild(rel);
    }
    if (gameObject()->layer != layer_) {
        layer_ = gameObject()->layer;
        for (b2Fixture* f : fixtures_) {
            b2Filter fd = f->GetFilterData();
            // The low five bits of the layer travel in groupIndex, so layer 33 reads as 1.
            // CreateFixtures must encode it the same way.
            fd.groupIndex = static_cast<int16>(layer_ & 31);
            f->SetFilterData(fd);  // re-filters its contacts
            world_->WakeAround(f);
        }
        world_->pairsDirty = true;
    }
}

void Collider2D::Reattach(Rigidbody2D* rb) {
    // Dropped while rb_ and body_ still name the old body, so that body's mass is refreshed.
    DropFixtures(true);
    if (rb != rb_) {
        if (rb_) rb_->RemoveCollider(this);
        rb_ = rb;
        if (rb) rb->AddCollider(this);
    }
    layer_ = gameObject()->layer;
    hasRel_ = false;
    uint64_t sig = 0;
    FindBody(&sig);
    signature_ = sig;
    const Mat4 m = transform().localToWorld();
    Pose2D pose;
    if (rb) {
        DestroyOwnBody();
        body_ = rb->body_;
        // The rigidbody has no b2Body yet. Once it has one, Sync sees that body_ differs and comes
        // back here.
        if (!body_) return;
        // Done before the pose is read, because the shapes are baked relative to it.
        if (rb->body_->IsEnabled()) rb->SyncFromTransform();
        rbEpoch_ = rb->shapeEpoch_;
        pose = {rb->poseX_, rb->poseY_, rb->poseAngle_};
    } else {
        pose = PoseOf(m);
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(pose.x, pose.y);
            def.angle = pose.angle;
            ownBody_ = world_->world.CreateBody(&def);
        } else {
            ownBody_->SetTransform(b2Vec2(pose.x, pose.y), pose.angle);
        }
        body_ = ownBody_;
    }
    Rebuild(RelativeTo(pose, m));
}

// Bakes the shapes for the given relative matrix and either reshapes the fixtures or replaces
// them. The shape list belongs to the world and is shared, so it must be used up before another
// collider bakes.
void Collider2D::Rebuild(const Affine2& rel) {
    const float r[6] = {rel.m00, rel.m01, rel.m10, rel.m11, rel.tx, rel.ty};
    std::copy(r, r + 6, relCache_);
    hasRel_ = true;
    if (!body_) return;
    auto& shapes = world_->shapes;
    ShapeSink sink(shapes);
    BakeShapes(rel, sink);
    // Reuse needs the same count and types in the same order. A resized capsule stays at three
    // pieces, but one shrunk to a circle has a single piece and gets new fixtures.
    bool same = shapes.size() == fixtures_.size();
    for (size_t i = 0; same && i < shapes.size(); ++i) same = fixtures_[i]->GetType() == shapes[i].type;
    if (same && !fixtures_.empty()) {
        // Same pieces: reshape them where they are, so touching contacts carry on instead of
        // ending and beginning again (a line grows every frame while it is drawn).
        for (size_t i = 0; i < shapes.size(); ++i) {
            // The casts rely on the type check above; assigning through b2Shape would copy only
            // the base part.
            b2Shape* dst = fixtures_[i]->GetShape();
            switch (shapes[i].type) {
                case b2Shape::e_circle: *static_cast<b2CircleShape*>(dst) = shapes[i].circle; break;
                case b2Shape::e_polygon: *static_cast<b2PolygonShape*>(dst) = shapes[i].polygon; break;
                case b2Shape::e_edge: *static_cast<b2EdgeShape*>(dst) = shapes[i].edge; break;
                default: break;
            }
        }
        // Refreshes the broad-phase bounds of the reshaped fixtures.
        if (body_->IsEnabled()) {
            body_->SetTransform(body_->GetPosition(), body_->GetAngle());
            for (b2Fixture* f : fixtures_) world_->WakeAround(f);
        }
    } else {
        DropFixtures(false);
        CreateFixtures(body_);
    }
    if (rb_ && rb_->body_ == body_) rb_->ApplyMass();
    world_->pairsDirty = true;
}

// Box2D clones each shape, so the list may be reused afterwards. The fixture's user data points
// back to this collider.
void Collider2D::CreateFixtures(b2Body* body) {
    for (const BakedShape& s : world_->shapes) {
        b2FixtureDef def;
        def.shape = s.shape();
        def.friction = friction_;
        def.restitution = bounciness_;
        def.isSensor = isTrigger_;
        def.density = 0;  // the body sets its mass itself
        def.filter.groupIndex = static_cast<int16>(layer_ & 31);
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body->CreateFixture(&def));
    }
    if (body->IsEnabled())
        for (b2Fixture* f : fixtures_) world_->WakeAround(f);
}

// Pass false when the caller refreshes the mass itself or the body is going away.
void Collider2D::DropFixtures(bool refreshMass) {
    if (fixtures_.empty()) return;
    for (b2Fixture* f : fixtures_) world_->DestroyFixture(f);
    fixtures_.clear();
    if (refreshMass && rb_ && body_ && rb_->body_ == body_) rb_->ApplyMass();
}

void Collider2D::DestroyOwnBody() {
    if (!ownBody_) return;
    // DestroyBody would free these fixtures too and leave fixtures_ pointing at nothing.
    DropFixtures(false);
    world_->EndSensorPairs(ownBody_);
    world_->world.DestroyBody(ownBody_);
    if (body_ == ownBody_) body_ = nullptr;
    ownBody_ = nullptr;
}

// Lets go of the rigidbody without calling RemoveCollider, so the body's list is the caller's
// concern. With rb_ and body_ cleared, the next Sync attaches afresh.
void Collider2D::DetachFromBody() {
    DropFixtures(false);
    if (body_ != ownBody_) body_ = nullptr;
    rb_ = nullptr;
    hasRel_ = false;
}

// Reached from OnDestroy and again from the destructor; the second time world_ and rb_ are null
// and only the orphan list is searched. Fixtures go first, while rb_ is still there to have its
// mass refreshed.
void Collider2D::Teardown() {
    inWorld_ = false;
    if (world_) {
        DropFixtures(true);
        DestroyOwnBody();
        body_ = nullptr;
        if (rb_) rb_->RemoveCollider(this);
        rb_ = nullptr;
        world_->Unregister(this);
        world_ = nullptr;
    } else {
        auto& orphans = PhysicsWorld::Impl::OrphanColliders();
        orphans.erase(std::remove(orphans.begin(), orphans.end(), this), orphans.end());
        if (rb_) rb_->RemoveCollider(this);
        rb_ = nullptr;
    }
}

// Cuts every tie to the world while the collider lives on. EnsureWorld or Teardown later takes it
// off the orphan list.
void Collider2D::Orphan() {
    DropFixtures(false);
    DestroyOwnBody();
    body_ = nullptr;
    world_ = nullptr;
    PhysicsWorld::Impl::OrphanColliders().push_back(this);
}

void Collider2D::ShapeChanged() {
    if (!world_ || !inWorld_) return;
    hasRel_ = false;
    // Sync looks at transforms only, so the signature is inverted to make it differ, and the
    // cleared hasRel_ then forces a Rebuild even though the matrix is the same.
    signature_ = ~signature_;
    Sync(false);
}

void Collider2D::RefreshMaterial() {
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction_);
        f->SetRestitution(bounciness_);
        // Contacts mix the materials when they begin; touching ones are updated here.
        for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            // The contact list belongs to the whole body, so contacts of its other fixtures are
            // passed over.
            if (c->GetFixtureA() == f || c->GetFixtureB() == f) {
                c->ResetFriction();
                c->ResetRestitution();
            }
        }
    }
}

void Collider2D::SetIsTrigger(bool t) {
    if (t == isTrigger_) return;
    isTrigger_ = t;
    // New fixtures, so touching contacts end as what they were and begin as what they are.
    if (world_ && inWorld_) Sync(true);
}

void Collider2D::SetOffset(Vec2 o) {
    offset_ = o;
    ShapeChanged();
}

void Collider2D::SetFriction(float f) {
    friction_ = f;
    RefreshMaterial();
}

void Collider2D::SetBounciness(float b) {
    bounciness_ = b;
    RefreshMaterial();
}

// Tests the fixtures as last synced, triggers included. Edges have no inside in Box2D, so a
// collider made only of edges answers false.
bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!body_ || !body_->IsEnabled()) return false;
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

}  // namespace engine
