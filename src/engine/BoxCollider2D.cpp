/*
 * Bakes the rectangle into one body-space polygon; a new size goes through ShapeChanged to reach
 * the fixtures.
 */
#include "engine/BoxCollider2D.h"

#include "engine/PhysicsWorldImpl.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 s) {
    size_ = s;
    ShapeChanged();
}

void BoxCollider2D::BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const {
    const Vec2 h = 0.5f * size_;
    const Vec2 o = offset();
    // Size 2 x 1 at offset (1, 0) spans x 0..2 and y -0.5..0.5 before toBody.
    const Vec2 corners[4] = {toBody.Apply(o + Vec2(-h.x, -h.y)), toBody.Apply(o + Vec2(h.x, -h.y)),
                             toBody.Apply(o + Vec2(h.x, h.y)), toBody.Apply(o + Vec2(-h.x, h.y))};
    sink.AddPolygon(corners, 4);
}

}  // namespace engine
