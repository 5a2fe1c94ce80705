/*
 * Holds layer names and a symmetric collision matrix, one 32-bit mask per layer, with an epoch
 * that counts real changes to the matrix.
 */
#include "engine/PhysicsLayers.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    masks_.fill(0xffffffffu);
    names_[0] = "Default";
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names_[layer] = std::move(name);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && names_[i] == name) return i;
    return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) const {
    if (layer < 0 || layer >= kCount) return {};
    return names_[layer];
}

void PhysicsLayers::Ignore(int a, int b, bool ignore) {
    if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
    // The pair needs flipping only while Collide equals `ignore`; a repeated request returns here,
    // so the epoch stays put and no re-filter follows.
    if (Collide(a, b) != ignore) return;
    if (ignore) {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    } else {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    }
    ++epoch_;
}

}  // namespace engine
