#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace inkfuse {

class BtnController;

// The settings card's comfort toggles and the progress code controls (a code is taken from the
// clipboard, or typed into a card when the clipboard holds none), laid out from `top`
// (canvas units below the card's centre) downwards. Returns the lowest y used.
float BuildSettingsExtras(engine::Scene& scene, engine::GameObject* card, BtnController* btn, float top);

// The home screen's "Play a code": plays the stage code on the clipboard, or says why it cannot
// and opens a card to type (or paste) one.
void BuildPlayCode(engine::Scene& scene, engine::GameObject* panel, BtnController* btn, float y);

}  // namespace inkfuse
