/*
 * Draws a UI rect as a stretched or fitted sprite and cuts it down to its filled part. DrawUI
 * builds the matrix from sprite units to pixels, then asks FillRegion for half-planes in node
 * units, converted to pixels with the frame's matrix. The clip goes to the draw call only when
 * FillRegion returns true.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Image::FillRegion(const Rect& rect, const glm::mat3& m, FillClip& clip) const {
    clip = {};
    if (type != ImageType::Filled) return false;
    const float a = std::clamp(fillAmount, 0.0f, 1.0f);
    if (a >= 1.0f) return false;
    // A plane keeps the points p with dot(n, p) <= d, so normals point away from the filled side.
    auto add = [&](FillClip::Region& r, Vec2 n, float d) { r.planes[r.count++] = FillClip::ToPixels(m, n, d); };
    if (a <= 0.0f) {
        // An empty region: keep nothing.
        clip.count = 1;
        add(clip.regions[0], {1, 0}, rect.min.x - 1e6f);
        return true;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal:
            clip.count = 1;
            // For x from 10 to 110 and a fill of 0.25, origin 0 keeps x <= 35 and origin 1 keeps x
            // >= 85.
            if (fillOrigin == 1)
                add(clip.regions[0], {-1, 0}, -(rect.max.x - a * rect.width()));
            else
                add(clip.regions[0], {1, 0}, rect.min.x + a * rect.width());
            break;
        case FillMethod::Vertical:
            clip.count = 1;
            if (fillOrigin == 1)
                add(clip.regions[0], {0, -1}, -(rect.max.y - a * rect.height()));
            else
                add(clip.regions[0], {0, 1}, rect.min.y + a * rect.height());
            break;
        case FillMethod::Radial360: {
            const Vec2 c = rect.center();
            // Angles run counter-clockwise from the positive x axis, with y up.
            const float startDeg = fillOrigin == 1 ? 0.0f : fillOrigin == 2 ? 90.0f : fillOrigin == 3 ? 180.0f : -90.0f;
            const float sweep = a * 360.0f;
            // A clockwise fill ends at the start angle, so the wedge can still be walked
            // counter-clockwise. With origin 2 and a fill of 0.75 it runs from -180 to 90 degrees,
            // split at 0.
            const float from = fillClockwise ? startDeg - sweep : startDeg;
            // Wedges wider than a half turn are not convex: split into two.
            const float parts[3] = {from, from + std::min(sweep, 180.0f), from + sweep};
            const int regions = sweep > 180.0f ? 2 : 1;
            clip.count = regions;
            for (int i = 0; i < regions; ++i) {
                const float a0 = parts[i] * kDeg2Rad, a1 = parts[i + 1] * kDeg2Rad;
                const Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
                // Left of the first ray and right of the second one.
                const Vec2 n0(d0.y, -d0.x), n1(-d1.y, d1.x);
                // Using dot(n, c) as the distance makes both planes pass through the centre.
                add(clip.regions[i], n0, glm::dot(n0, c));
                add(clip.regions[i], n1, glm::dot(n1, c));
            }
            break;
        }
    }
    return true;
}

void Image::DrawUI(RenderContext& ctx, const UIFrame& frame, float /*pixelScale*/) {
    const Color tint = drawColor();
    if (tint.a <= 0) return;
    const Rect& r = frame.rect;
    const Sprite& s = sprite ? *sprite : Sprite::UnitSquare();
    const Rect sr = s.rect();
    // An empty sprite rect would divide by zero below.
    if (sr.width() == 0 || sr.height() == 0) return;
    Vec2 scale = r.size() / sr.size();
    Vec2 at = r.min;
    if (preserveAspect && sprite) {
        // The smaller factor fits both axes: a 200x100 sprite in a 100x100 rect gets 0.5 and is
        // centred with 25 units free above and below.
        const float k = std::min(std::fabs(scale.x), std::fabs(scale.y));
        scale = Vec2(k, k);
        at = r.center() - sr.size() * k * 0.5f;
    }
    // The sprite's rect onto the node's rect.
    const glm::mat3 m = frame.toPixels * Translate2(at) * Scale2(scale) * Translate2(-sr.min);
    FillClip clip;
    const bool clipped = FillRegion(r, frame.toPixels, clip);
    ctx.DrawSprite(s, m, tint, clipped ? &clip : nullptr);
}

}  // namespace engine
