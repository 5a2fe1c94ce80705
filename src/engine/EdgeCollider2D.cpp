/*
 * Stores the chain's points and turns each neighbouring pair into one edge in the body's frame.
 */
#include "engine/EdgeCollider2D.h"

#include "engine/PhysicsWorldImpl.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const {
    const Vec2 o = offset();
    // Writing i + 1 < size() avoids unsigned wrap on an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        sink.AddEdge(toBody.Apply(points_[i] + o), toBody.Apply(points_[i + 1] + o));
}

}  // namespace engine
