#pragma once
#include <vector>

#include "engine/Collider2D.h"

namespace engine {

// A closed outline of points (either winding) around the offset. A convex outline of up to 8
// points is one piece; anything else is split into triangles once, when the points are set.
class PolygonCollider2D : public Collider2D {
    INK_COMPONENT(PolygonCollider2D, Collider2D)

public:
    PolygonCollider2D();

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    // How many convex pieces the outline became (0 when it is degenerate).
    int pieceCount() const { return convex_ ? 1 : static_cast<int>(triangles_.size() / 3); }

protected:
    void BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const override;

private:
    void Split();

    std::vector<Vec2> points_;
    bool convex_ = false;
    std::vector<int> triangles_;  // index triples into points_
};

}  // namespace engine
