/*
 * Draws a UI string as a tinted texture: the cache rasterises it at its final pixel size, the
 * result is measured back in canvas units to align it in the frame's rect, and the frame's matrix
 * takes its corners to pixels.
 */
#include "engine/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::DrawUI(RenderContext& ctx, const UIFrame& frame, float pixelScale) {
    const Color tint = drawColor();
    if (text.empty() || tint.a <= 0 || pixelScale <= 0) return;
    const Rect& r = frame.rect;
    const int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale * pixelScale)));
    // 0 stands for no wrapping, so a collapsed rect is held at 1 to keep wrapping on.
    const int wrapPx = wrap ? std::max(1, static_cast<int>(std::lround(r.width() * pixelScale))) : 0;
    const int column = AnchorColumn(alignment), row = AnchorRow(alignment);
    int w = 0, h = 0;
    SDL_Texture* tex = cache_.Get(ctx, text, px, bold, column, wrapPx, w, h);
    if (!tex) return;
    const float tw = static_cast<float>(w) / pixelScale, th = static_cast<float>(h) / pixelScale;
    const float left = column == 0 ? r.min.x : column == 1 ? r.center().x - tw * 0.5f : r.max.x - tw;
    // y grows upward here, so the block hangs down from `top`; the bottom row therefore starts th
    // above r.min.y.
    const float top = row == 0 ? r.max.y : row == 1 ? r.center().y + th * 0.5f : r.min.y + th;
    const glm::mat3& m = frame.toPixels;
    Vec2 corners[4] = {Apply(m, {left, top}), Apply(m, {left + tw, top}), Apply(m, {left + tw, top - th}),
                       Apply(m, {left, top - th})};
    // Shown at its raster size and unturned: snap to whole pixels so it stays sharp.
    const Vec2 span = corners[2] - corners[0];
    if (std::fabs(span.x - static_cast<float>(w)) < 0.01f && std::fabs(span.y - static_cast<float>(h)) < 0.01f &&
        std::fabs(corners[1].y - corners[0].y) < 0.01f) {
        // One shared offset moves all four corners, so the quad keeps its size: a first corner at
        // x 10.3 shifts everything by -0.3.
        const Vec2 snap = glm::round(corners[0]) - corners[0];
        for (Vec2& c : corners) c += snap;
    }
    ctx.DrawTexture(tex, corners, tint);
}

}  // namespace engine
