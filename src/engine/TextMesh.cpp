/*
 * Draws a string as a quad in the world, scaling the cached raster from font pixels to local units
 * before the transform and view are applied.
 */
#include "engine/TextMesh.h"

#include "engine/GameObject.h"
#include "engine/RenderContext.h"

namespace engine {

void TextMesh::Render(RenderContext& ctx) {
    if (text.empty() || color.a <= 0) return;
    int w = 0, h = 0;
    // The enumerator order Left, Center, Right supplies columns 0, 1, 2, so reordering it would
    // change how lines align.
    SDL_Texture* tex = cache_.Get(ctx, text, fontSize, bold, static_cast<int>(alignment), 0, w, h);
    if (!tex) return;
    const float k = characterSize / 10.0f;
    const float width = static_cast<float>(w) * k, height = static_cast<float>(h) * k;
    // Columns 0, 1, 2 shift the block left by none, half or all of its width; row 2 lifts it
    // wholly above the origin.
    const float left = -width * 0.5f * static_cast<float>(AnchorColumn(anchor));
    const float top = height * 0.5f * static_cast<float>(AnchorRow(anchor));
    const glm::mat3 m = ctx.view().worldToPixels * Mat3From(transform().localToWorld());
    const Vec2 corners[4] = {Apply(m, {left, top}), Apply(m, {left + width, top}),
                             Apply(m, {left + width, top - height}), Apply(m, {left, top - height})};
    ctx.DrawTexture(tex, corners, color);
}

}  // namespace engine
