/*
 * Turns an outline of points into convex pieces for the physics shapes. Split does the work once
 * per outline and leaves either the convex flag or index triples into the points; BakeShapes later
 * reads that result and maps the points into the body's frame. The triples are only valid for the
 * points they were made from, so a new outline must be split again before it is baked.
 */
#include "engine/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, zero when the three are in
// line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise a, b, c; points on an edge count as inside so no ear swallows them.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

PolygonCollider2D::PolygonCollider2D() {
    points_ = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    Split();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Split();
    ShapeChanged();
}

void PolygonCollider2D::Split() {
    convex_ = false;
    triangles_.clear();
    // Drop repeated points, the closing one included.
    std::vector<int> idx;
    for (int i = 0; i < static_cast<int>(points_.size()); ++i) {
        if (!idx.empty()) {
            const Vec2 d = points_[static_cast<size_t>(i)] - points_[static_cast<size_t>(idx.back())];
            // Compares squared length, so points closer than about 1e-6 units count as one.
            if (d.x * d.x + d.y * d.y < 1e-12f) continue;
        }
        idx.push_back(i);
    }
    while (idx.size() > 1) {
        const Vec2 d = points_[static_cast<size_t>(idx.back())] - points_[static_cast<size_t>(idx.front())];
        if (d.x * d.x + d.y * d.y >= 1e-12f) break;
        idx.pop_back();
    }
    const size_t n = idx.size();
    if (n < 3) return;
    auto P = [&](int i) { return points_[static_cast<size_t>(i)]; };
    float area = 0;
    // Sums to twice the signed area, positive for counter-clockwise: the default unit square gives
    // 4 * 0.5 = 2.
    for (size_t i = 0; i < n; ++i) area += Cross(Vec2(0, 0), P(idx[i]), P(idx[(i + 1) % n]));
    if (std::fabs(area) < 1e-12f) return;
    // The turn tests below need counter-clockwise order; only the indices are reversed, points_
    // keeps the caller's order.
    if (area < 0) std::reverse(idx.begin(), idx.end());

    bool convex = true;
    for (size_t i = 0; i < n && convex; ++i)
        convex = Cross(P(idx[i]), P(idx[(i + 1) % n]), P(idx[(i + 2) % n])) >= 0;
    if (convex && n <= static_cast<size_t>(b2_maxPolygonVertices)) {
        convex_ = true;
        return;
    }

    // Ear clipping: fine for the few dozen points an outline has.
    std::vector<int> ring = idx;
    size_t guard = 0;
    size_t i = 0;
    // `guard` counts corners refused in a row, so the loop ends after a full round without an ear.
    // Each cut removes one corner: a six-point L gives three cuts and a last triangle, four
    // pieces.
    while (ring.size() > 3 && guard < ring.size()) {
        const size_t m = ring.size();
        const int a = ring[(i + m - 1) % m], b = ring[i % m], c = ring[(i + 1) % m];
        bool ear = Cross(P(a), P(b), P(c)) > 0;
        for (size_t k = 0; ear && k < m; ++k) {
            const int v = ring[k];
            if (v != a && v != b && v != c && InTriangle(P(v), P(a), P(b), P(c))) ear = false;
        }
        if (ear) {
            triangles_.insert(triangles_.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            guard = 0;
            // After a cut, `i` already names the next corner, unless the last one was removed.
            if (i >= ring.size()) i = 0;
        } else {
            i = (i + 1) % m;
            ++guard;
        }
    }
    if (ring.size() == 3) {
        triangles_.insert(triangles_.end(), {ring[0], ring[1], ring[2]});
    } else {
        // No ear left: the outline crosses itself. Fall back to a fan over what remains.
        for (size_t k = 1; k + 1 < ring.size(); ++k)
            triangles_.insert(triangles_.end(), {ring[0], ring[k], ring[k + 1]});
    }
}

// The offset is added before the transform, so it is scaled and turned with the points. A
// degenerate outline has neither flag nor triples and adds no shape.
void PolygonCollider2D::BakeShapes(const physics_detail::Affine2& toBody, physics_detail::ShapeSink& sink) const {
    const Vec2 o = offset();
    if (convex_) {
        Vec2 pts[b2_maxPolygonVertices];
        int n = 0;
        for (const Vec2& p : points_)
            if (n < b2_maxPolygonVertices) pts[n++] = toBody.Apply(p + o);
        sink.AddPolygon(pts, n);
        return;
    }
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const Vec2 tri[3] = {toBody.Apply(points_[static_cast<size_t>(triangles_[t])] + o),
                             toBody.Apply(points_[static_cast<size_t>(triangles_[t + 1])] + o),
                             toBody.Apply(points_[static_cast<size_t>(triangles_[t + 2])] + o)};
        sink.AddPolygon(tri, 3);
    }
}

}  // namespace engine
