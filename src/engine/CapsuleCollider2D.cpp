/*
 * Bakes the capsule as a polygon with a circle at each end, or as a single circle when there is no
 * middle worth keeping.
 */
#include "engine/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/PhysicsWorldImpl.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 s) {
    size_ = s;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(Direction d) {
    direction_ = d;
    ShapeChanged();
}

void CapsuleCollider2D::BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const {
    // Work in the scaled frame: unit axes plus scaled lengths, so the caps stay circles.
    Vec2 ax = toBody.AxisX(), ay = toBody.AxisY();
    const float sx = glm::length(ax), sy = glm::length(ay);
    // A flattened axis has no direction to normalise, so no shape is baked; the negated test also
    // catches NaN.
    if (!(sx > 0) || !(sy > 0)) return;
    ax /= sx;
    ay /= sy;
    Vec2 across = ax, along = ay;
    float width = std::fabs(size_.x) * sx, length = std::fabs(size_.y) * sy;
    if (direction_ == Direction::Horizontal) {
        across = ay;
        along = ax;
        width = std::fabs(size_.y) * sy;
        length = std::fabs(size_.x) * sx;
    }
    const Vec2 c = toBody.Apply(offset());
    const float r = 0.5f * width;
    // Distance from the centre to each cap's centre. Size 0.5 x 1 unscaled gives r = 0.25 and half
    // = 0.25, a total length of 1. A length below the width gives 0, hence a circle as wide as the
    // capsule.
    const float half = std::max(0.0f, 0.5f * length - r);
    if (half <= 0.5f * b2_linearSlop) {
        // Too short for a middle: just the round end.
        sink.AddCircle(c, r);
        return;
    }
    const Vec2 a = c + half * along, b = c - half * along;
    const Vec2 corners[4] = {a + r * across, a - r * across, b - r * across, b + r * across};
    sink.AddPolygon(corners, 4);
    sink.AddCircle(a, r);
    sink.AddCircle(b, r);
}

}  // namespace engine
