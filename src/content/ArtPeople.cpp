// Townspeople watching from the street and the samba dancers of the celebration.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/ArtKit.h"

namespace inkfuse::art {

using namespace kit;

namespace {

// Spans two drawing passes: Long, Ponytail, Curly and Bun have a part behind the head in HairBack,
// and HairFront has a case for each of the values. A new style needs a case there, or the figure
// shows a bare skull.
enum class Hair { Short, Long, Bun, Curly, Cap, Ponytail, Spiky, Bald };
// Trousers colour the legs themselves. Skirt and Shorts leave them in skin colour and add a
// separate shape on top.
enum class Legs { Trousers, Skirt, Shorts };
// An enum rather than flags, so a figure wears at most one of these.
enum class Extra { None, Glasses, Scarf, BowTie, Beard };

// One row of the table below: colours as 0xRRGGBB, turned into Color when drawing. The extra
// colour serves the glasses, scarf, bow tie and beard, and also the cap of Hair::Cap, so a cap
// combined with an extra would share its colour. Rows with neither can leave it out.
struct Look {
    unsigned skin, hair, top, bottom, shoes;
    Hair hairStyle;
    Legs legs;
    Extra extra;
    unsigned extraColour = 0x000000;
};

// The same figure in fourteen palettes and a handful of hair and clothes styles.
const Look kLooks[14] = {
    {0xf6c7a1, 0x5b3a29, 0xe63946, 0x264653, 0x3d2c2e, Hair::Short, Legs::Trousers, Extra::None},
    {0xe0a77c, 0x2b2118, 0xffb703, 0x3a86ff, 0xffffff, Hair::Ponytail, Legs::Skirt, Extra::None},
    {0x8d5a3b, 0x1b1b1b, 0x2a9d8f, 0xe9c46a, 0x5c4033, Hair::Curly, Legs::Shorts, Extra::None},
    {0xf9d5b5, 0xe8b04a, 0x9b5de5, 0x2b2d42, 0x2b2d42, Hair::Long, Legs::Trousers, Extra::Glasses, 0x2b2d42},
    {0xc68642, 0x3b2a20, 0xf15bb5, 0xffffff, 0xf15bb5, Hair::Bun, Legs::Skirt, Extra::None},
    {0xf6c7a1, 0xb0b5bd, 0x6c757d, 0x3d405b, 0x2b2118, Hair::Bald, Legs::Trousers, Extra::Beard, 0xd9dde4},
    {0x6b4226, 0x111111, 0xfb8500, 0x023047, 0xffffff, Hair::Cap, Legs::Shorts, Extra::None, 0xe63946},
    {0xf1c27d, 0xa0522d, 0x52b788, 0x6d4c41, 0x3e2723, Hair::Spiky, Legs::Trousers, Extra::Scarf, 0xffd23f},
    {0xffdbac, 0xd62828, 0x00b4d8, 0xfcbf49, 0x7a4e2d, Hair::Long, Legs::Skirt, Extra::None},
    {0xa86b4a, 0x2d1e14, 0xffffff, 0x1d3557, 0x111111, Hair::Short, Legs::Trousers, Extra::BowTie, 0xe63946},
    {0xe8b896, 0x6a4c93, 0xff595e, 0x8ac926, 0xffffff, Hair::Bun, Legs::Shorts, Extra::Glasses, 0xc1121f},
    {0xf6c7a1, 0x3c2f2f, 0x1982c4, 0xadb5bd, 0x1b263b, Hair::Cap, Legs::Trousers, Extra::None, 0x2a9d8f},
    {0x7d4b2a, 0x2b1d14, 0xffca3a, 0x6a4c93, 0xff595e, Hair::Ponytail, Legs::Skirt, Extra::Scarf, 0x1982c4},
    {0xfbe0c4, 0xf4a261, 0x8338ec, 0x3a5a40, 0x432818, Hair::Curly, Legs::Trousers, Extra::Beard, 0xc8703a},
};

// The hair, the face and the ears are placed relative to this point, so moving it moves the whole
// head. The room above is tight: the bun reaches 1.1 + 0.2 + 0.075 plus half its outline, about
// 1.39 of the 1.4 sprite height.
constexpr Vec2 kHead{0, 1.1f};
constexpr float kHeadR = 0.2f;

// Hair that belongs behind the skull. It has to run before the head circle is painted, since that
// circle hides the inner part of these shapes. Styles without a back part fall through to the
// default and draw nothing.
void HairBack(Sprite& s, const Look& l) {
    const Color hair = Color::Hex(l.hair);
    switch (l.hairStyle) {
        case Hair::Long:
            s.RoundRect(kHead + Vec2(0, -0.1f), {0.48f, 0.42f}, 0.16f, hair).Outline(kInk, kThinLine);
            break;
        case Hair::Ponytail:
            s.Polygon({kHead + Vec2(-0.14f, 0.08f), kHead + Vec2(-0.31f, -0.02f), kHead + Vec2(-0.28f, -0.2f),
                       kHead + Vec2(-0.15f, -0.06f)},
                      hair)
                .Outline(kInk, kThinLine);
            break;
        case Hair::Curly:
            // Nine curls run from -110 to 110 degrees about the crown, 27.5 apart, so the fifth
            // sits exactly on top. Neighbours are about 0.09 apart with a radius of 0.08, so they
            // overlap into one mass.
            for (int i = 0; i < 9; ++i)
                s.Circle(kHead + Rot({0, kHeadR - 0.005f}, -110.0f + 27.5f * i), 0.08f, hair).Outline(kInk, kThinLine);
            break;
        case Hair::Bun:
            s.Circle(kHead + Vec2(0, 0.2f), 0.075f, hair).Outline(kInk, kThinLine);
            break;
        default:
            break;
    }
}

// Hair lying over the skull, to be drawn after the head circle and before Face, so that eyes and
// glasses end up on top.
void HairFront(Sprite& s, const Look& l) {
    const Color hair = Color::Hex(l.hair);
    const Points cap = ArcPoints(kHead, {kHeadR + 0.012f, kHeadR + 0.012f}, -5, 185, 24);
    switch (l.hairStyle) {
        case Hair::Short:
        case Hair::Long:
        case Hair::Ponytail:
        case Hair::Bun: {
            // A crown of hair with a side parting.
            Points p = ArcPoints(kHead, {kHeadR + 0.015f, kHeadR + 0.015f}, -10, 190, 24);
            // The arc ended at the left temple; these four points walk the hairline back to the
            // right, with the parting high on the left. Their order matters: going right to left
            // would make the outline cross itself.
            p.push_back(kHead + Vec2(-0.2f, 0.0f));
            p.push_back(kHead + Vec2(-0.08f, 0.1f));
            p.push_back(kHead + Vec2(0.12f, 0.08f));
            p.push_back(kHead + Vec2(0.21f, -0.02f));
            s.Polygon(p, hair).Outline(kInk, kThinLine);
            break;
        }
        case Hair::Curly:
            // These curls carry no outline and melt together. They reach 0.265 from the head's
            // centre while the back row reaches 0.275, so the inked edge of the back row still
            // frames them.
            for (int i = 0; i < 5; ++i)
                s.Circle(kHead + Rot({0, kHeadR - 0.01f}, -60.0f + 30.0f * i), 0.075f, hair);
            break;
        case Hair::Spiky: {
            Points p;
            // Nine points 25 degrees apart alternate between 0.205 and 0.26 from the centre. The
            // odd ones, at 15, 65, 115 and 165 degrees, form four spikes, and the even ends keep
            // the temples close to the head.
            for (int i = 0; i <= 8; ++i) {
                const float a = -10.0f + 200.0f * static_cast<float>(i) / 8.0f;
                const float r = i % 2 ? kHeadR + 0.06f : kHeadR + 0.005f;
                p.push_back(kHead + Rot({r, 0}, a));
            }
            // Closes the shape with a level hairline from left to right, continuing from the arc's
            // last point on the left.
            p.push_back(kHead + Vec2(-0.16f, 0.06f));
            p.push_back(kHead + Vec2(0.16f, 0.06f));
            s.Polygon(p, hair).Outline(kInk, kThinLine);
            break;
        }
        case Hair::Cap: {
            const Color c = Color::Hex(l.extraColour);
            s.Polygon(cap, c).Outline(kInk, kThinLine);
            // The peak is pushed to +x and spans x 0.02 to 0.26, past the skull's radius of 0.2,
            // so the cap points to the right.
            s.RoundRect(kHead + Vec2(0.14f, 0.02f), {0.24f, 0.06f}, 0.03f, Shade(c, 0.8f)).Outline(kInk, kThinLine);
            s.Circle(kHead + Vec2(0, kHeadR + 0.01f), 0.025f, Shade(c, 0.8f));
            break;
        }
        case Hair::Bald:
            // Filling an arc joins its ends with a straight chord, which leaves a sliver about
            // 0.024 deep at the left side of the head: the last hair of a bald figure.
            s.Polygon(ArcPoints(kHead, {kHeadR + 0.01f, kHeadR + 0.01f}, 150, 205, 8), hair);
            s.Ellipse(kHead + Vec2(-0.07f, 0.12f), {0.05f, 0.03f}, Alpha(kWhite, 0.5f));
            break;
    }
}

// Features painted over the finished head. The loops take side as -1 and then 1 to mirror a
// feature about the middle.
void Face(Sprite& s, const Look& l) {
    for (int side = -1; side <= 1; side += 2) {
        s.Ellipse(kHead + Vec2(side * 0.075f, 0.01f), {0.022f, 0.03f}, kInk);
        s.Ellipse(kHead + Vec2(side * 0.12f, -0.06f), {0.035f, 0.022f}, Alpha(Color::Hex(0xff7b89), 0.45f));
    }
    if (l.extra == Extra::Beard) {
        const Color c = Color::Hex(l.extraColour);
        // The vertical radius is 0.02 larger than the horizontal one, so the beard hangs a little
        // below the chin. Its straight upper edge lies about 0.06 under the head's centre, where
        // the mouth is placed.
        s.Polygon(ArcPoints(kHead, {kHeadR + 0.01f, kHeadR + 0.03f}, 195, 345, 16), c).Outline(kInk, kThinLine);
        s.Ellipse(kHead + Vec2(0, -0.07f), {0.05f, 0.02f}, Shade(c, 0.7f));
    } else {
        // Angles 215 to 325 are centred on 270, straight down, which makes the curve a smile. A
        // beard brings its own mouth, hence the else.
        s.Arc(kHead + Vec2(0, -0.03f), 0.065f, 215, 325, 0.022f, kInk);
    }
    if (l.extra == Extra::Glasses) {
        const Color c = Color::Hex(l.extraColour);
        for (int side = -1; side <= 1; side += 2)
            s.Ring(kHead + Vec2(side * 0.075f, 0.01f), 0.045f, 0.065f, c);
        // The rims end 0.01 from the middle on both sides, so a bridge from -0.015 to 0.015
        // overlaps the two and leaves no gap.
        s.Line(kHead + Vec2(-0.015f, 0.02f), kHead + Vec2(0.015f, 0.02f), 0.02f, c);
    }
}

// Builds a figure from back to front, standing on y = 0 at the bottom centre. The lambda can hold
// the look by reference because Make runs it before returning. The order of the parts does the
// layering, so a new part has to be inserted at its depth.
SpritePtr MakeCitizen(const Look& l) {
    return Make({0.8f, 1.4f}, kBottomCentre, [&l](Sprite& s) {
        const Color skin = Color::Hex(l.skin), top = Color::Hex(l.top), bottom = Color::Hex(l.bottom);
        const Color shoes = Color::Hex(l.shoes);
        const float w = kThinLine + 0.005f;
        // Arms hang behind the body.
        for (int side = -1; side <= 1; side += 2) {
            s.RoundRect({side * 0.245f, 0.7f}, {0.11f, 0.36f}, 0.055f, Shade(top, 0.9f)).Outline(kInk, w);
            s.Circle({side * 0.25f, 0.5f}, 0.055f, skin).Outline(kInk, w);
        }
        for (int side = -1; side <= 1; side += 2) {
            const float x = side * 0.09f;
            // Bare legs are also thinner, 0.1 against 0.14, so that trousers look like cloth
            // around them.
            const Color leg = l.legs == Legs::Trousers ? bottom : skin;
            s.RoundRect({x, 0.27f}, {l.legs == Legs::Trousers ? 0.14f : 0.1f, 0.46f}, 0.05f, leg).Outline(kInk, w);
            s.Ellipse({x + side * 0.02f, 0.06f}, {0.085f, 0.04f}, shoes).Outline(kInk, w);
        }
        // Shorts go under the torso, which then covers their waist from y 0.47 up. The skirt is
        // drawn after the torso instead and laps over its lower edge.
        if (l.legs == Legs::Shorts)
            s.RoundRect({0, 0.43f}, {0.34f, 0.2f}, 0.05f, bottom).Outline(kInk, w);
        s.RoundRect({0, 0.7f}, {0.4f, 0.46f}, 0.14f, top).Outline(kInk, w);
        if (l.legs == Legs::Skirt)
            s.Polygon({{-0.16f, 0.56f}, {0.16f, 0.56f}, {0.26f, 0.3f}, {-0.26f, 0.3f}}, bottom).Outline(kInk, w);
        s.Rect({0, 0.92f}, {0.3f, 0.03f}, Shade(top, 0.85f));
        s.Rect({0, 0.95f}, {0.1f, 0.08f}, Shade(skin, 0.85f));
        if (l.extra == Extra::Scarf)
            s.RoundRect({0, 0.93f}, {0.3f, 0.09f}, 0.04f, Color::Hex(l.extraColour)).Outline(kInk, w);
        if (l.extra == Extra::BowTie) {
            const Color c = Color::Hex(l.extraColour);
            s.Polygon({{0, 0.9f}, {-0.08f, 0.94f}, {-0.08f, 0.86f}}, c).Outline(kInk, 0.015f);
            s.Polygon({{0, 0.9f}, {0.08f, 0.86f}, {0.08f, 0.94f}}, c).Outline(kInk, 0.015f);
        }
        HairBack(s, l);
        // The ears are centred on the skull's edge, x = 0.2 on either side, and come before the
        // skull so that their inner halves disappear behind it.
        s.Circle(kHead + Vec2(-0.2f, -0.01f), 0.04f, skin).Outline(kInk, w);
        s.Circle(kHead + Vec2(0.2f, -0.01f), 0.04f, skin).Outline(kInk, w);
        s.Circle(kHead, kHeadR, skin).Outline(kInk, w);
        HairFront(s, l);
        Face(s, l);
    });
}

// Colours as 0xRRGGBB. The three feather colours repeat along the fan, so their order sets the
// pattern.
struct Costume {
    unsigned main, accent, feathers[3];
};

const Costume kCostumes[3] = {
    {0xff3d7f, 0xffd23f, {0xff3d7f, 0xffd23f, 0xff8fb8}},
    {0x06d6a0, 0xffd23f, {0x06d6a0, 0x118ab2, 0xffd23f}},
    {0x8338ec, 0xfb8500, {0x8338ec, 0xfb8500, 0xff006e}},
};

// Same back-to-front method as MakeCitizen, but with its own head position and measures, so
// changes to kHead don't reach the dancers.
SpritePtr MakeDancer(const Costume& c, const Color& skin) {
    return Make({0.9f, 1.6f}, kBottomCentre, [&c, skin](Sprite& s) {
        const float w = kThinLine + 0.005f;
        const Color main = Color::Hex(c.main), accent = Color::Hex(c.accent);
        const Vec2 head(0, 1.14f);
        // A fan of feathers behind the head.
        for (int i = 0; i < 9; ++i) {
            // Nine feathers stand at 18 to 162 degrees, the fifth upright at 90. Each is an
            // ellipse turned about its own centre so that its long axis points away from the head.
            // The tip lies 0.24 + 0.2 = 0.44 out, at y 1.58 for the upright one, leaving little
            // room below the sprite's 1.6.
            const float a = 18.0f + 18.0f * static_cast<float>(i);
            const Vec2 at = head + Rot({0.24f, 0}, a);
            s.Polygon(Rotated(ArcPoints(at, {0.2f, 0.065f}, 0, 360, 20), a, at), Color::Hex(c.feathers[i % 3]))
                .Outline(kInk, w);
        }
        // Arms up, legs and heels.
        for (int side = -1; side <= 1; side += 2) {
            s.Polyline({{side * 0.13f, 0.86f}, {side * 0.27f, 0.95f}, {side * 0.35f, 1.15f}}, 0.08f, skin, false,
                       engine::LineCap::Round)
                .Outline(kInk, w);
            s.Circle({side * 0.355f, 1.17f}, 0.05f, skin).Outline(kInk, w);
            s.RoundRect({side * 0.08f, 0.28f}, {0.1f, 0.5f}, 0.05f, skin).Outline(kInk, w);
            s.Polygon({{side * 0.03f, 0.02f}, {side * 0.15f, 0.02f}, {side * 0.13f, 0.07f}, {side * 0.03f, 0.06f}}, accent)
                .Outline(kInk, w);
        }
        s.RoundRect({0, 0.72f}, {0.28f, 0.36f}, 0.12f, skin).Outline(kInk, w);
        // Sequinned top and a ruffled skirt.
        for (int side = -1; side <= 1; side += 2)
            s.Circle({side * 0.06f, 0.8f}, 0.065f, main).Outline(kInk, w);
        for (int i = 0; i < 7; ++i) {
            // Panels are 0.12 wide at the waist but only 0.09 apart, so each laps 0.03 over the
            // one before. With seven panels the colours alternate and both ends get the main
            // colour.
            const float x = -0.27f + 0.09f * static_cast<float>(i);
            s.Polygon({{x - 0.06f, 0.6f}, {x + 0.06f, 0.6f}, {x + 0.035f, 0.4f}, {x, 0.37f}, {x - 0.035f, 0.4f}},
                      i % 2 ? accent : main)
                .Outline(kInk, w);
        }
        // Painted after the ruffles and the top, this belt hides the seam between them at the
        // waist.
        s.RoundRect({0, 0.6f}, {0.36f, 0.08f}, 0.04f, accent).Outline(kInk, w);
        for (float x : {-0.12f, 0.0f, 0.12f}) s.Circle({x, 0.6f}, 0.018f, kWhite);
        // Head with a jewelled band.
        s.Rect({0, 0.95f}, {0.08f, 0.07f}, Shade(skin, 0.85f));
        s.Circle(head, 0.17f, skin).Outline(kInk, w);
        s.Polygon(ArcPoints(head + Vec2(0, 0.07f), {0.185f, 0.13f}, -12, 192, 20), Color::Hex(0x2b1d14)).Outline(kInk, w);
        s.RoundRect(head + Vec2(0, 0.13f), {0.3f, 0.06f}, 0.03f, accent).Outline(kInk, w);
        s.Circle(head + Vec2(0, 0.14f), 0.035f, main).Outline(kInk, 0.015f);
        for (int side = -1; side <= 1; side += 2) {
            s.Ellipse(head + Vec2(side * 0.06f, -0.025f), {0.02f, 0.027f}, kInk);
            s.Ellipse(head + Vec2(side * 0.1f, -0.07f), {0.03f, 0.02f}, Alpha(Color::Hex(0xff7b89), 0.5f));
        }
        // An inner radius of 0 turns the ring into a filled slice. From 200 to 340 degrees it
        // opens downwards and reads as a laughing mouth.
        s.Ring(head + Vec2(0, -0.07f), 0.0f, 0.045f, Color::Hex(0xc1121f), 200, 340);
    });
}

}  // namespace

// The first call builds the whole set of 14, later ones just index it. The clamp comes before the
// step to a zero-based index: 0 gives 1 and entry 0, 20 gives 14 and entry 13. Adding a look means
// changing the table size, the array size and the clamp together.
SpritePtr Citizen(int skin) {  // 0.8 x 1.4, bottom centre; skins 1..14 (others clamp)
    static const auto cache = [] {
        std::array<SpritePtr, 14> a;
        for (size_t i = 0; i < a.size(); ++i) a[i] = MakeCitizen(kLooks[i]);
        return a;
    }();
    return cache[static_cast<size_t>(std::clamp(skin, 1, 14) - 1)];
}

// Works like Citizen, with three figures. Costume and skin tone are paired by index, so the two
// tables must keep the same length and order.
SpritePtr Dancer(int skin) {  // 0.9 x 1.6, bottom centre; skins 1..3 (others clamp)
    static const auto cache = [] {
        const Color skins[3] = {Color::Hex(0xc68642), Color::Hex(0xf1c27d), Color::Hex(0x8d5a3b)};
        std::array<SpritePtr, 3> a;
        for (size_t i = 0; i < a.size(); ++i) a[i] = MakeDancer(kCostumes[i], skins[i]);
        return a;
    }();
    return cache[static_cast<size_t>(std::clamp(skin, 1, 3) - 1)];
}

}  // namespace inkfuse::art
