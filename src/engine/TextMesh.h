#pragma once
#include <string>

#include "engine/Font.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/TextTexture.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text in the world, sorted with the other renderers. The font is rasterised at fontSize pixels
// and one font pixel is characterSize / 10 world units, so a line is about
// fontSize * characterSize / 10 units tall.
class TextMesh : public Renderer {
    INK_COMPONENT(TextMesh, Renderer)
public:
    std::string text;
    int fontSize = 48;
    float characterSize = 0.1f;
    Color color = Color::White();
    bool bold = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the block sits on the object
    TextAlignment alignment = TextAlignment::Center;  // of lines within the block

    void Render(RenderContext& ctx) override;
    const TextTexture& cache() const { return cache_; }

private:
    TextTexture cache_;
};

}  // namespace engine
