#pragma once

namespace engine {
class Scene;
}

namespace inkfuse {

// The save notice strip over everything else of a scene (see SaveNotice).
void AddSaveNotice(engine::Scene& scene);

}  // namespace inkfuse
