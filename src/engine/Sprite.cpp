/*
 * Turns a list of simple shapes into one coloured triangle mesh. The shape methods only record
 * primitives and set dirty_; the next call to vertices() or indices() runs Build, which fills both
 * arrays together. For each primitive Build emits the fill, collects its boundary loops and then
 * adds either an outline or a soft fringe along them. Boundary loops must have the shape on their
 * left, and several steps reverse a loop just to keep that rule. Primitives are emitted in the
 * order they were added.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Loop = std::vector<Vec2>;

// Longest allowed miter, as a multiple of the offset distance, so sharp corners do not shoot out
// into long spikes.
constexpr float kMiterLimit = 4.0f;
constexpr float kEps = 1e-7f;

float Cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }
// Travel along (1, 0) gives (0, -1). On a counter-clockwise loop this side is the outside.
Vec2 RightOf(const Vec2& dir) { return {dir.y, -dir.x}; }

// The shoelace sum: positive for counter-clockwise loops, so a unit square gives 1 or, run the
// other way, -1.
float SignedArea(const Loop& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

// Drops repeated points (and a closing repeat) that would make zero-length edges.
void Clean(Loop& p, bool closed) {
    Loop out;
    out.reserve(p.size());
    for (const Vec2& v : p)
        if (out.empty() || glm::distance(out.back(), v) > 1e-6f) out.push_back(v);
    // A closed loop has an edge from the last point back to the first; if the two coincided, that
    // edge would have no direction to normalize.
    if (closed && out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-6f) out.pop_back();
    p.swap(out);
}

// Per point, the normal to the right of travel, lengthened so that offset edges stay parallel.
void MiterNormals(const Loop& p, bool closed, std::vector<Vec2>& out) {
    const size_t n = p.size();
    out.assign(n, Vec2(0, 0));
    if (n < 2) return;
    // Edge i runs from point i to the next one, wrapping at the end. Neighbouring points must
    // differ, which is why Build cleans the points given by callers first.
    auto edgeNormal = [&](size_t i) { return RightOf(glm::normalize(p[(i + 1) % n] - p[i])); };
    for (size_t i = 0; i < n; ++i) {
        const bool first = i == 0, last = i == n - 1;
        if (!closed && (first || last)) {
            // An open end touches a single edge, so it takes that edge's plain normal: edge 0 at
            // the start, edge n - 2 at the end.
            out[i] = edgeNormal(first ? 0 : n - 2);
            continue;
        }
        // The normals of the edge arriving at point i and of the edge leaving it.
        const Vec2 n0 = edgeNormal((i + n - 1) % n), n1 = edgeNormal(i);
        const Vec2 sum = n0 + n1;
        const float len = glm::length(sum);
        if (len < 1e-4f) {
            out[i] = n0;  // a full turn back: no meaningful miter
            continue;
        }
        const Vec2 m = sum / len;
        const float cosHalf = glm::dot(m, n0);
        // One over the cosine of half the turn keeps both offset edges at full distance. A
        // right-angle corner has cosine 0.707 and so a length of 1.414; very sharp turns stop at
        // kMiterLimit.
        out[i] = m * std::min(1.0f / std::max(cosHalf, 1e-3f), kMiterLimit);
    }
}

bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    // Expects a counter-clockwise triangle; points on its edges count as inside.
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

class MeshBuilder {
public:
    MeshBuilder(std::vector<SpriteVertex>& v, std::vector<int>& i) : verts_(v), idx_(i) {}

    int Vertex(const Vec2& p, const Color& c, const Vec2& fringe = {0, 0}) {
        // Solid vertices keep the zero fringe; only Fringe passes a direction. The index returned
        // is what Tri expects.
        verts_.push_back({p, fringe, c});
        return static_cast<int>(verts_.size()) - 1;
    }
    void Tri(int a, int b, int c) {
        idx_.push_back(a);
        idx_.push_back(b);
        idx_.push_back(c);
    }

    // Fan around the first point; the loop must be convex.
    void FillConvex(const Loop& loop, const Color& c) {
        if (loop.size() < 3) return;
        const int base = static_cast<int>(verts_.size());
        for (const Vec2& p : loop) Vertex(p, c);
        // A loop of 5 points gives the triangles 0-1-2, 0-2-3 and 0-3-4.
        for (int i = 1; i + 1 < static_cast<int>(loop.size()); ++i) Tri(base, base + i, base + i + 1);
    }

    // Ear clipping of a simple counter-clockwise polygon.
    void FillSimple(const Loop& loop, const Color& c) {
        const int n = static_cast<int>(loop.size());
        if (n < 3) return;
        const int base = static_cast<int>(verts_.size());
        for (const Vec2& p : loop) Vertex(p, c);
        // Holds the loop positions of the corners not yet cut off; base is added only when a
        // triangle is written.
        std::vector<int> rest(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) rest[static_cast<size_t>(i)] = i;
        while (rest.size() > 3) {
            const size_t m = rest.size();
            bool clipped = false;
            // Ends at the first ear found. The search then starts over on the smaller polygon,
            // since cutting an ear changes its neighbours' angles.
            for (size_t i = 0; i < m && !clipped; ++i) {
                const int ia = rest[(i + m - 1) % m], ib = rest[i], ic = rest[(i + 1) % m];
                const Vec2 &a = loop[static_cast<size_t>(ia)], &b = loop[static_cast<size_t>(ib)],
                           &cc = loop[static_cast<size_t>(ic)];
                const float turn = Cross(b - a, cc - b);
                if (turn < -kEps) continue;  // reflex corner
                bool blocked = false;
                if (turn > kEps) {
                    for (int j : rest) {
                        if (j == ia || j == ib || j == ic) continue;
                        const Vec2& p = loop[static_cast<size_t>(j)];
                        // A point lying exactly on a corner would pass InTriangle and block the
                        // ear, so repeated positions are let through.
                        if (p == a || p == b || p == cc) continue;
                        if (InTriangle(p, a, b, cc)) {
                            blocked = true;
                            break;
                        }
                    }
                    if (blocked) continue;
                    Tri(base + ia, base + ib, base + ic);
                }
                // A straight corner is dropped without a triangle.
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
            if (!clipped) break;  // not a simple polygon: fan what is left
        }
        // Normally three corners remain and this writes the last triangle; after an early break it
        // fans the larger rest.
        for (size_t i = 1; i + 1 < rest.size(); ++i) Tri(base + rest[0], base + rest[i], base + rest[i + 1]);
    }

    // Quads between two polylines of equal length.
    void Band(const Loop& a, const Loop& b, bool closed, const Color& c) {
        const size_t n = std::min(a.size(), b.size());
        if (n < 2) return;
        // The two lines are interleaved: point i of a sits at base + 2i and point i of b right
        // after it.
        const int base = static_cast<int>(verts_.size());
        for (size_t i = 0; i < n; ++i) {
            Vertex(a[i], c);
            Vertex(b[i], c);
        }
        // Four points make 3 quads when open and 4 when closed; the modulo below leads the last
        // quad back to the first points.
        const size_t segs = closed ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            const int a0 = base + static_cast<int>(2 * i), b0 = a0 + 1;
            const int a1 = base + static_cast<int>(2 * ((i + 1) % n)), b1 = a1 + 1;
            Tri(a0, b0, b1);
            Tri(a0, b1, a1);
        }
    }

    // A soft edge along a closed boundary that has the shape on its left.
    void Fringe(const Loop& loop, const Color& c) {
        const size_t n = loop.size();
        if (n < 2) return;
        // The member vector is reused, so one fringe after another need not allocate.
        MiterNormals(loop, true, normals_);
        const Color clear{c.r, c.g, c.b, 0};
        const int base = static_cast<int>(verts_.size());
        for (size_t i = 0; i < n; ++i) {
            Vertex(loop[i], c);
            // Lies at the same position as the solid vertex before it. Only its fringe vector says
            // which way the edge fades, so the band has no width in these positions.
            Vertex(loop[i], clear, normals_[i]);
        }
        for (size_t i = 0; i < n; ++i) {
            const int a0 = base + static_cast<int>(2 * i), b0 = a0 + 1;
            const int a1 = base + static_cast<int>(2 * ((i + 1) % n)), b1 = a1 + 1;
            Tri(a0, b0, b1);
            Tri(a0, b1, a1);
        }
    }

    // A band of `width` centred on a boundary that has the shape on its left.
    void Outline(const Loop& loop, const Color& c, float width) {
        const size_t n = loop.size();
        if (n < 2 || width <= 0) return;
        std::vector<Vec2> normals;
        MiterNormals(loop, true, normals);
        Loop outer(n), inner(n);
        for (size_t i = 0; i < n; ++i) {
            // Half the width goes to each side: a width of 4 reaches 2 units out and 2 units in.
            outer[i] = loop[i] + normals[i] * (0.5f * width);
            inner[i] = loop[i] - normals[i] * (0.5f * width);
        }
        Band(inner, outer, true, c);
        Fringe(outer, c);
        // Seen from the inner edge, the band lies on the other side. Reversing the loop puts it
        // back on the left, so the fringe fades away from the band and not into it.
        std::reverse(inner.begin(), inner.end());
        Fringe(inner, c);
    }

private:
    std::vector<SpriteVertex>& verts_;
    std::vector<int>& idx_;
    std::vector<Vec2> normals_;
};

// Points along an ellipse from a to b degrees (counter-clockwise), both ends included.
void ArcPoints(Loop& out, const Vec2& c, const Vec2& r, float a, float b, int segs) {
    // Writes segs + 1 points. A full turn thus repeats its first point at the end, which callers
    // remove before closing the loop; segs must not be zero.
    for (int i = 0; i <= segs; ++i) {
        const float t = (a + (b - a) * static_cast<float>(i) / static_cast<float>(segs)) * kDeg2Rad;
        out.push_back(c + Vec2(r.x * std::cos(t), r.y * std::sin(t)));
    }
}

}  // namespace

Sprite& Sprite::SetSize(Vec2 s) {
    size_ = s;
    // The size sets how finely curves are divided, so the mesh has to be rebuilt.
    dirty_ = true;
    return *this;
}

Sprite& Sprite::SetPivot(Vec2 p) {
    // Build does not read the pivot, so the mesh stays valid.
    pivot_ = p;
    return *this;
}

Sprite& Sprite::Add(SpritePrimitive p) {
    primitives_.push_back(std::move(p));
    dirty_ = true;
    return *this;
}

Sprite& Sprite::Ellipse(Vec2 center, Vec2 radii, Color color) {
    SpritePrimitive p;
    p.kind = SpritePrimitive::Kind::Ellipse;
    p.center = center;
    // Holds radii for an ellipse, but the full width and height for the rectangle kinds.
    p.size = radii;
    p.color = color;
    return Add(std::move(p));
}

Sprite& Sprite::Rect(Vec2 center, Vec2 size, Color color) {
    SpritePrimitive p;
    p.kind = SpritePrimitive::Kind::Rect;
    p.center = center;
    p.size = size;
    p.color = color;
    return Add(std::move(p));
}

Sprite& Sprite::GradientRect(Vec2 center, Vec2 size, Color top, Color bottom) {
    SpritePrimitive p;
    p.kind = SpritePrimitive::Kind::Rect;
    p.center = center;
    p.size = size;
    // With a gradient the main colour is the top edge, and bottomColor the bottom edge.
    p.color = top;
    p.gradient = true;
    p.bottomColor = bottom;
    return Add(std::move(p));
}

Sprite& Sprite::RoundRect(Vec2 center, Vec2 size, float cornerRadius, Color color) {
    SpritePrimitive p;
    p.kind = SpritePrimitive::Kind::RoundRect;
    p.center = center;
    p.size = size;
    p.radius = cornerRadius;
    p.color = color;
    return Add(std::move(p));
}

Sprite& Sprite::Polygon(std::span<const Vec2> points, Color color) {
    SpritePrimitive p;
    p.kind = SpritePrimitive::Kind::Polygon;
    // Copied, so the caller's points need not outlive the call.
    p.points.assign(points.begin(), points.end());
    p.color = color;
    return Add(std::move(p));
}

Sprite& Sprite::Line(Vec2 a, Vec2 b, float width, Color color, LineCap cap) {
    const Vec2 pts[2] = {a, b};
    return Polyline(std::span<const Vec2>(pts, 2), width, color, false, cap);
}

Sprite& Sprite::Polyline(std::span<const Vec2> points, float width, Color color, bool closed, LineCap cap) {
    SpritePrimitive p;
    p.kind = SpritePrimitive::Kind::Polyline;
    p.points.assign(points.begin(), points.end());
    p.width = width;
    p.closed = closed;
    p.cap = cap;
    p.color = color;
    return Add(std::move(p));
}

Sprite& Sprite::Ring(Vec2 center, float innerRadius, float outerRadius, Color color, float startDeg, float endDeg) {
    SpritePrimitive p;
    p.kind = SpritePrimitive::Kind::Ring;
    p.center = center;
    // A ring keeps its inner radius in `radius`. Negative input becomes 0, which Build draws as a
    // disc or a pie slice without a hole.
    p.radius = std::max(0.0f, innerRadius);
    p.outerRadius = outerRadius;
    p.startDeg = startDeg;
    p.endDeg = endDeg;
    p.color = color;
    return Add(std::move(p));
}

Sprite& Sprite::Outline(Color color, float width) {
    // Applies to the primitive added last, so it has to follow the shape it belongs to; on an
    // empty sprite it does nothing.
    if (!primitives_.empty()) {
        primitives_.back().outlineColor = color;
        primitives_.back().outlineWidth = width;
        dirty_ = true;
    }
    return *this;
}

Sprite Sprite::Recolored(const std::function<Color(const Color&)>& map) const {
    Sprite s(size_, pivot_);
    // Copies the shapes, not the finished mesh. The map runs on all three colours of each
    // primitive, whether or not it has an outline or gradient.
    s.primitives_ = primitives_;
    for (SpritePrimitive& p : s.primitives_) {
        p.color = map(p.color);
        p.outlineColor = map(p.outlineColor);
        p.bottomColor = map(p.bottomColor);
    }
    return s;
}

const std::vector<SpriteVertex>& Sprite::vertices() const {
    // Const callers may trigger the build too. The reference returned is to the cached array,
    // whose contents are replaced by the next build.
    if (dirty_) Build();
    return vertices_;
}

const std::vector<int>& Sprite::indices() const {
    if (dirty_) Build();
    return indices_;
}

const Sprite& Sprite::UnitSquare() {
    // Built once on the first call and then shared by all callers.
    static const Sprite square = [] {
        Sprite s({1, 1});
        s.Rect({0, 0}, {1, 1}, Color::White());
        return s;
    }();
    return square;
}

void Sprite::Build() const {
    vertices_.clear();
    indices_.clear();
    MeshBuilder mb(vertices_, indices_);
    // Circles get segments by their share of the sprite, so they stay smooth at the sizes the
    // sprite is meant to be shown at.
    const float ref = std::max({size_.x, size_.y, 1e-3f});
    auto segments = [&](float radius, float sweepDeg) {
        // A radius of 0.5 in a 1 by 1 sprite gives 64 segments for a full circle, and a 90 degree
        // arc of it gets 16. The clamp keeps small circles at 16 or more and large ones at 128 or
        // fewer.
        const float full = std::clamp(std::ceil(128.0f * radius / ref), 16.0f, 128.0f);
        return std::max(2, static_cast<int>(std::ceil(full * std::fabs(sweepDeg) / 360.0f)));
    };

    std::vector<Loop> contours;
    for (const SpritePrimitive& p : primitives_) {
        // A shape that breaks out early, such as one with zero size, leaves this empty and so gets
        // no fringe or outline either.
        contours.clear();
        const Color& c = p.color;
        using K = SpritePrimitive::Kind;
        switch (p.kind) {
            case K::Ellipse: {
                if (p.size.x <= 0 || p.size.y <= 0) break;
                Loop loop;
                const int segs = segments(std::max(p.size.x, p.size.y), 360);
                ArcPoints(loop, p.center, p.size, 0, 360, segs);
                // The point at 360 degrees repeats the one at 0.
                loop.pop_back();
                mb.FillConvex(loop, c);
                contours.push_back(std::move(loop));
                break;
            }
            case K::Rect:
            case K::RoundRect: {
                const Vec2 h = glm::abs(p.size) * 0.5f;
                if (h.x <= 0 || h.y <= 0) break;
                // Limited to half the shorter side: a 4 by 2 rectangle with radius 5 uses 1, which
                // makes its short ends half circles.
                const float r = p.kind == K::RoundRect ? std::clamp(p.radius, 0.0f, std::min(h.x, h.y)) : 0.0f;
                // Colours are blended between corners, so four shared vertices are enough. This
                // branch ignores the corner radius and adds no contour.
                if (p.gradient) {
                    const int a = mb.Vertex(p.center + Vec2(-h.x, -h.y), p.bottomColor);
                    const int b = mb.Vertex(p.center + Vec2(h.x, -h.y), p.bottomColor);
                    const int t0 = mb.Vertex(p.center + Vec2(h.x, h.y), c);
                    const int t1 = mb.Vertex(p.center + Vec2(-h.x, h.y), c);
                    mb.Tri(a, b, t0);
                    mb.Tri(a, t0, t1);
                    break;
                }
                Loop loop;
                if (r <= 0) {
                    loop = {p.center + Vec2(-h.x, -h.y), p.center + Vec2(h.x, -h.y), p.center + Vec2(h.x, h.y),
                            p.center + Vec2(-h.x, h.y)};
                } else {
                    const int segs = std::max(3, segments(r, 90));
                    // Offset from the centre to the middle of each corner arc.
                    const Vec2 in = h - Vec2(r, r);
                    // Four quarter arcs, counter-clockwise from the bottom right; the straight
                    // sides are simply the gaps between one arc's end and the next one's start.
                    ArcPoints(loop, p.center + Vec2(in.x, -in.y), {r, r}, -90, 0, segs);
                    ArcPoints(loop, p.center + Vec2(in.x, in.y), {r, r}, 0, 90, segs);
                    ArcPoints(loop, p.center + Vec2(-in.x, in.y), {r, r}, 90, 180, segs);
                    ArcPoints(loop, p.center + Vec2(-in.x, -in.y), {r, r}, 180, 270, segs);
                    // When the radius equals half a side, neighbouring arcs meet and repeat a
                    // point.
                    Clean(loop, true);
                }
                mb.FillConvex(loop, c);
                contours.push_back(std::move(loop));
                break;
            }
            case K::Polygon: {
                Loop loop = p.points;
                Clean(loop, true);
                if (loop.size() < 3) break;
                // Callers may list points in either direction; ear clipping and fringes both need
                // counter-clockwise.
                if (SignedArea(loop) < 0) std::reverse(loop.begin(), loop.end());
                mb.FillSimple(loop, c);
                contours.push_back(std::move(loop));
                break;
            }
            case K::Polyline: {
                Loop pts = p.points;
                Clean(pts, p.closed);
                if (pts.size() < 2 || p.width <= 0) break;
                const float hw = 0.5f * p.width;
                std::vector<Vec2> normals;
                MiterNormals(pts, p.closed, normals);
                const size_t n = pts.size();
                Loop right(n), left(n);
                for (size_t i = 0; i < n; ++i) {
                    right[i] = pts[i] + normals[i] * hw;
                    left[i] = pts[i] - normals[i] * hw;
                }
                // Two points cannot enclose anything, so a closed path that short is drawn as an
                // open line.
                mb.Band(right, left, p.closed && n > 2, c);
                if (p.closed && n > 2) {
                    // Whichever way the path turns, the band lies to the left of its right-hand
                    // edge, and to the left of the other edge once that is reversed.
                    contours.push_back(right);
                    std::reverse(left.begin(), left.end());
                    contours.push_back(std::move(left));
                    break;
                }
                // The boundary runs forward along the right side and back along the left.
                Loop boundary = right;
                if (p.cap == LineCap::Round) {
                    const int segs = std::max(4, segments(hw, 180));
                    // The half disc is fanned from its chord's end, not its centre, so no vertex
                    // sits inside the band's end edge (a T-junction leaves pinholes).
                    auto cap = [&](const Vec2& at, const Vec2& normal) {
                        // The sweep starts at the given normal and turns 180 degrees
                        // counter-clockwise. For a line heading along x the end normal points to
                        // -90 degrees, so the cap passes through 0, straight ahead.
                        const float a = std::atan2(normal.y, normal.x) * kRad2Deg;
                        Loop half;
                        ArcPoints(half, at, {hw, hw}, a, a + 180, segs);
                        mb.FillConvex(half, c);
                        // The arc's two end points are left out, as they are already in the
                        // boundary as ends of the right and left sides.
                        boundary.insert(boundary.end(), half.begin() + 1, half.end() - 1);
                    };
                    cap(pts[n - 1], glm::normalize(normals[n - 1]));
                    boundary.insert(boundary.end(), left.rbegin(), left.rend());
                    // The negated normal starts this arc on the left side, so it bulges backwards
                    // and closes the boundary at the first right-hand point.
                    cap(pts[0], -glm::normalize(normals[0]));
                } else {
                    boundary.insert(boundary.end(), left.rbegin(), left.rend());
                }
                contours.push_back(std::move(boundary));
                break;
            }
            case K::Ring: {
                const float r0 = p.radius, r1 = p.outerRadius;
                if (r1 <= r0 || r1 <= 0) break;
                float a = p.startDeg, b = p.endDeg;
                // Sorted so that the arc runs counter-clockwise.
                if (b < a) std::swap(a, b);
                const bool full = b - a >= 360.0f - 1e-3f;
                // Sweeps of more than one turn are cut to exactly one, so the ring does not
                // overlap itself.
                if (full) b = a + 360.0f;
                // Used for both arcs, so that Band can pair their points one to one.
                const int segs = segments(r1, b - a);
                Loop outer, inner;
                ArcPoints(outer, p.center, {r1, r1}, a, b, segs);
                if (r0 <= 0) {
                    if (full) {
                        outer.pop_back();
                        mb.FillConvex(outer, c);
                    } else {
                        outer.insert(outer.begin(), p.center);
                        // A slice of more than 180 degrees is not convex at the centre, so a plain
                        // fan is not used here.
                        mb.FillSimple(outer, c);
                    }
                    contours.push_back(std::move(outer));
                    break;
                }
                ArcPoints(inner, p.center, {r0, r0}, a, b, segs);
                // Band closes the loop itself, so the repeated last points must go.
                if (full) {
                    outer.pop_back();
                    inner.pop_back();
                }
                mb.Band(inner, outer, full, c);
                if (full) {
                    contours.push_back(std::move(outer));
                    std::reverse(inner.begin(), inner.end());
                    contours.push_back(std::move(inner));
                } else {
                    // Out along the outer arc and back along the inner one gives a single loop
                    // around the piece.
                    outer.insert(outer.end(), inner.rbegin(), inner.rend());
                    contours.push_back(std::move(outer));
                }
                break;
            }
        }
        // An outline covers the fill's edge, so only one of the two gets the soft edge.
        const bool outlined = p.outlineWidth > 0;
        for (const Loop& loop : contours) {
            if (outlined)
                mb.Outline(loop, p.outlineColor, p.outlineWidth);
            else
                mb.Fringe(loop, c);
        }
    }
    // Cleared last, once both arrays are complete.
    dirty_ = false;
}

}  // namespace engine
