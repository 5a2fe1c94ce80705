#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderContext.h"

namespace engine {

// Base of the UI's drawn parts (Image, Text): a colour, whether it takes the pointer, and the
// tint a button puts on it while pressed or disabled.
class Graphic : public Component {
    INK_COMPONENT(Graphic, Component)
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void SetStateTint(const Color& c) { stateTint_ = c; }
    const Color& stateTint() const { return stateTint_; }
    Color drawColor() const { return color * stateTint_; }

    // Draws into the node's frame; `pixelScale` is pixels per unit of the canvas.
    virtual void DrawUI(RenderContext& ctx, const UIFrame& frame, float pixelScale) = 0;

private:
    Color stateTint_ = Color::White();
};

}  // namespace engine
