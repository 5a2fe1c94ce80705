#pragma once
#include <functional>

#include "engine/Selectable.h"

namespace engine {

// Calls onClick when the pointer is pressed on it and released on it, while interactable.
class Button : public Selectable {
    INK_COMPONENT(Button, Selectable)
public:
    std::function<void()> onClick;

    // As if clicked (replays and tests); does nothing unless interactable.
    void Click();

protected:
    void OnPointerUp(const Vec2& screen, bool over) override;
};

}  // namespace engine
