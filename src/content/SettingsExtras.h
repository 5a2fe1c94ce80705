#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace inkfuse {

class BtnController;

// The settings card's comfort toggles and the progress code controls, laid out from `top`
// (canvas units below the card's centre) downwards. Returns the lowest y used.
float BuildSettingsExtras(engine::Scene& scene, engine::GameObject* card, BtnController* btn, float top);

// The home screen's "Play a code": pastes a stage code and plays it, or says why it cannot.
void BuildPlayCode(engine::Scene& scene, engine::GameObject* panel, BtnController* btn, float y);

}  // namespace inkfuse
