/*
 * Turns a pointer release over the button into an onClick call.
 */
#include "engine/Button.h"

namespace engine {

void Button::Click() {
    if (IsInteractable() && onClick) onClick();
}

void Button::OnPointerUp(const Vec2& /*screen*/, bool over) {
    if (over) Click();
}

}  // namespace engine
