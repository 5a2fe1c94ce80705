#pragma once

namespace engine {
class Scene;
}

namespace inkfuse {

struct Hud;

// The play scene's ways out: the in-play retry, the clear panel's next / replay / home and the
// failed panel's replay / home, the back key and the tall-screen fit.
void BuildStageNavigation(engine::Scene& scene, const Hud& hud);

}  // namespace inkfuse
