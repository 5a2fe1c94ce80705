#pragma once
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace inkfuse {

// One drawing of a figure's body part. Meshes are resources: skins keep the same names in their
// own folders ("Citizens/03/body", "samba/samba02/dancer"), so a skin is picked by swapping the
// folder in front of a part's mesh name.
struct SpriteMesh {
    std::string name;  // the name within its skin folder
    std::shared_ptr<const engine::Sprite> sprite;
};

using SpriteMeshPtr = std::shared_ptr<const SpriteMesh>;

// Registers a mesh under folder + "/" + its name.
void RegisterSpriteMesh(const std::string& folder, SpriteMeshPtr mesh);
// The mesh at folder + "/" + name, or null.
SpriteMeshPtr LoadSpriteMesh(const std::string& folder, const std::string& name);

}  // namespace inkfuse
