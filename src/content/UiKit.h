#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Slider;
class Sprite;
class Text;
class Button;
}  // namespace engine

namespace inkfuse::ui {

// Small builders for the UI of the scenes, on the 1080x1920 reference canvas.
engine::GameObject* Canvas(engine::Scene& scene, const std::string& name, int sortingOrder);
// A rect placed at `anchor` of its parent, `pos` from there, with its pivot at `pivot`.
engine::GameObject* Rect(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                         engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                         engine::Vec2 pivot = {0.5f, 0.5f});
// A rect covering its parent.
engine::GameObject* Fill(engine::Scene& scene, engine::GameObject* parent, const std::string& name);
engine::Image* AddImage(engine::GameObject* go, std::shared_ptr<const engine::Sprite> sprite,
                        engine::Color color = engine::Color::White());
engine::Text* AddText(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color,
                      bool bold = true);
// A horizontal bar: background, and a fill child that follows the value.
engine::Slider* Bar(engine::Scene& scene, engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, std::shared_ptr<const engine::Sprite> back,
                    std::shared_ptr<const engine::Sprite> fill, bool withBackground = true);
// A pill button with a label.
engine::Button* LabelButton(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                            const std::string& label, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                            engine::Color face);

}  // namespace inkfuse::ui
