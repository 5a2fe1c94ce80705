#pragma once
#include "engine/Math.h"

namespace engine {

// An axis-aligned rectangle by its corners (min = bottom left).
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    static Rect FromCenter(const Vec2& center, const Vec2& size) { return {center - size * 0.5f, center + size * 0.5f}; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // The point at normalized coordinates (0,0 = min, 1,1 = max).
    Vec2 PointAt(const Vec2& t) const { return min + (max - min) * t; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
