#pragma once

namespace engine {
class Scene;
}

namespace inkfuse {

// The play scene "main" and its authoring twin "makeStage" (the same scene in authoring mode).
void BuildMainScene(engine::Scene& scene, bool makeStage);

}  // namespace inkfuse
