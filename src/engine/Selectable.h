#pragma once
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class UISystem;

// Base of the UI parts the pointer works (Button, Slider): whether it is interactable, and the
// tint it puts on its target graphic while pressed or disabled.
class Selectable : public Component {
    INK_COMPONENT(Selectable, Component)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted by state; none: no tint
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }

    void Update() override { ApplyTint(); }
    void OnDisable() override;

protected:
    friend class UISystem;
    // Pointer hooks, screen pixels with the origin bottom left. `over`: released over this.
    virtual void OnPointerDown(const Vec2& /*screen*/) {}
    virtual void OnPointerDrag(const Vec2& /*screen*/) {}
    virtual void OnPointerUp(const Vec2& /*screen*/, bool /*over*/) {}
    void ApplyTint();

private:
    bool pressed_ = false;
};

}  // namespace engine
