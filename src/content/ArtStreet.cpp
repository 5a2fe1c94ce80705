// The street backdrop and the villain's window.
#include <algorithm>
#include <cmath>

#include "content/ArtKit.h"

namespace inkfuse::art {

using namespace kit;

namespace {

void Cloud(Sprite& s, Vec2 at, float k) {
    const Color edge = Color::Hex(0x9cc7e4);
    Union(s,
          {Part::Round(at + Vec2(0, -0.12f) * k, Vec2(2.2f, 0.5f) * k, 0.25f * k),
           Part::Circle(at + Vec2(-0.6f, 0.08f) * k, 0.38f * k), Part::Circle(at + Vec2(0.05f, 0.28f) * k, 0.55f * k),
           Part::Circle(at + Vec2(0.68f, 0.05f) * k, 0.36f * k)},
          kWhite, edge, 0.06f);
    // A cool underside so the cloud has some body.
    s.RoundRect(at + Vec2(0.05f, -0.2f) * k, Vec2(1.7f, 0.16f) * k, 0.08f * k, Color::Hex(0xe3f1fb));
}

// A closed house window: frame, glass or shutters, and a sill.
enum class Pane { Glass, Curtains, Shutters };

void HouseWindow(Sprite& s, Vec2 c, Vec2 size, Pane pane, const Color& accent) {
    const float w = kThinLine + 0.01f;
    s.Rect(c, size, kWhite).Outline(kInk, w);
    const Vec2 glass = size - Vec2(0.12f, 0.12f);
    if (pane == Pane::Shutters) {
        for (int side = -1; side <= 1; side += 2) {
            const Vec2 sc = c + Vec2(side * glass.x * 0.25f, 0);
            s.Rect(sc, {glass.x * 0.5f - 0.01f, glass.y}, accent).Outline(kInk, kThinLine * 0.8f);
            for (float y = -glass.y * 0.5f + 0.08f; y < glass.y * 0.5f - 0.04f; y += 0.09f)
                s.Line(sc + Vec2(-glass.x * 0.2f, y), sc + Vec2(glass.x * 0.2f, y), 0.025f, Shade(accent, 0.75f));
        }
    } else {
        s.Rect(c, glass, Color::Hex(0xa8d8f0));
        // Sky reflected in the glass.
        const Points box = RectPoints(c, glass);
        const Vec2 h = glass * 0.5f;
        ClippedPolygon(s,
                       std::vector<Vec2>{c + Vec2(-h.x, h.y * 0.1f), c + Vec2(-h.x + h.x * 0.9f, h.y),
                                         c + Vec2(-h.x + h.x * 1.4f, h.y), c + Vec2(-h.x, -h.y * 0.6f)},
                       box, Alpha(kWhite, 0.55f));
        if (pane == Pane::Curtains) {
            s.Polygon({c + Vec2(-h.x, h.y), c + Vec2(-h.x + h.x * 0.75f, h.y), c + Vec2(-h.x + h.x * 0.2f, -h.y),
                       c + Vec2(-h.x, -h.y)},
                      accent);
            s.Polygon({c + Vec2(h.x, h.y), c + Vec2(h.x, -h.y), c + Vec2(h.x - h.x * 0.2f, -h.y),
                       c + Vec2(h.x - h.x * 0.75f, h.y)},
                      accent);
        }
        s.Line(c + Vec2(0, -h.y), c + Vec2(0, h.y), 0.05f, kWhite);
        s.Line(c + Vec2(-h.x, 0.1f * h.y), c + Vec2(h.x, 0.1f * h.y), 0.05f, kWhite);
    }
    s.Rect(c + Vec2(0, -size.y * 0.5f - 0.04f), {size.x + 0.14f, 0.08f}, kCream).Outline(kInk, w);
}

struct House {
    float x0, x1, height;
    Color facade, roof, accent;
    int roofStyle;  // 0 gable, 1 flat with cornice, 2 mansard
    Pane pane;
    bool door;
};

void DrawHouse(Sprite& s, const House& h) {
    const float w = 0.05f, hw = w * 0.5f;
    const float x0 = std::max(h.x0, -4.6f + hw), x1 = std::min(h.x1, 4.6f - hw);
    const float cx = 0.5f * (x0 + x1), width = x1 - x0;
    const float top = h.height;
    const float limitL = -4.6f + hw * 3, limitR = 4.6f - hw * 3;

    if (h.roofStyle == 0) {
        const float over = 0.12f, apex = std::min(top + width * 0.55f, 6.0f - hw * 4);
        s.Rect({cx + width * 0.26f, top + 0.62f}, {0.24f, 0.8f}, kBrick).Outline(kInk, w);  // chimney
        s.Polygon({{std::max(x0 - over, limitL), top - 0.02f}, {std::min(x1 + over, limitR), top - 0.02f}, {cx, apex}},
                  h.roof)
            .Outline(kInk, w);
        s.Circle({cx, top + (apex - top) * 0.38f}, 0.2f, Color::Hex(0xa8d8f0)).Outline(kInk, w);
        s.Line({cx - 0.2f, top + (apex - top) * 0.38f}, {cx + 0.2f, top + (apex - top) * 0.38f}, 0.04f, kWhite);
    } else if (h.roofStyle == 2) {
        const float rise = std::min(0.9f, 6.0f - hw * 2 - top);
        s.Polygon({{std::max(x0 - 0.08f, limitL), top - 0.02f},
                   {std::min(x1 + 0.08f, limitR), top - 0.02f},
                   {x1 - 0.3f, top + rise},
                   {x0 + 0.3f, top + rise}},
                  h.roof)
            .Outline(kInk, w);
        // Dormer windows in the mansard.
        for (int i = -1; i <= 1; i += 2)
            s.RoundRect({cx + i * width * 0.22f, top + rise * 0.45f}, {0.34f, 0.42f}, 0.12f, Color::Hex(0xa8d8f0))
                .Outline(kInk, kThinLine + 0.01f);
    } else {
        s.Rect({cx - width * 0.3f, top + 0.3f}, {0.26f, 0.6f}, kBrick).Outline(kInk, w);  // chimney
    }

    s.Rect({cx, top * 0.5f + hw}, {width, top - hw * 2}, h.facade).Outline(kInk, w);
    // Plinth and a band under the roof.
    s.Rect({cx, 0.2f + hw}, {width - w, 0.4f}, Shade(h.facade, 0.82f));
    s.Line({x0 + hw, 0.4f + hw}, {x1 - hw, 0.4f + hw}, 0.03f, Shade(h.facade, 0.7f));
    if (h.roofStyle == 1) {
        s.Rect({cx, top - 0.08f}, {std::min(width + 0.16f, 2 * std::min(cx - limitL, limitR - cx)), 0.2f}, h.roof)
            .Outline(kInk, w);
    } else {
        s.Rect({cx, top - 0.1f}, {width - w, 0.12f}, Shade(h.facade, 0.88f));
    }

    // Windows: two columns over the floors that fit, with a door on the ground floor.
    const Vec2 win(0.6f, 0.72f);
    const float firstFloor = h.door ? 1.75f : 1.0f;
    for (float y = firstFloor; y + win.y * 0.5f < top - 0.45f; y += 1.15f) {
        for (int i = -1; i <= 1; i += 2) HouseWindow(s, {cx + i * width * 0.24f, y}, win, h.pane, h.accent);
    }
    if (h.door) {
        const Vec2 dc(cx, 0.62f);
        s.RoundRect(dc, {0.62f, 1.1f}, 0.28f, Shade(h.roof, 0.8f)).Outline(kInk, w);
        s.Line(dc + Vec2(0, -0.5f), dc + Vec2(0, 0.45f), 0.03f, Shade(h.roof, 0.55f));
        s.Circle(dc + Vec2(0.18f, -0.05f), 0.04f, kGold);
        s.Rect({cx, 0.07f}, {0.8f, 0.1f}, Color::Hex(0xc9c2b6)).Outline(kInk, kThinLine);
    }
}

}  // namespace

SpritePtr Sky() {  // 9.2 x 16.4, centre
    static const SpritePtr s = Make({9.2f, 16.4f}, kCentre, [](Sprite& s) {
        const Color top = Color::Hex(0x4fb0ea), low = Color::Hex(0xd5f0fb);
        constexpr int kBands = 40;
        const float h = 16.4f / kBands;
        for (int i = 0; i < kBands; ++i) {
            const float t = static_cast<float>(i) / (kBands - 1);
            const float y = 8.2f - h * (static_cast<float>(i) + 0.5f);
            const float bandH = i == 0 || i == kBands - 1 ? h : h + 0.02f;
            s.Rect({0, y}, {9.2f, bandH}, Mix(top, low, std::pow(t, 0.8f)));
        }
        const Vec2 sun(2.6f, 5.7f);
        SoftEllipse(s, sun, {1.35f, 1.35f}, Alpha(Color::Hex(0xfffbe6), 0.5f), 3);
        s.Polygon(CirclePoints(sun, 0.78f, 64), kYellow).Outline(Color::Hex(0xf4a23a), 0.07f);
        s.Ellipse(sun + Vec2(-0.25f, 0.25f), {0.26f, 0.18f}, Alpha(kWhite, 0.45f));
        Cloud(s, {-2.3f, 6.4f}, 1.0f);
        Cloud(s, {1.5f, 3.2f}, 0.8f);
        Cloud(s, {-2.9f, 1.0f}, 0.65f);
    });
    return s;
}

SpritePtr StreetHouses() {  // 9.2 x 6, bottom centre
    static const SpritePtr s = Make({9.2f, 6.0f}, kBottomCentre, [](Sprite& s) {
        const House houses[] = {
            {-4.6f, -2.3f, 4.3f, Color::Hex(0xf6c76a), Color::Hex(0xd1495b), Color::Hex(0x2a9d8f), 0, Pane::Shutters,
             false},
            {-2.3f, 0.1f, 4.9f, Color::Hex(0x9fd4cf), Color::Hex(0x3d5a80), Color::Hex(0xe76f51), 1, Pane::Curtains,
             true},
            {0.1f, 2.4f, 3.9f, Color::Hex(0xf4978e), Color::Hex(0x3d5a80), Color::Hex(0xf6c76a), 0, Pane::Glass, false},
            {2.4f, 4.6f, 4.5f, Color::Hex(0xc3b1e1), Color::Hex(0x5e548e), Color::Hex(0xd1495b), 2, Pane::Curtains,
             true},
        };
        for (const House& h : houses) DrawHouse(s, h);
    });
    return s;
}

SpritePtr Ground() {  // 10 x 1.2, top centre: y = 0 is the walking surface
    static const SpritePtr s = Make({10.0f, 1.2f}, {0.5f, 1.0f}, [](Sprite& s) {
        const float w = 0.05f, hw = w * 0.5f;
        s.Rect({0, -0.6f}, {10 - w, 1.2f - w}, Color::Hex(0x5b6478)).Outline(kInk, w);
        for (float x = -4.4f; x < 4.8f; x += 1.1f)
            s.RoundRect({x, -0.88f}, {0.6f, 0.08f}, 0.03f, Color::Hex(0xf1efe6));
        s.Rect({0, -0.49f}, {10 - w, 0.12f}, Color::Hex(0xa7abb3)).Outline(kInk, kThinLine);
        s.Rect({0, -(0.43f + hw) * 0.5f}, {10 - w, 0.43f - hw}, Color::Hex(0xe2dbcf)).Outline(kInk, w);
        // Paving joints and a lit top edge.
        for (float x = -4.6f; x < 4.8f; x += 0.8f)
            s.Line({x, -0.4f}, {x + 0.06f, -0.06f}, 0.025f, Color::Hex(0xbdb3a4));
        s.Rect({0, -0.06f}, {10 - w * 2, 0.04f}, Alpha(kWhite, 0.5f));
    });
    return s;
}

SpritePtr SideWall() {  // 0.4 x 16, centre
    static const SpritePtr s = Make({0.4f, 16.0f}, kCentre, [](Sprite& s) {
        const float w = kLine;
        s.Rect({0, 0}, {0.4f - w, 16 - w}, kBrick).Outline(kInk, w);
        const Color mortar = Color::Hex(0x8f3a2a);
        const float in = 0.2f - w;
        int row = 0;
        for (float y = -8 + w + 0.2f; y < 8 - w; y += 0.2f, ++row) {
            s.Line({-in, y}, {in, y}, 0.02f, mortar);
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
    static const SpritePtr s = Make({0.8f, 1.4f}, {0.0f, 0.5f}, [](Sprite& s) {
        const Color green = Color::Hex(0x2a9d8f), dark = Color::Hex(0x1d7066);
        s.Rect({0.4f, 0}, {0.76f, 1.36f}, green).Outline(kInk, kLine);
        for (int p = -1; p <= 1; p += 2) {
            const Vec2 pc(0.4f, p * 0.33f);
            s.Rect(pc, {0.56f, 0.56f}, Shade(green, 1.1f)).Outline(dark, kThinLine);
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
        ClippedPolygon(s, RectPoints(hc + Vec2(0, 0.02f), {0.7f, 0.17f}), CirclePoints(hc, 0.28f + w * 0.5f, 40), mask);
        for (float ex : {0.11f, 0.255f}) {
            s.Ellipse({ex, 0.78f}, {0.058f, 0.05f}, kWhite);
            s.Circle({ex + 0.02f, 0.775f}, 0.027f, kInk);
        }
        s.Circle({0.3f, 0.67f}, 0.06f, Shade(kSkin, 0.95f)).Outline(kInk, kThinLine);  // nose
        s.Arc({0.14f, 0.64f}, 0.08f, 220, 300, 0.025f, kInk);                          // smirk
        // Knit cap with a rolled brim.
        s.Polygon(ArcPoints(hc + Vec2(0, 0.12f), {0.28f, 0.2f}, 0, 180, 20), cap).Outline(kInk, w);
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
        s.RoundRect({0, 0}, {0.9f, 0.15f}, 0.075f, kOrange);
        s.RoundRect({0, 0.03f}, {0.8f, 0.045f}, 0.022f, Alpha(kYellow, 0.8f));
    });
    return s;
}

}  // namespace inkfuse::art
