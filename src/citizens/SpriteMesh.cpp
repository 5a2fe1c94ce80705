/*
 * Stores and finds meshes in the engine's resources under a path of folder, slash and name.
 */
#include "citizens/SpriteMesh.h"

#include "engine/Resources.h"

namespace inkfuse {

void RegisterSpriteMesh(const std::string& folder, SpriteMeshPtr mesh) {
    if (!mesh) return;
    // Build the path first: the next statement moves the mesh away.
    const std::string path = folder + "/" + mesh->name;
    engine::Resources::Register<SpriteMesh>(path, std::move(mesh));
}

SpriteMeshPtr LoadSpriteMesh(const std::string& folder, const std::string& name) {
    return engine::Resources::Load<SpriteMesh>(folder + "/" + name);
}

}  // namespace inkfuse
