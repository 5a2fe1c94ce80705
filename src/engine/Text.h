#pragma once
#include <string>

#include "engine/Font.h"
#include "engine/Graphic.h"
#include "engine/TextTexture.h"

namespace engine {

// UI text placed in its rect by `alignment`. fontSize is in canvas units (a screen canvas is 1080
// wide); the text is rasterised at its size in pixels. Text overflows its rect unless `wrap` is
// set, which breaks lines at the rect's width.
class Text : public Graphic {
    INK_COMPONENT(Text, Graphic)
public:
    std::string text;
    int fontSize = 48;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = false;
    // Every text is drawn this much larger than its fontSize (a reading-comfort setting).
    static inline float scale = 1.0f;

    Text() { raycastTarget = false; }
    void DrawUI(RenderContext& ctx, const UIFrame& frame, float pixelScale) override;
    const TextTexture& cache() const { return cache_; }

private:
    TextTexture cache_;
};

}  // namespace engine
