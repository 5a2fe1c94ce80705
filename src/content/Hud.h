#pragma once
#include <array>
#include <vector>

namespace engine {
class GameObject;
class Scene;
class Slider;
class Text;
}  // namespace engine

namespace inkfuse {

class InkController;

// The play scene's UI: the top bar with the stage number, the ink gauge and the stage clock,
// the retry button and the start, clear and failed panels.
struct Hud {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* startPanel = nullptr;
    engine::GameObject* clearPanel = nullptr;
    std::array<engine::GameObject*, 3> clearStar{};
    engine::GameObject* failedPanel = nullptr;
    std::vector<engine::Text*> stageNoTxts;
    engine::GameObject* retryBtn = nullptr;
    engine::Slider* clockSlider = nullptr;  // the stage clock that carries the tally icons
    InkController* ink = nullptr;
};

Hud BuildHud(engine::Scene& scene);

// The stage clock (timeline) and the bomb tally on the clock's slider, with the throw clips that
// the windows' animation shares.
void BuildStageClock(engine::Scene& scene, const Hud& hud);

}  // namespace inkfuse
