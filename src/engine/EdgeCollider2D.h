#pragma once
#include <vector>

#include "engine/Collider2D.h"

namespace engine {

// An open chain of segments through the points (plus the offset), solid from both sides.
class EdgeCollider2D : public Collider2D {
    INK_COMPONENT(EdgeCollider2D, Collider2D)

public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
