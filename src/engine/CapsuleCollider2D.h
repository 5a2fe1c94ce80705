#pragma once
#include "engine/Collider2D.h"

namespace engine {

// A stadium of `size` centred on the offset: a box with a half circle at each end of the long
// axis. Scale stretches the length and the width, but the ends stay round.
class CapsuleCollider2D : public Collider2D {
    INK_COMPONENT(CapsuleCollider2D, Collider2D)

public:
    enum class Direction { Vertical, Horizontal };

    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

protected:
    void BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    Direction direction_ = Direction::Vertical;
};

}  // namespace engine
