#pragma once

namespace engine {
class Scene;
}

namespace inkfuse {

// The play scene "main" and its authoring twin "makeStage" (the same scene in authoring mode).
void BuildMainScene(engine::Scene& scene, bool makeStage);

// The street's backdrop in one level's look (0..5): sky, sun, drifting clouds, skyline, houses.
void BuildBackdrop(engine::Scene& scene, int look);

}  // namespace inkfuse
