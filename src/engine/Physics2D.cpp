/*
 * Answers point and ray queries by running Box2D's callbacks, filtering fixtures by layer and
 * turning them into colliders. One collider may own several fixtures, so results are reduced to
 * one entry per collider, and ties are settled by serial_ so that the answer does not depend on
 * the order in which Box2D visits its tree. Ray queries join two passes: shapes containing the
 * origin, then the cast itself. Layer calls go to the running engine's PhysicsLayers.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "engine/PhysicsWorldImpl.h"
#include "engine/Scene.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {

bool InMask(int layerMask, const b2Fixture* f) {
    // The low five bits of groupIndex are read as the layer, which keeps the shift within 32 bits.
    // Layer 3 with mask 8 passes, and a mask of -1 passes every layer.
    return (static_cast<uint32_t>(layerMask) >> (f->GetFilterData().groupIndex & 31)) & 1u;
}

Collider2D* ColliderOf(const b2Fixture* f) {
    // The fixture's user data is read as its collider. It may be null, and the queries skip such
    // fixtures.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

PhysicsWorld& ActiveWorld() { return Engine::Current().scene().physics(); }

// Rays longer than this are cut; Box2D's tree needs finite ends.
constexpr float kMaxRay = 1.0e5f;

// Calls f(fixture) for every fixture whose shape contains the point.
template <class F>
void ForEachAtPoint(b2World& world, b2Vec2 p, int layerMask, F&& f) {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        int mask;
        std::remove_reference_t<F>* fn;
        bool ReportFixture(b2Fixture* fx) override {
            // The tree query compares bounding boxes only, so TestPoint makes the exact test
            // against the shape.
            if (InMask(mask, fx) && ColliderOf(fx) && fx->TestPoint(p)) (*fn)(fx);
            // Returning true continues the query; false would end it at the first fixture.
            return true;
        }
    } q;
    q.p = p;
    q.mask = layerMask;
    q.fn = &f;
    b2AABB box;
    // The point is widened to a tiny box because the tree is searched by area.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&q, box);
}

PhysicsLayers& Layers() { return Engine::Current().layers(); }

}  // namespace

int Physics2D::NameToLayer(std::string_view name) { return Layers().NameToLayer(name); }

std::string_view Physics2D::LayerToName(int layer) { return Layers().LayerToName(layer); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { Layers().Ignore(a, b, ignore); }

// The matrix is asked whether the layers collide, so the answer is inverted.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !Layers().Collide(a, b); }

uint32_t Physics2D::GetLayerCollisionMask(int layer) { return Layers().Mask(layer); }

int Physics2D::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out, int layerMask) {
    return OverlapPointAll(ActiveWorld(), point, out, layerMask);
}

int Physics2D::OverlapPointAll(PhysicsWorld& world, Vec2 point, std::vector<Collider2D*>& out, int layerMask) {
    out.clear();
    ForEachAtPoint(world.world(), ToB2(point), layerMask, [&](b2Fixture* f) { out.push_back(ColliderOf(f)); });
    // Sorting comes before unique, which removes only adjacent repeats: a collider whose fixtures
    // overlap at the point is listed once for each.
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) { return OverlapPoint(ActiveWorld(), point, layerMask); }

Collider2D* Physics2D::OverlapPoint(PhysicsWorld& world, Vec2 point, int layerMask) {
    Collider2D* best = nullptr;
    ForEachAtPoint(world.world(), ToB2(point), layerMask, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // Keeping the lowest serial_ gives the same collider as the first entry of
        // OverlapPointAll, without filling a list. Repeats from one collider do no harm.
        if (!best || c->serial_ < best->serial_) best = c;
    });
    return best;
}

namespace {

struct Ray {
    // b2Vec2 leaves its members unset by default, so origin and dir may be read only when valid is
    // true.
    b2Vec2 origin, dir;
    float length = 0;
    bool valid = false;
};

Ray MakeRay(Vec2 origin, Vec2 direction, float distance) {
    Ray r;
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Written as !(len > 0) so that NaN is refused along with a zero direction. An infinite
    // distance is accepted and cut to kMaxRay below.
    if (!(len > 0) || !std::isfinite(len) || std::isnan(distance) || distance < 0) return r;
    r.origin = ToB2(origin);
    // A unit direction makes length a world distance: (3, 4) becomes (0.6, 0.8).
    r.dir = b2Vec2(direction.x / len, direction.y / len);
    r.length = std::min(distance, kMaxRay);
    r.valid = true;
    return r;
}

// Box2D's casts skip shapes that contain the origin; those count as hit at once.
template <class F>
void StartInside(b2World& world, const Ray& r, int layerMask, F&& f) {
    ForEachAtPoint(world, r.origin, layerMask, [&](b2Fixture* fx) {
        // distance and fraction keep their default of 0, which puts these hits ahead of those
        // further along the ray.
        RaycastHit2D h;
        h.collider = ColliderOf(fx);
        h.point = FromB2(r.origin);
        h.normal = FromB2(-r.dir);
        f(h);
    });
}

template <class F>
void Cast(b2World& world, const Ray& r, int layerMask, bool closest, F&& f) {
    // Box2D asserts on a ray of zero length, so a distance of 0 finds only what StartInside
    // reports.
    if (!(r.length > 0)) return;
    struct Callback : b2RayCastCallback {
        int mask;
        bool closest;
        float length;
        std::remove_reference_t<F>* fn;
        float ReportFixture(b2Fixture* fx, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            // Returning -1 makes Box2D ignore this fixture and carry on with the ray unchanged.
            if (!InMask(mask, fx) || !ColliderOf(fx)) return -1.0f;
            RaycastHit2D h;
            h.collider = ColliderOf(fx);
            h.point = FromB2(p);
            h.normal = FromB2(n);
            h.fraction = fraction;
            // fraction is a share of the whole ray: 0.25 of a ray 8 long is a distance of 2.
            h.distance = fraction * length;
            (*fn)(h);
            // Returning the fraction shortens the ray to this hit, so farther fixtures can be
            // skipped; returning 1 keeps its full length so that all hits are reported.
            return closest ? fraction : 1.0f;
        }
    } cb;
    cb.mask = layerMask;
    cb.closest = closest;
    cb.length = r.length;
    cb.fn = &f;
    world.RayCast(&cb, r.origin, r.origin + r.length * r.dir);
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return Raycast(ActiveWorld(), origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Raycast(PhysicsWorld& world, Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D best;
    const Ray r = MakeRay(origin, direction, distance);
    if (!r.valid) return best;
    StartInside(world.world(), r, layerMask, [&](const RaycastHit2D& h) {
        // Several colliders may contain the origin, all at distance 0, so the earliest created
        // wins.
        if (!best || h.collider->serial_ < best.collider->serial_) best = h;
    });
    // Nothing can be nearer than distance 0, so the cast is not needed.
    if (best) return best;
    Cast(world.world(), r, layerMask, true, [&](const RaycastHit2D& h) {
        // The callback may report farther hits before the nearest; keep the nearest.
        if (!best || h.distance < best.distance ||
            (h.distance == best.distance && h.collider->serial_ < best.collider->serial_))
            best = h;
    });
    return best;
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                          int layerMask) {
    return RaycastAll(ActiveWorld(), origin, direction, distance, out, layerMask);
}

int Physics2D::RaycastAll(PhysicsWorld& world, Vec2 origin, Vec2 direction, float distance,
                          std::vector<RaycastHit2D>& out, int layerMask) {
    out.clear();
    const Ray r = MakeRay(origin, direction, distance);
    if (!r.valid) return 0;
    auto keep = [&](const RaycastHit2D& h) {
        // One hit per collider (a collider may own several fixtures): the nearest.
        for (RaycastHit2D& o : out)
            if (o.collider == h.collider) {
                // Replacing in place keeps one entry for each collider while the fixtures arrive
                // in no set order.
                if (h.distance < o.distance) o = h;
                return;
            }
        out.push_back(h);
    };
    // This pass comes first, so a collider around the origin is held at distance 0 and a later hit
    // on another of its fixtures cannot replace it.
    StartInside(world.world(), r, layerMask, keep);
    Cast(world.world(), r, layerMask, false, keep);
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        // Equal distances are common, as with several colliders around the origin, and creation
        // order keeps the result repeatable.
        return a.collider->serial_ < b.collider->serial_;
    });
    return static_cast<int>(out.size());
}

void Physics2D::SyncTransforms() { SyncTransforms(ActiveWorld()); }

// The queries above do not call this themselves, so a caller that has just moved a transform must
// do so first to have them see the new place.
void Physics2D::SyncTransforms(PhysicsWorld& world) { world.impl().PreStep(); }

}  // namespace engine
