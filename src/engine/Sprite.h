#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

enum class LineCap { Butt, Round };

// One vertex of a sprite's triangle mesh, in the sprite's local units. Edge-feather vertices
// carry the outward direction in which they are pushed by about a pixel when drawn, so shapes
// get a soft edge at any scale.
struct SpriteVertex {
    Vec2 position;
    Vec2 fringe{0, 0};
    Color color;
};

// A shape of a sprite with its fill colour and optional outline.
struct SpritePrimitive {
    enum class Kind { Ellipse, Rect, RoundRect, Polygon, Polyline, Ring };
    Kind kind = Kind::Rect;
    Color color;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;   // 0: no outline; the outline straddles the shape's edge
    Vec2 center{0, 0};
    Vec2 size{0, 0};          // rect size, or the two radii of an ellipse
    float radius = 0;         // corner radius, or a ring's inner radius
    float outerRadius = 0;    // a ring's outer radius
    float startDeg = 0, endDeg = 360;  // ring sweep, counter-clockwise from +x
    float width = 0;          // line width
    bool closed = false;      // polyline
    LineCap cap = LineCap::Butt;
    std::vector<Vec2> points;
    // A rect shaded from `color` at its top to `bottomColor` at its bottom (no soft edge: backdrops
    // are cut by the screen, and stacked bands must meet without a seam).
    bool gradient = false;
    Color bottomColor;
};

// A procedural vector drawing in local units, made of filled shapes drawn in the order they were
// added. Coordinates are relative to the pivot: the sprite's nominal rect (its `size`) spans
// -pivot*size .. (1-pivot)*size. Build it fluently, then share it as a const object:
//   auto s = std::make_shared<Sprite>(Vec2(1, 1));
//   s->Circle({0, 0}, 0.45f, red).Outline(black, 0.05f).Rect({0, 0.5f}, {0.1f, 0.2f}, brown);
class Sprite {
public:
    explicit Sprite(Vec2 size = {1, 1}, Vec2 pivot = {0.5f, 0.5f}) : size_(size), pivot_(pivot) {}

    Vec2 size() const { return size_; }
    Vec2 pivot() const { return pivot_; }
    Sprite& SetSize(Vec2 s);
    Sprite& SetPivot(Vec2 p);
    // The nominal rect in local units.
    engine::Rect rect() const { return {-pivot_ * size_, (Vec2(1, 1) - pivot_) * size_}; }

    Sprite& Circle(Vec2 center, float radius, Color color) { return Ellipse(center, {radius, radius}, color); }
    Sprite& Ellipse(Vec2 center, Vec2 radii, Color color);
    Sprite& Rect(Vec2 center, Vec2 size, Color color);
    Sprite& RoundRect(Vec2 center, Vec2 size, float cornerRadius, Color color);
    // A rect shaded smoothly from `top` to `bottom`.
    Sprite& GradientRect(Vec2 center, Vec2 size, Color top, Color bottom);
    // Convex or simple (concave) polygon, either winding.
    Sprite& Polygon(std::span<const Vec2> points, Color color);
    Sprite& Polygon(std::initializer_list<Vec2> points, Color color) {
        return Polygon(std::span<const Vec2>(points.begin(), points.size()), color);
    }
    Sprite& Line(Vec2 a, Vec2 b, float width, Color color, LineCap cap = LineCap::Butt);
    Sprite& Polyline(std::span<const Vec2> points, float width, Color color, bool closed = false,
                     LineCap cap = LineCap::Butt);
    Sprite& Polyline(std::initializer_list<Vec2> points, float width, Color color, bool closed = false,
                     LineCap cap = LineCap::Butt) {
        return Polyline(std::span<const Vec2>(points.begin(), points.size()), width, color, closed, cap);
    }
    // A band between two radii over a sweep (degrees, counter-clockwise from +x); an inner radius
    // of 0 makes a pie slice.
    Sprite& Ring(Vec2 center, float innerRadius, float outerRadius, Color color, float startDeg = 0,
                 float endDeg = 360);
    // A stroke of `width` along a circle.
    Sprite& Arc(Vec2 center, float radius, float startDeg, float endDeg, float width, Color color) {
        return Ring(center, radius - width * 0.5f, radius + width * 0.5f, color, startDeg, endDeg);
    }
    // Gives the last added shape an outline.
    Sprite& Outline(Color color, float width);

    const std::vector<SpritePrimitive>& primitives() const { return primitives_; }
    bool empty() const { return primitives_.empty(); }
    // A copy with every fill and outline colour passed through `map` (skins as palettes).
    Sprite Recolored(const std::function<Color(const Color&)>& map) const;

    // The triangle mesh, made on first use after a change.
    const std::vector<SpriteVertex>& vertices() const;
    const std::vector<int>& indices() const;

    // A white unit square centred on its pivot, for plain rects.
    static const Sprite& UnitSquare();

private:
    Sprite& Add(SpritePrimitive p);
    void Build() const;

    Vec2 size_;
    Vec2 pivot_;
    std::vector<SpritePrimitive> primitives_;
    mutable std::vector<SpriteVertex> vertices_;
    mutable std::vector<int> indices_;
    mutable bool dirty_ = true;
};

}  // namespace engine
