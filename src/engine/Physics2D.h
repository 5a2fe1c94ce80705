#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/PhysicsLayers.h"

namespace engine {

class Collider2D;
class PhysicsWorld;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float distance = 0;
    float fraction = 0;  // of the cast distance
    explicit operator bool() const { return collider != nullptr; }
};

// The running engine's layer names and collision matrix, and queries on a scene's physics world.
// Queries without a world use the active scene's.
class Physics2D {
public:
    static constexpr int kLayerCount = PhysicsLayers::kCount;
    static constexpr int kAllLayers = -1;
    static constexpr int kDefaultLayer = 0;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string_view LayerToName(int layer);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Bit i set: this layer collides with layer i.
    static uint32_t GetLayerCollisionMask(int layer);

    // Every collider containing the point, triggers included, in creation order. Fills `out`
    // (cleared first) and returns the count.
    static int OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out, int layerMask = kAllLayers);
    static int OverlapPointAll(PhysicsWorld& world, Vec2 point, std::vector<Collider2D*>& out,
                               int layerMask = kAllLayers);
    // The first (earliest created) collider containing the point, or null.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    static Collider2D* OverlapPoint(PhysicsWorld& world, Vec2 point, int layerMask = kAllLayers);

    // The closest hit along `direction` within `distance`. A collider containing the origin is
    // hit at distance 0 with the normal facing back along the ray. Triggers are hit too.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kAllLayers);
    static RaycastHit2D Raycast(PhysicsWorld& world, Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kAllLayers);
    // One hit per collider, nearest first. Fills `out` (cleared first) and returns the count.
    static int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                          int layerMask = kAllLayers);
    static int RaycastAll(PhysicsWorld& world, Vec2 origin, Vec2 direction, float distance,
                          std::vector<RaycastHit2D>& out, int layerMask = kAllLayers);

    // Carries transforms moved by code into the bodies now instead of at the next step, for
    // queries that must see them at once.
    static void SyncTransforms();
    static void SyncTransforms(PhysicsWorld& world);
};

}  // namespace engine
