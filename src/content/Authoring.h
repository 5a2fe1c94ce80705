#pragma once

namespace engine {
class Scene;
}

namespace inkfuse {

struct Hud;

// The controls of the authoring scene "makeStage": the capture tool with its "Capture" button
// and the path it wrote, and the authoring retry.
void BuildAuthoring(engine::Scene& scene, const Hud& hud);

}  // namespace inkfuse
