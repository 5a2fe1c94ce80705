#pragma once
#include <vector>

#include "citizens/SpriteMesh.h"
#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace inkfuse {

// A body part that shows one of a list of frames (for citizens: 0 the normal look, 1 burnt).
// Draws through the sprite renderer on the same object.
class SpriteMeshAnimation : public engine::Component {
    INK_COMPONENT(SpriteMeshAnimation, engine::Component)

public:
    std::vector<SpriteMeshPtr> frames;  // an entry may be null: the part shows nothing
    int frame = 0;

    void SetFrame(int index);
    // Shows the current frame's mesh again, after a frame's mesh was replaced.
    void Refresh();
    // The mesh of the current frame, or null.
    const SpriteMesh* current() const;

    void Awake() override { Refresh(); }
};

}  // namespace inkfuse
