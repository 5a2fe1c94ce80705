/*
 * Draws a shared sprite through one matrix, which applies its own sizing and mirroring first, then
 * the object's transform, then the view's pixel mapping.
 */
#include "engine/SpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/RenderContext.h"

namespace engine {

glm::mat3 SpriteRenderer::LocalMatrix() const {
    Vec2 s(1, 1);
    if (sprite) {
        const Vec2 own = sprite->size();
        // A sprite 2 wide with size.x 3 gets 1.5; a zero on either side keeps 1 and avoids
        // dividing by zero.
        if (size.x != 0 && own.x != 0) s.x = size.x / own.x;
        if (size.y != 0 && own.y != 0) s.y = size.y / own.y;
    }
    if (flipX) s.x = -s.x;
    if (flipY) s.y = -s.y;
    return Scale2(s);
}

void SpriteRenderer::Render(RenderContext& ctx) {
    if (!sprite) return;
    const glm::mat3 m = ctx.view().worldToPixels * Mat3From(transform().localToWorld()) * LocalMatrix();
    ctx.DrawSprite(*sprite, m, color);
}

}  // namespace engine
