#pragma once

namespace engine {
class Scene;
}

namespace inkfuse {

struct Hud;

// The stepped hints of the play scene: the controller with its ghost pictures, the hint button in
// play (opposite the retry button), the failed panel's hint offer and the caption that says what a
// hint shows. Built after the rewarded offers, whose controller the paid hints share.
void BuildHints(engine::Scene& scene, const Hud& hud);

}  // namespace inkfuse
