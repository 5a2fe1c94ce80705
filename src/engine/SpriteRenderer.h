#pragma once
#include <memory>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

// Draws a vector sprite with the object's full world matrix (position, rotation, scale; a
// y turn of 180 mirrors).
class SpriteRenderer : public Renderer {
    INK_COMPONENT(SpriteRenderer, Renderer)
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();  // multiplies the sprite's colours
    bool flipX = false, flipY = false;  // mirror about the pivot
    // Drawn size in local units; zero components keep the sprite's own size.
    Vec2 size{0, 0};

    // Local units to world units, before the transform.
    glm::mat3 LocalMatrix() const;
    void Render(RenderContext& ctx) override;
};

}  // namespace engine
