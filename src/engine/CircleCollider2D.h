#pragma once
#include "engine/Collider2D.h"

namespace engine {

// A circle around the offset. Under uneven scale the larger of the two axes sets the radius.
class CircleCollider2D : public Collider2D {
    INK_COMPONENT(CircleCollider2D, Collider2D)

public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    void BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
