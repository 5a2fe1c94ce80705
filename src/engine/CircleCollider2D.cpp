/*
 * Bakes one circle in body space, with the radius taken from the longer axis: 0.5 under scale (2,
 * 3) becomes 1.5.
 */
#include "engine/CircleCollider2D.h"

#include <algorithm>

#include "engine/PhysicsWorldImpl.h"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CircleCollider2D::BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const {
    const float scale = std::max(glm::length(toBody.AxisX()), glm::length(toBody.AxisY()));
    sink.AddCircle(toBody.Apply(offset()), radius_ * scale);
}

}  // namespace engine
