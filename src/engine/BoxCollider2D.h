#pragma once
#include "engine/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset, turned, scaled and mirrored with its object.
class BoxCollider2D : public Collider2D {
    INK_COMPONENT(BoxCollider2D, Collider2D)

public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);

protected:
    void BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
