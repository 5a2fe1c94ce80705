// The drawing helpers shared by the art files.
#include <algorithm>
#include <cmath>

#include "content/ArtKit.h"

namespace inkfuse::art::kit {

namespace {

// Positive when b lies counter-clockwise from a: (1, 0) and (0, 1) give 1.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise points. The modulo closes the loop from the last
// point to the first, and an empty span gives 0.
float SignedArea(std::span<const Vec2> p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

// A convex polygon moved out (d > 0) or in along its corners' miter normals.
Points Offset(const Points& poly, float d) {
    Points p = poly;
    // The normals below point outwards only for counter-clockwise points, so a clockwise polygon
    // is reversed first; otherwise d would act with the wrong sign.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    const size_t n = p.size();
    Points out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        // Neighbouring points must differ, because an edge of zero length has no direction to
        // normalise.
        const Vec2 e0 = glm::normalize(cur - prev), e1 = glm::normalize(next - cur);
        const Vec2 n0(e0.y, -e0.x), n1(e1.y, -e1.x);
        Vec2 m = n0 + n1;
        const float len = glm::length(m);
        // Where the outline doubles back, the two normals cancel out, so one of them is used
        // instead of dividing by almost zero.
        m = len < 1e-5f ? n0 : m / len;
        // Dividing by this cosine moves both edges by exactly d: at a square corner it is 0.707,
        // so d = 0.1 shifts the corner 0.141. The floor of 0.25 limits a sharp corner to 4 times
        // d.
        const float cosHalf = std::max(glm::dot(m, n0), 0.25f);
        out[i] = cur + m * (d / cosHalf);
    }
    return out;
}

// Grows a part by the same distance on every side, or shrinks it when grow is negative. A circle's
// size holds radii and takes grow once; a rounded rectangle's holds full extents and takes it
// twice. The small minimum keeps a shrunken size above zero.
void DrawPart(Sprite& s, const Part& p, float grow, const Color& c) {
    switch (p.kind) {
        case Part::Kind::Circle: {
            // As a polygon so big backdrop sprites still get round bumps.
            const Vec2 r = glm::max(p.size + Vec2(grow, grow), Vec2(1e-3f, 1e-3f));
            Points pts = ArcPoints(p.centre, r, 0, 360, 48);
            // The full sweep ends on its starting point, so the duplicate is dropped.
            pts.pop_back();
            s.Polygon(pts, c);
            break;
        }
        case Part::Kind::RoundRect:
            s.RoundRect(p.centre, glm::max(p.size + Vec2(2 * grow, 2 * grow), Vec2(1e-3f, 1e-3f)),
                        std::max(p.radius + grow, 0.0f), c);
            break;
        case Part::Kind::Polygon:
            s.Polygon(Offset(p.points, grow), c);
            break;
    }
}

}  // namespace

SpritePtr Finish(Sprite&& s) {
    auto p = std::make_shared<Sprite>(std::move(s));
    return p;
}

// Blends alpha as well as colour. t is not clamped, so values outside 0 to 1 run past the two
// ends.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A factor above 1 lightens until a channel reaches 1; alpha stays as it was.
Color Shade(const Color& c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

Color Alpha(const Color& c, float a) { return {c.r, c.g, c.b, a}; }

Color Grey(const Color& c) {
    // The weights add up to 1, so black ends at 0.45 and white at 0.85, with blue raised 4% for a
    // cool tint.
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float v = 0.45f + 0.4f * l;  // squeezed towards the middle so greyed icons stay soft
    return {v, v, std::min(1.0f, v * 1.04f), c.a};
}

// Positive angles turn counter-clockwise: (1, 0) by 90 degrees becomes (0, 1).
Vec2 Rot(Vec2 v, float deg) {
    const float a = deg * engine::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Points Rotated(Points pts, float deg, Vec2 about) {
    for (Vec2& p : pts) p = about + Rot(p - about, deg);
    return pts;
}

Points Translated(Points pts, Vec2 by) {
    for (Vec2& p : pts) p += by;
    return pts;
}

// Counter-clockwise from the lower left corner.
Points RectPoints(Vec2 c, Vec2 size) {
    const Vec2 h = size * 0.5f;
    return {c + Vec2(-h.x, -h.y), c + Vec2(h.x, -h.y), c + Vec2(h.x, h.y), c + Vec2(-h.x, h.y)};
}

// Returns segments + 1 points with both ends included, so a full circle repeats its first point.
// An end angle below the start sweeps clockwise. segments must be at least 1, as it is a divisor.
Points ArcPoints(Vec2 c, Vec2 r, float fromDeg, float toDeg, int segments) {
    Points out;
    out.reserve(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float t = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(segments)) *
                        engine::kDeg2Rad;
        out.push_back(c + Vec2(r.x * std::cos(t), r.y * std::sin(t)));
    }
    return out;
}

Points CirclePoints(Vec2 c, float r, int segments) {
    Points p = ArcPoints(c, {r, r}, 0, 360, segments);
    p.pop_back();
    return p;
}

Points RoundRectPoints(Vec2 c, Vec2 size, float r, int segs) {
    const Vec2 h = size * 0.5f;
    // A radius over half the shorter side is cut down to it, which turns the shape into a pill.
    r = std::clamp(r, 0.0f, std::min(h.x, h.y));
    const Vec2 in = h - Vec2(r, r);
    Points p;
    // Arc centres run counter-clockwise from the lower right to match the quarter turns below. A 4
    // x 2 box with radius 0.5 puts the first at (1.5, -0.5), its arc running from (1.5, -1) to (2,
    // -0.5).
    const Vec2 corners[4] = {{in.x, -in.y}, {in.x, in.y}, {-in.x, in.y}, {-in.x, -in.y}};
    for (int k = 0; k < 4; ++k) {
        const Points arc = ArcPoints(c + corners[k], {r, r}, -90.0f + 90.0f * static_cast<float>(k),
                                     90.0f * static_cast<float>(k), segs);
        p.insert(p.end(), arc.begin(), arc.end());
    }
    return p;
}

Points StarPoints(Vec2 c, int tips, float outer, float inner, float rotDeg) {
    Points out;
    out.reserve(static_cast<size_t>(2 * tips));
    for (int i = 0; i < 2 * tips; ++i) {
        // Tips and notches alternate at half steps: 5 tips give 10 points 36 degrees apart,
        // starting with a tip at rotDeg.
        const float a = (rotDeg + 180.0f * static_cast<float>(i) / static_cast<float>(tips)) * engine::kDeg2Rad;
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back(c + Vec2(r * std::cos(a), r * std::sin(a)));
    }
    return out;
}

// Sutherland-Hodgman clipping: the shape is cut by one clip edge after another, each pass working
// on the last one's result. The clip polygon must be convex; a result with no points left ends the
// loop early.
Points ClipConvex(std::span<const Vec2> subject, std::span<const Vec2> clip) {
    Points out(subject.begin(), subject.end());
    if (clip.size() < 3) return {};
    // Makes the inside count as positive whichever way the clip polygon winds.
    const float orient = SignedArea(clip) >= 0 ? 1.0f : -1.0f;
    Points in;
    for (size_t i = 0, n = clip.size(); i < n && !out.empty(); ++i) {
        const Vec2 a = clip[i], b = clip[(i + 1) % n];
        auto side = [&](Vec2 p) { return orient * Cross(b - a, p - a); };
        in.swap(out);
        out.clear();
        for (size_t j = 0, m = in.size(); j < m; ++j) {
            const Vec2 p = in[j], q = in[(j + 1) % m];
            const float sp = side(p), sq = side(q);
            if (sp >= 0) out.push_back(p);
            // The edge crosses the line, so the crossing point is added: distances of 1 and -3 put
            // it a quarter of the way from p to q. The signs differ here, so the divisor cannot be
            // zero.
            if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
        }
    }
    return out;
}

void ClippedPolygon(Sprite& s, std::span<const Vec2> shape, std::span<const Vec2> clip, const Color& c) {
    const Points p = ClipConvex(shape, clip);
    // Shapes that only touch the clip area can leave slivers without any real surface, which are
    // not drawn.
    if (p.size() >= 3 && std::fabs(SignedArea(p)) > 1e-6f) s.Polygon(p, c);
}

// Draws overlapping parts as one outlined shape. All the grown outline shapes go down before any
// fill, so the fills cover the lines where parts meet; part by part, a later outline would cut
// across an earlier fill. A width of 0.1 reaches 0.05 to either side of the edge.
void Union(Sprite& s, std::span<const Part> parts, const Color& fill, const Color& outline, float width) {
    const float h = 0.5f * width;
    for (const Part& p : parts) DrawPart(s, p, h, outline);
    for (const Part& p : parts) DrawPart(s, p, -h, fill);
}

void Arrow(Sprite& s, Vec2 from, Vec2 to, float shaft, float headWidth, float headLength, const Color& fill,
           const Color& outline, float width) {
    // The two ends must differ, or there is no direction to normalise.
    const Vec2 d = glm::normalize(to - from), n(-d.y, d.x);
    // The head is taken out of the total length, so the tip lands exactly on the end point.
    const Vec2 base = to - d * headLength;
    const float hs = 0.5f * shaft, hh = 0.5f * headWidth;
    s.Polygon({from - n * hs, base - n * hs, base - n * hh, to, base + n * hh, base + n * hs, from + n * hs}, fill)
        .Outline(outline, width);
}

void CircleArrow(Sprite& s, Vec2 c, float r, float fromDeg, float toDeg, float shaft, float headWidth,
                 float headLength, const Color& fill, const Color& outline, float width) {
    // About one segment per 8 degrees, but at least 8: a sweep of 270 degrees gets 33.
    const int segs = std::max(8, static_cast<int>(std::fabs(toDeg - fromDeg) / 8.0f));
    Points p = ArcPoints(c, {r + shaft * 0.5f, r + shaft * 0.5f}, fromDeg, toDeg, segs);
    const float a = toDeg * engine::kDeg2Rad;
    // Dividing a length by the radius gives radians, so the head extends past toDeg in the
    // direction of the sweep: length 0.2 at radius 0.4 adds 0.5 radians.
    const float tipA = a + (toDeg >= fromDeg ? 1.0f : -1.0f) * headLength / r;
    const Vec2 dir(std::cos(a), std::sin(a));
    p.push_back(c + dir * (r + headWidth * 0.5f));
    p.push_back(c + Vec2(std::cos(tipA), std::sin(tipA)) * r);
    p.push_back(c + dir * (r - headWidth * 0.5f));
    // Runs back from toDeg to fromDeg, so outer edge, head and inner edge form a single loop that
    // can be filled and outlined in one go.
    const Points inner = ArcPoints(c, {r - shaft * 0.5f, r - shaft * 0.5f}, toDeg, fromDeg, segs);
    p.insert(p.end(), inner.begin(), inner.end());
    s.Polygon(p, fill).Outline(outline, width);
}

void SoftEllipse(Sprite& s, Vec2 c, Vec2 radii, const Color& col, int layers) {
    // Opacity per layer such that the whole stack reaches col.a in the middle: for 0.5 in 2 layers
    // each gets 0.293, as 1 - 0.707 * 0.707 = 0.5. layers must be at least 1.
    const float each = 1.0f - std::pow(1.0f - col.a, 1.0f / static_cast<float>(layers));
    for (int i = 0; i < layers; ++i) {
        // Each layer is 0.22 smaller than the one before, which fades the rim. The factor stays
        // positive for up to five layers, the fifth being 0.12.
        const float k = 1.0f - 0.22f * static_cast<float>(i);
        Points pts = ArcPoints(c, radii * k, 0, 360, 48);
        pts.pop_back();
        s.Polygon(pts, Alpha(col, each));
    }
}

// Replays the source's primitives in order, scaled and then shifted. Polygons and polylines are
// placed by their own points, the other kinds by their centre.
void Stamp(Sprite& dst, const Sprite& src, Vec2 offset, float scale, float outlineScale) {
    using K = engine::SpritePrimitive::Kind;
    for (const engine::SpritePrimitive& p : src.primitives()) {
        const Vec2 c = offset + p.center * scale;
        switch (p.kind) {
            case K::Ellipse: dst.Ellipse(c, p.size * scale, p.color); break;
            case K::Rect: dst.Rect(c, p.size * scale, p.color); break;
            case K::RoundRect: dst.RoundRect(c, p.size * scale, p.radius * scale, p.color); break;
            case K::Polygon: {
                Points pts = p.points;
                for (Vec2& v : pts) v = offset + v * scale;
                dst.Polygon(pts, p.color);
                break;
            }
            case K::Polyline: {
                Points pts = p.points;
                for (Vec2& v : pts) v = offset + v * scale;
                dst.Polyline(pts, p.width * scale, p.color, p.closed, p.cap);
                break;
            }
            case K::Ring:
                dst.Ring(c, p.radius * scale, p.outerRadius * scale, p.color, p.startDeg, p.endDeg);
                break;
        }
        // Outline applies to the primitive just added, so it has to follow the switch.
        // outlineScale adjusts line widths separately from the size.
        if (p.outlineWidth > 0) dst.Outline(p.outlineColor, p.outlineWidth * scale * outlineScale);
    }
}

void MiniBomb(Sprite& s, Vec2 c, float r, const Color& ball, float width) {
    // Turning the top point 40 degrees clockwise puts the fuse's foot at about (0.61 r, 0.73 r),
    // just inside the ball. The ball is drawn after the fuse and covers that end.
    const Vec2 capAt = c + Rot({0, r * 0.95f}, -40);
    s.Polyline({capAt, capAt + Vec2(r * 0.25f, r * 0.3f), capAt + Vec2(r * 0.55f, r * 0.35f)}, r * 0.14f,
               Color::Hex(0xe9c46a), false, engine::LineCap::Round)
        .Outline(kInk, width * 0.6f);
    s.Circle(capAt + Vec2(r * 0.6f, r * 0.38f), r * 0.16f, kYellow);
    s.Circle(c, r, ball).Outline(kInk, width);
    s.Ellipse(c + Vec2(-r * 0.35f, r * 0.35f), {r * 0.22f, r * 0.15f}, Alpha(kWhite, 0.55f));
}

}  // namespace inkfuse::art::kit
