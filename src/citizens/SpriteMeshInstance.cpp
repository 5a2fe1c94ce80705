/*
 * Keeps one mesh and copies its sprite to the renderer; a null mesh clears the picture, and a
 * missing renderer is tolerated.
 */
#include "citizens/SpriteMeshInstance.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace inkfuse {

void SpriteMeshInstance::SetMesh(SpriteMeshPtr mesh) {
    spriteMesh = std::move(mesh);
    Refresh();
}

void SpriteMeshInstance::Refresh() {
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sprite = spriteMesh ? spriteMesh->sprite : nullptr;
}

}  // namespace inkfuse
