#pragma once

namespace engine {
class Scene;
}

namespace content {

// A physics playground: seeded bombs dropping onto fixed bars into a bin. The runner's "sandbox"
// scene (determinism checks), and the backdrop of the placeholder home screen.
void BuildSandbox(engine::Scene& scene, int bombs);

}  // namespace content
