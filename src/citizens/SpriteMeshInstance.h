#pragma once
#include "citizens/SpriteMesh.h"
#include "engine/Component.h"

namespace inkfuse {

// A body part with a single mesh, drawn through the sprite renderer on the same object.
class SpriteMeshInstance : public engine::Component {
    INK_COMPONENT(SpriteMeshInstance, engine::Component)

public:
    SpriteMeshPtr spriteMesh;

    void SetMesh(SpriteMeshPtr mesh);
    void Refresh();

    void Awake() override { Refresh(); }
};

}  // namespace inkfuse
