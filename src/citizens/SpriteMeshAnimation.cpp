/*
 * Picks one mesh from a list by index and copies its sprite to the renderer, clearing the picture
 * when there is none.
 */
#include "citizens/SpriteMeshAnimation.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace inkfuse {

void SpriteMeshAnimation::SetFrame(int index) {
    frame = index;
    Refresh();
}

const SpriteMesh* SpriteMeshAnimation::current() const {
    // An index outside the list counts as no mesh, so SetFrame accepts any number.
    if (frame < 0 || frame >= static_cast<int>(frames.size())) return nullptr;
    return frames[static_cast<size_t>(frame)].get();
}

void SpriteMeshAnimation::Refresh() {
    auto* r = GetComponent<engine::SpriteRenderer>();
    if (!r) return;
    const SpriteMesh* mesh = current();
    r->sprite = mesh ? mesh->sprite : nullptr;
}

}  // namespace inkfuse
