/*
 * Assembles UI objects from a few small steps. One group of helpers creates a scene object with
 * its rect already laid out, another puts a picture or text on an object that exists, and the bar
 * and button builders combine both. Each returns a raw pointer to what it made, so the caller can
 * adjust it further.
 */
#include "content/UiKit.h"

#include "content/Art.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace inkfuse::ui {

using engine::Vec2;

// The canvas object gets no parent, so it sits at the top of the scene and the other builders hang
// their rects below it.
engine::GameObject* Canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::GameObject* go = scene.CreateObject(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

engine::GameObject* Rect(engine::Scene& scene, engine::GameObject* parent, const std::string& name, Vec2 anchor,
                         Vec2 pos, Vec2 size, Vec2 pivot) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    go->AddComponent<engine::RectTransform>()->Place(anchor, pos, size, pivot);
    return go;
}

engine::GameObject* Fill(engine::Scene& scene, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

engine::Image* AddImage(engine::GameObject* go, std::shared_ptr<const engine::Sprite> sprite, engine::Color color) {
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

engine::Text* AddText(engine::GameObject* go, const std::string& text, int fontSize, engine::Color color, bool bold) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    return t;
}

engine::Slider* Bar(engine::Scene& scene, engine::GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                    Vec2 size, std::shared_ptr<const engine::Sprite> back, std::shared_ptr<const engine::Sprite> fill,
                    bool withBackground) {
    engine::GameObject* go = Rect(scene, parent, name, anchor, pos, size);
    // The pictures of a bar are left out of raycasts, since it only displays a value.
    if (withBackground) AddImage(go, std::move(back))->raycastTarget = false;
    engine::GameObject* area = Fill(scene, go, "Fill Area");
    engine::GameObject* f = Fill(scene, area, "Fill");
    AddImage(f, std::move(fill))->raycastTarget = false;
    auto* s = go->AddComponent<engine::Slider>();
    s->interactable = false;  // gauges show, they are not dragged
    // The slider drives this rect, so it has to be the inner one; the area around it keeps the
    // full size of the bar.
    s->fillRect = f->GetComponent<engine::RectTransform>();
    // Starts full, without telling listeners about a change that nobody made.
    s->SetValueWithoutNotify(1);
    return s;
}

engine::Button* LabelButton(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                            const std::string& label, Vec2 anchor, Vec2 pos, Vec2 size, engine::Color face) {
    engine::GameObject* go = Rect(scene, parent, name, anchor, pos, size);
    engine::Image* img = AddImage(go, art::ButtonFace(face));
    engine::GameObject* txt = Fill(scene, go, "Label");
    // The font follows the button's height: a height of 100 gives size 42. The width is not
    // considered, so a long label needs a wide enough button.
    AddText(txt, label, static_cast<int>(size.y * 0.42f), engine::Color::Hex(0x1d2d44));
    auto* b = go->AddComponent<engine::Button>();
    b->targetGraphic = img;
    return b;
}

}  // namespace inkfuse::ui
