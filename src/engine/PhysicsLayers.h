#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The layer names and the layer collision matrix of one engine. Layer 0 is "Default"; the game
// names its other layers and says which pairs ignore each other. Unchanged, every pair collides.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    PhysicsLayers();

    void SetName(int layer, std::string name);
    // -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed layer.
    std::string_view LayerToName(int layer) const;

    void Ignore(int a, int b, bool ignore = true);
    bool Collide(int a, int b) const { return (masks_[a & 31] >> (b & 31)) & 1u; }
    // Bit i set: this layer collides with layer i.
    uint32_t Mask(int layer) const { return masks_[layer & 31]; }
    // Changes on every edit of the matrix, so worlds know to re-filter.
    uint32_t epoch() const { return epoch_; }

private:
    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> masks_;
    uint32_t epoch_ = 0;
};

}  // namespace engine
