#pragma once
#include <memory>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

namespace engine {

// A UI rect filled with a colour, or a sprite stretched over it, optionally only partly filled.
class Image : public Graphic {
    INK_COMPONENT(Image, Graphic)
public:
    enum class ImageType { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    std::shared_ptr<const Sprite> sprite;  // null: a plain rect
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;  // fit the sprite inside the rect instead of stretching it

    // Sets `clip` to the filled part for `rect`; false when no clipping is needed.
    bool FillRegion(const Rect& rect, const glm::mat3& toPixels, FillClip& clip) const;
    void DrawUI(RenderContext& ctx, const UIFrame& frame, float pixelScale) override;
};

}  // namespace engine
