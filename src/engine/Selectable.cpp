/*
 * Chooses the target graphic's tint, with disabled winning over pressed, and drops a press on
 * disable.
 */
#include "engine/Selectable.h"

namespace engine {

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->SetStateTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::OnDisable() { pressed_ = false; }

}  // namespace engine
