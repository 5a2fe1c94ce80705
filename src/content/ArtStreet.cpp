// The side walls and the villain's window.
#include <algorithm>
#include <cmath>

#include "content/ArtKit.h"

namespace inkfuse::art {

using namespace kit;

// Built inside a function-local static, so the drawing runs on the first call only and later calls
// hand back the same sprite. C++ runs that initialisation once even when several threads arrive
// together. The other pictures in this file are cached the same way.
SpritePtr SideWall() {  // 0.4 x 16, centre
    static const SpritePtr s = Make({0.4f, 16.0f}, kCentre, [](Sprite& s) {
        const float w = kLine;
        // One line width comes off each dimension, which leaves half a line free on every side for
        // the outline inside the 0.4 x 16 canvas.
        s.Rect({0, 0}, {0.4f - w, 16 - w}, kBrick).Outline(kInk, w);
        const Color mortar = Color::Hex(0x8f3a2a);
        const float in = 0.2f - w;
        int row = 0;
        // Each pass draws the joint on top of a course and the upright joint below it, so the
        // first y sits one course height, 0.2, above the inner bottom edge.
        for (float y = -8 + w + 0.2f; y < 8 - w; y += 0.2f, ++row) {
            s.Line({-in, y}, {in, y}, 0.02f, mortar);
            // Even rows put the upright joint at -0.05 and odd rows at 0.09, so joints never line
            // up between neighbouring courses.
            const float jx = row % 2 == 0 ? -0.05f : 0.09f;
            s.Line({jx, y - 0.2f + 0.01f}, {jx, y - 0.01f}, 0.02f, mortar);
        }
        s.Rect({-0.2f + w + 0.03f, 0}, {0.05f, 16 - w * 3}, Alpha(kWhite, 0.14f));
        s.Rect({0.2f - w - 0.03f, 0}, {0.05f, 16 - w * 3}, Alpha(kInk, 0.16f));
    });
    return s;
}

SpritePtr WindowFrame() {  // 1.6 x 1.6, centre
    static const SpritePtr s = Make({1.6f, 1.6f}, kCentre, [](Sprite& s) {
        const float w = kLine + 0.01f;
        const Color stone = Color::Hex(0xf1e3c8);
        s.RoundRect({0, 0.05f}, {1.44f, 1.44f}, 0.08f, stone).Outline(kInk, w);
        // The opening, with a dim room and curtains in the dark.
        const Vec2 oc(0, 0.07f), os(1.2f, 1.16f);
        s.Rect(oc, os, Color::Hex(0x1c2038)).Outline(kInk, kLine);
        s.Rect(oc + Vec2(0, 0.2f), {1.12f, 0.6f}, Color::Hex(0x262b4a));
        const float top = oc.y + os.y * 0.5f - 0.02f, l = -os.x * 0.5f + 0.02f;
        s.Polygon({{l, top}, {l + 0.3f, top}, {l + 0.06f, top - 0.7f}, {l, top - 0.72f}}, Color::Hex(0x5a2a44));
        // Mirror image of the left curtain: x is negated and the corner order reversed, which
        // keeps the same winding.
        s.Polygon({{-l, top}, {-l, top - 0.72f}, {-l - 0.06f, top - 0.7f}, {-l - 0.3f, top}}, Color::Hex(0x5a2a44));
        // Keystone over the opening.
        s.Polygon({{-0.12f, 0.62f}, {0.12f, 0.62f}, {0.16f, 0.76f}, {-0.16f, 0.76f}}, Color::Hex(0xe2cfa9))
            .Outline(kInk, kThinLine);
        s.RoundRect({0, -0.67f}, {1.54f, 0.2f}, 0.05f, Color::Hex(0xe2cfa9)).Outline(kInk, w);
        s.Rect({0, -0.61f}, {1.44f, 0.04f}, Alpha(kWhite, 0.45f));
    });
    return s;
}

SpritePtr WindowDoor() {  // 0.8 x 1.4, pivot at the hinge (left edge, middle)
    // With the pivot on the left edge, x runs from 0 at the hinge to 0.8, so the shutter turns or
    // narrows about its hinge without an offset.
    static const SpritePtr s = Make({0.8f, 1.4f}, {0.0f, 0.5f}, [](Sprite& s) {
        const Color green = Color::Hex(0x2a9d8f), dark = Color::Hex(0x1d7066);
        s.Rect({0.4f, 0}, {0.76f, 1.36f}, green).Outline(kInk, kLine);
        for (int p = -1; p <= 1; p += 2) {
            const Vec2 pc(0.4f, p * 0.33f);
            s.Rect(pc, {0.56f, 0.56f}, Shade(green, 1.1f)).Outline(dark, kThinLine);
            // Five slats, from -0.2 to 0.2. The limit is 0.21 because adding 0.1f repeatedly can
            // land just past 0.2 and would lose the last slat.
            for (float y = -0.2f; y <= 0.21f; y += 0.1f) s.Line(pc + Vec2(-0.25f, y), pc + Vec2(0.25f, y), 0.03f, dark);
        }
        for (int p = -1; p <= 1; p += 2) s.Rect({0.05f, p * 0.48f}, {0.08f, 0.14f}, kIron).Outline(kInk, 0.02f);
        s.Circle({0.7f, 0}, 0.045f, kGold).Outline(kInk, 0.02f);
    });
    return s;
}

SpritePtr Villain() {  // 1.0 x 1.2, bottom centre, facing +x
    static const SpritePtr s = Make({1.0f, 1.2f}, kBottomCentre, [](Sprite& s) {
        const float w = kLine;
        const Color shirt = Color::Hex(0xeef0f4), stripe = Color::Hex(0x2b2d42);
        const Color cap = Color::Hex(0x3a3d56), mask = Color::Hex(0x15161f);
        // Striped shoulders.
        const Vec2 tc(0, 0.26f), ts(0.9f, 0.48f);
        s.RoundRect(tc, ts, 0.2f, shirt).Outline(kInk, w);
        const Points torso = RoundRectPoints(tc, ts - Vec2(0.01f, 0.01f), 0.2f);
        for (float y = 0.06f; y < 0.5f; y += 0.12f)
            ClippedPolygon(s, RectPoints({0, y}, {1.0f, 0.055f}), torso, stripe);
        // The stripes cover the inner part of the ink line, so the outline is drawn again with a
        // clear fill.
        s.RoundRect(tc, ts, 0.2f, Color::Clear()).Outline(kInk, w);
        // Neck and head.
        s.Rect({0.03f, 0.5f}, {0.22f, 0.1f}, Shade(kSkin, 0.85f));
        const Vec2 hc(0.04f, 0.76f);
        s.Circle({-0.22f, 0.74f}, 0.07f, kSkin).Outline(kInk, w);  // ear
        s.Circle(hc, 0.28f, kSkin).Outline(kInk, w);
        // Stubble on the jaw.
        for (int i = 0; i < 5; ++i) s.Circle(hc + Rot({0.19f, 0}, -40.0f - 14.0f * i), 0.018f, Alpha(kInk, 0.35f));
        // The mask over the eyes, knotted at the back.
        s.Polygon({{-0.26f, 0.82f}, {-0.4f, 0.88f}, {-0.38f, 0.76f}}, mask).Outline(kInk, kThinLine);
        s.Polygon({{-0.26f, 0.78f}, {-0.38f, 0.7f}, {-0.3f, 0.66f}}, mask).Outline(kInk, kThinLine);
        // The clip circle reaches half a line beyond the head, to the outer rim of its outline, so
        // the mask also covers the ink at the temples.
        ClippedPolygon(s, RectPoints(hc + Vec2(0, 0.02f), {0.7f, 0.17f}), CirclePoints(hc, 0.28f + w * 0.5f, 40), mask);
        for (float ex : {0.11f, 0.255f}) {
            s.Ellipse({ex, 0.78f}, {0.058f, 0.05f}, kWhite);
            s.Circle({ex + 0.02f, 0.775f}, 0.027f, kInk);
        }
        s.Circle({0.3f, 0.67f}, 0.06f, Shade(kSkin, 0.95f)).Outline(kInk, kThinLine);  // nose
        s.Arc({0.14f, 0.64f}, 0.08f, 220, 300, 0.025f, kInk);                          // smirk
        // Knit cap with a rolled brim.
        s.Polygon(ArcPoints(hc + Vec2(0, 0.12f), {0.28f, 0.2f}, 0, 180, 20), cap).Outline(kInk, w);
        // The brim spans y 0.845 to 0.935 and hides the flat cut of the cap at 0.88, so it has to
        // come after the cap.
        s.RoundRect(hc + Vec2(0, 0.13f), {0.62f, 0.09f}, 0.045f, Shade(cap, 1.25f)).Outline(kInk, w);
        s.Circle(hc + Vec2(-0.02f, 0.36f), 0.05f, Color::Hex(0xd1495b)).Outline(kInk, kThinLine);
    });
    return s;
}

SpritePtr VillainArm() {  // 0.7 x 0.2, pivot at the shoulder (left end, middle)
    static const SpritePtr s = Make({0.7f, 0.2f}, {0.0f, 0.5f}, [](Sprite& s) {
        const Vec2 ac(0.27f, 0), as(0.5f, 0.15f);
        s.RoundRect(ac, as, 0.075f, Color::Hex(0xeef0f4)).Outline(kInk, kThinLine);
        const Points sleeve = RoundRectPoints(ac, as, 0.075f);
        // Stripes at 0.1, 0.22, 0.34 and 0.46; they are taller than the sleeve, and the clip trims
        // them to its rounded shape.
        for (float x = 0.1f; x < 0.52f; x += 0.12f)
            ClippedPolygon(s, RectPoints({x, 0}, {0.055f, 0.3f}), sleeve, Color::Hex(0x2b2d42));
        s.RoundRect(ac, as, 0.075f, Color::Clear()).Outline(kInk, kThinLine);
        s.Circle({0.6f, 0.0f}, 0.085f, kSkin).Outline(kInk, kThinLine);
        s.Ellipse({0.6f, 0.06f}, {0.04f, 0.025f}, Shade(kSkin, 0.85f));
    });
    return s;
}

SpritePtr WindowShadow() {  // 1.2 x 0.35, centre
    static const SpritePtr s =
        Make({1.2f, 0.35f}, kCentre, [](Sprite& s) { SoftEllipse(s, {0, 0}, {0.58f, 0.16f}, Alpha(kShadow, 0.4f)); });
    return s;
}

SpritePtr WindowGaugeBack() {  // 1.0 x 0.24, centre
    static const SpritePtr s = Make({1.0f, 0.24f}, kCentre, [](Sprite& s) {
        s.RoundRect({0, 0}, {0.96f, 0.2f}, 0.1f, Alpha(Color::Hex(0x1c2038), 0.85f)).Outline(kWhite, 0.04f);
    });
    return s;
}

SpritePtr WindowGaugeFill() {  // 1.0 x 0.24, centre
    static const SpritePtr s = Make({1.0f, 0.24f}, kCentre, [](Sprite& s) {
        // Same canvas and centre as WindowGaugeBack, so the two overlay without an offset; 0.9 x
        // 0.15 inside 0.96 x 0.2 leaves a border of 0.03 at the ends and 0.025 above and below.
        s.RoundRect({0, 0}, {0.9f, 0.15f}, 0.075f, kOrange);
        s.RoundRect({0, 0.03f}, {0.8f, 0.045f}, 0.022f, Alpha(kYellow, 0.8f));
    });
    return s;
}

}  // namespace inkfuse::art
