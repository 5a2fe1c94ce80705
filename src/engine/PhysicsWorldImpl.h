#pragma once
// Private to the physics sources: the state behind PhysicsWorld and the geometry helpers the
// colliders share.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/Collision2D.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PhysicsWorld.h"

namespace engine {

class PhysicsLayers;
class Transform;

namespace physics_detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// A 2D rigid pose in world space: what a b2Body can represent.
struct Pose2D {
    float x = 0, y = 0, angle = 0;  // angle in radians
    bool operator==(const Pose2D&) const = default;
};

// x' = m00*x + m10*y + tx, y' = m01*x + m11*y + ty (columns as in glm).
struct Affine2 {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {m00 * p.x + m10 * p.y + tx, m01 * p.x + m11 * p.y + ty}; }
    Vec2 AxisX() const { return {m00, m01}; }
    Vec2 AxisY() const { return {m10, m11}; }
    bool Near(const Affine2& o, float eps) const;
};

// The rigid part of a world matrix (position and on-screen angle of the x axis).
Pose2D PoseOf(const Mat4& world);
// `world` seen from the frame `pose`: what is left once the rigid part is removed.
Affine2 RelativeTo(const Pose2D& pose, const Mat4& world);
// Changes whenever a local value of `t` or of any ancestor up to (not including) `stop` changes,
// or the chain itself changes.
uint64_t ChainSignature(const Transform* t, const Transform* stop);
inline uint64_t MixSignature(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 29);
}

struct BakedShape {
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;

    const b2Shape* shape() const {
        switch (type) {
            case b2Shape::e_polygon: return &polygon;
            case b2Shape::e_edge: return &edge;
            default: return &circle;
        }
    }
};

// Collects a collider's shapes in its body's frame; degenerate pieces are dropped rather than
// handed to Box2D (which asserts on them).
class ShapeSink {
public:
    explicit ShapeSink(std::vector<BakedShape>& out) : out_(out) { out_.clear(); }
    void AddCircle(Vec2 center, float radius);
    // Convex, any winding, at most b2_maxPolygonVertices points.
    void AddPolygon(const Vec2* points, int count);
    void AddEdge(Vec2 a, Vec2 b);

private:
    std::vector<BakedShape>& out_;
};

struct PhysicsEvent {
    enum Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    Kind kind = TriggerEnter;
    Ref<Collider2D> a, b;
    int count = 0;
    b2Vec2 points[2]{};
    float separations[2]{};
    b2Vec2 normal{0, 0};       // from a to b
    b2Vec2 relVelocity{0, 0};  // b's velocity relative to a's
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    struct Listener : b2ContactListener {
        Impl* impl = nullptr;
        void BeginContact(b2Contact* c) override;
        void EndContact(b2Contact* c) override;
    };
    struct Filter : b2ContactFilter {
        const PhysicsLayers* layers = nullptr;
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };
    // A sensor overlap Box2D does not track (no dynamic body on either side).
    struct SensorPair {
        b2Fixture* a;
        b2Fixture* b;
        uint32_t stamp;
    };

    b2World world;
    Listener listener;
    Filter filter;

    // Registration order, so that every pass runs in the same order on every run.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    uint64_t nextSerial = 1;

    std::vector<physics_detail::PhysicsEvent> events;
    std::vector<SensorPair> sensorPairs;
    uint32_t sensorStamp = 0;
    uint32_t matrixEpoch = 0;
    bool delivering = false;
    // Set when proxies moved or appeared outside the step, so pairs are found before it.
    bool pairsDirty = false;

    // Scratch buffers, kept to avoid per-step allocation.
    std::vector<physics_detail::BakedShape> shapes;
    std::vector<b2Fixture*> found;

    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);

    void PreStep();
    void PostStep();
    void Deliver();

    void BufferContact(b2Contact* c, bool begin);
    void BufferSensor(b2Fixture* a, b2Fixture* b, bool begin);
    // Every fixture goes through here, so tracked sensor pairs end with it.
    void DestroyFixture(b2Fixture* f);
    void EndSensorPairs(const b2Body* body);
    void TrackKinematicSensors();
    // Wakes sleeping bodies overlapping the fixture (a shape appeared, grew or moved there).
    void WakeAround(b2Fixture* f);
    void AdoptOrphans();

    // Components whose world went away with their scene (kept objects moved to the next one).
    static std::vector<Rigidbody2D*>& OrphanBodies();
    static std::vector<Collider2D*>& OrphanColliders();
};

}  // namespace engine
