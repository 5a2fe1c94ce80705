// Stage gimmicks: bounce pads, spring, block, fire, windmill, swing bar and cannon.
#include <cmath>

#include "content/ArtKit.h"

namespace inkfuse::art {

using namespace kit;

namespace {

const Color kHalfBlue = Color::Hex(0x3a86ff);
const Color kFullGreen = Color::Hex(0x5fd31f);
const Color kFeltBrown = Color::Hex(0x8b5a3c);

// The sizes are half extents: the sign is 2w wide and 2h high, centred on the given point with its
// tip upward.
void Chevron(Sprite& s, Vec2 at, float w, float h) {
    s.Polyline({at + Vec2(-w, -h), at + Vec2(0, h), at + Vec2(w, -h)}, 0.05f, kWhite, false, engine::LineCap::Round)
        .Outline(kInk, 0.02f);
}

// A bar of `length` x 0.3 in one of the bounce looks; `marks` are the x positions of its signs.
void Pad(Sprite& s, float length, int kind, std::initializer_list<float> marks) {
    // The body is thinner than 0.3 by one line width, which leaves room for its outline within the
    // sprite.
    const float w = kLine, h = 0.3f - w;
    const Color c = kind == 0 ? kHalfBlue : kind == 1 ? kFullGreen : kFeltBrown;
    s.RoundRect({0, 0}, {length - w, h}, h * 0.5f, c).Outline(kInk, w);
    if (kind == 2) {
        // Felt: a stitched seam and some specks of mud.
        for (float x = -length * 0.5f + 0.2f; x < length * 0.5f - 0.2f; x += 0.14f)
            s.Line({x, -0.01f}, {x + 0.07f, -0.01f}, 0.025f, Color::Hex(0xc89b72));
        // A fixed start and a fractional remainder scatter the specks the same way each time. The
        // first step gives 0.37 * 7.31 + 0.19 = 2.8947, so k becomes 0.8947; the speck sits 0.047
        // above the middle with a radius of 0.029.
        float k = 0.37f;
        for (float x = -length * 0.5f + 0.22f; x < length * 0.5f - 0.2f; x += 0.23f) {
            k = std::fmod(k * 7.31f + 0.19f, 1.0f);
            s.Circle({x + 0.05f * k, (k - 0.5f) * 0.12f}, 0.018f + 0.012f * k, Shade(c, 0.7f));
        }
    } else {
        s.RoundRect({0, h * 0.24f}, {length - 0.3f, h * 0.2f}, h * 0.1f, Alpha(kWhite, 0.3f));
        // Half bounce shows one chevron per mark, full bounce two flatter ones stacked. Felt pads
        // skip this branch, so their marks have no effect.
        for (float m : marks) {
            if (kind == 0) {
                Chevron(s, {m, -0.005f}, 0.12f, 0.055f);
            } else {
                Chevron(s, {m, -0.045f}, 0.12f, 0.035f);
                Chevron(s, {m, 0.04f}, 0.12f, 0.035f);
            }
        }
    }
    // A stud 0.15 in from each end: at 0.85 either side on a 2.0 pad, and at 1.05 on a 2.4 one.
    for (int side = -1; side <= 1; side += 2)
        s.Circle({side * (length * 0.5f - 0.15f), 0}, 0.035f, Shade(c, 0.65f)).Outline(kInk, 0.015f);
}

// A teardrop flame from a base to a tip.
Points Flame(Vec2 base, float halfWidth, Vec2 tip) {
    // The outline is one closed loop: down the right side, round the bottom, up the left. The
    // order matters, since a polygon joins its points in sequence.
    Points p;
    constexpr int kSteps = 10;
    const Vec2 up = tip - base;
    // A unit vector to the right of the flame's axis, so leaning flames keep their shape. Tip and
    // base must differ, because a zero vector cannot be normalized.
    const Vec2 side = glm::normalize(Vec2(up.y, -up.x));
    for (int i = kSteps; i >= 0; --i) {  // right side, tip to base
        const float t = static_cast<float>(i) / kSteps;
        // The sine falls from 1 at the base to nearly 0 at the tip, and the power keeps the middle
        // fuller: a half width of 0.3 is still about 0.23 halfway up. The constant is slightly
        // below pi, so the sine stays positive at the tip; a negative value under a fractional
        // power would give NaN.
        const float hw = halfWidth * std::pow(std::sin(3.14159f * (0.5f + 0.5f * t)), 0.75f);
        p.push_back(base + up * t + side * hw);
    }
    // A flattened half circle closes the bottom. Its first and last points are dropped because the
    // two sides supply their own points there.
    const Points bottom = ArcPoints(base, {halfWidth, halfWidth * 0.6f}, 0, -180, 10);
    p.insert(p.end(), bottom.begin() + 1, bottom.end() - 1);
    // Starts at the base and stops one step short of the tip, which the right side has already
    // added.
    for (int i = 0; i < kSteps; ++i) {  // left side, base to tip
        const float t = static_cast<float>(i) / kSteps;
        const float hw = halfWidth * std::pow(std::sin(3.14159f * (0.5f + 0.5f * t)), 0.75f);
        p.push_back(base + up * t - side * hw);
    }
    return p;
}

}  // namespace

SpritePtr BounceHalf() {  // 2.0 x 0.3, centre
    // Drawn on the first call and kept, so later calls return the same sprite; the other sprites
    // here work alike.
    static const SpritePtr s = Make({2.0f, 0.3f}, kCentre, [](Sprite& s) { Pad(s, 2.0f, 0, {0.0f}); });
    return s;
}

SpritePtr BounceOne() {  // 2.0 x 0.3, centre
    static const SpritePtr s = Make({2.0f, 0.3f}, kCentre, [](Sprite& s) { Pad(s, 2.0f, 1, {0.0f}); });
    return s;
}

SpritePtr NoBounce() {  // 2.0 x 0.3, centre
    static const SpritePtr s = Make({2.0f, 0.3f}, kCentre, [](Sprite& s) { Pad(s, 2.0f, 2, {}); });
    return s;
}

SpritePtr Spring() {  // 1.0 x 0.8, centre; top plate surface at y = 0.38
    static const SpritePtr s = Make({1.0f, 0.8f}, kCentre, [](Sprite& s) {
        s.RoundRect({0, -0.33f}, {0.8f, 0.1f}, 0.04f, kIron).Outline(kInk, kLine);
        Points coil;
        constexpr int kTurns = 7;
        // Seven segments need eight points. The ends sit on the centre line and the rest swing
        // 0.27 to alternate sides; point 1 is at x = 0.27, y = -0.29 + 0.55 / 7, about -0.211.
        for (int i = 0; i <= kTurns; ++i) {
            const float t = static_cast<float>(i) / kTurns;
            coil.push_back({i == 0 || i == kTurns ? 0.0f : (i % 2 ? 0.27f : -0.27f), -0.29f + 0.55f * t});
        }
        s.Polyline(coil, 0.065f, Color::Hex(0xc3cbd6), false, engine::LineCap::Round).Outline(kInk, kThinLine);
        // Comes after the coil to hide its upper end, which stops at 0.26. The centre of 0.32 plus
        // half of 0.12 puts the surface at 0.38.
        s.RoundRect({0, 0.32f}, {0.9f, 0.12f}, 0.05f, kRed).Outline(kInk, kLine);
        s.RoundRect({0, 0.345f}, {0.8f, 0.03f}, 0.015f, Alpha(kWhite, 0.45f));
    });
    return s;
}

SpritePtr Block() {  // 1.0 x 1.0, centre
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        // Here e is half the face inside the outline, so the stone rows divide only the visible
        // part.
        const float w = kLine, e = 0.5f - w;
        const Color stone = Color::Hex(0xa3adbb), mortar = Color::Hex(0x6d7788);
        s.Rect({0, 0}, {1 - w, 1 - w}, stone).Outline(kInk, w);
        for (int row = 0; row < 4; ++row) {
            const float y0 = -e + row * (2 * e / 4), y1 = y0 + 2 * e / 4;
            // Row 0 has no line below it because the block's outline already closes that edge.
            if (row > 0) s.Line({-e, y0}, {e, y0}, 0.03f, mortar);
            // Even rows have one joint in the middle and odd rows two, at -0.2 and 0.2, so joints
            // do not line up from row to row. The loop below stops after one entry in even rows.
            const float joints[2] = {row % 2 ? -0.2f : 0.0f, 0.2f};
            for (int j = 0; j < (row % 2 ? 2 : 1); ++j)
                s.Line({joints[j], y0 + 0.015f}, {joints[j], y1 - 0.015f}, 0.03f, mortar);
            // Each stone lit from the top left.
            s.Line({-e + 0.02f, y1 - 0.035f}, {e - 0.02f, y1 - 0.035f}, 0.02f, Alpha(kWhite, 0.3f));
        }
        s.Circle({0.27f, -0.3f}, 0.025f, mortar);
        s.Circle({-0.3f, 0.08f}, 0.02f, mortar);
        s.Circle({0.12f, 0.32f}, 0.018f, mortar);
    });
    return s;
}

SpritePtr Fire() {  // 1.0 x 1.2, centre; brazier in the lower half
    static const SpritePtr s = Make({1.0f, 1.2f}, kCentre, [](Sprite& s) {
        // Merging the three tongues gives them a single dark edge. Their rounded bottoms reach
        // down to about -0.3, which the brazier drawn afterwards hides, so it has to stay in
        // front.
        Union(s,
              {Part::Poly(Flame({0, -0.12f}, 0.3f, {0.02f, 0.55f})), Part::Poly(Flame({-0.2f, -0.12f}, 0.14f, {-0.3f, 0.2f})),
               Part::Poly(Flame({0.2f, -0.12f}, 0.15f, {0.3f, 0.28f}))},
              Color::Hex(0xf3722c), Color::Hex(0x9d0208), 0.035f);
        // The two inner flames are smaller, paler and without outlines, laid over the first to
        // suggest a hotter core.
        s.Polygon(Flame({0, -0.1f}, 0.21f, {0.0f, 0.36f}), Color::Hex(0xf8961e));
        s.Polygon(Flame({0, -0.1f}, 0.12f, {-0.01f, 0.16f}), kYellow);
        // The brazier: legs, bowl and rim.
        for (int side = -1; side <= 1; side += 2)
            s.Line({side * 0.16f, -0.4f}, {side * 0.28f, -0.56f}, 0.06f, kIron, engine::LineCap::Round)
                .Outline(kInk, kThinLine);
        s.Polygon({{-0.4f, -0.16f}, {0.4f, -0.16f}, {0.24f, -0.44f}, {-0.24f, -0.44f}}, kIron).Outline(kInk, kLine);
        for (float x : {-0.15f, 0.0f, 0.15f}) s.Circle({x, -0.29f}, 0.025f, Color::Hex(0x8f99a8));
        s.RoundRect({0, -0.16f}, {0.9f, 0.08f}, 0.04f, Color::Hex(0x5a6273)).Outline(kInk, kLine);
    });
    return s;
}

SpritePtr WindmillBlades() {  // 2.0 x 2.0, centre (the hub)
    static const SpritePtr s = Make({2.0f, 2.0f}, kCentre, [](Sprite& s) {
        const Color sails[2] = {kWhite, kRed};
        for (int k = 0; k < 4; ++k) {
            // Arms stand at 45, 135, 225 and 315 degrees, giving an X at rest.
            const float a = 45.0f + 90.0f * static_cast<float>(k);
            s.Line(Rot({0.1f, 0}, a), Rot({0.93f, 0}, a), 0.07f, kWood).Outline(kInk, kThinLine);
            // Shaped along the x axis and then turned with its arm, each sail lies on the same
            // side of its arm. The farthest corner, 0.9 by 0.24, is 0.93 from the hub, so the
            // blades stay inside the sprite when it is turned about its centre.
            const Points sail = Rotated({{0.3f, 0.02f}, {0.9f, 0.02f}, {0.9f, 0.24f}, {0.3f, 0.17f}}, a);
            // Colours alternate, so opposite sails match.
            s.Polygon(sail, sails[k % 2]).Outline(kInk, kLine);
            // The rib's end follows the sail's sloping edge: at x = 0.5 it reaches 0.2, where the
            // edge is at 0.193, so it ends under the outline's width.
            for (float x : {0.5f, 0.7f}) s.Line(Rot({x, 0.03f}, a), Rot({x, x * 0.12f + 0.14f}, a), 0.02f, Alpha(kInk, 0.5f));
        }
        s.Circle({0, 0}, 0.16f, kIron).Outline(kInk, kLine);
        s.Circle({0, 0}, 0.06f, kSteel).Outline(kInk, 0.02f);
    });
    return s;
}

SpritePtr WindmillPost() {  // 0.3 x 2.0, centre
    static const SpritePtr s = Make({0.3f, 2.0f}, kCentre, [](Sprite& s) {
        s.Polygon({{-0.125f, -0.975f}, {0.125f, -0.975f}, {0.08f, 0.975f}, {-0.08f, 0.975f}}, kWood).Outline(kInk, kLine);
        s.Line({-0.02f, -0.9f}, {-0.01f, 0.9f}, 0.02f, Shade(kWood, 0.75f));
        for (float y : {-0.55f, 0.0f, 0.55f}) {
            // Half the post's width at this height, so the bands follow the taper: 0.125 at the
            // foot, 0.1025 in the middle and 0.08 at the top. The formula must change along with
            // the corners above.
            const float hw = 0.1025f - 0.0225f * y / 0.975f;
            s.Rect({0, y}, {hw * 2, 0.07f}, kIron).Outline(kInk, 0.02f);
        }
    });
    return s;
}

SpritePtr SwingBar(int bounceKind) {  // 2.4 x 0.3, centre; 0 half bounce, 1 full, 2 no bounce
    static const auto build = [](int kind) {
        return Make({2.4f, 0.3f}, kCentre, [kind](Sprite& s) {
            // Marks sit either side of the middle to leave it free for the pivot hole.
            Pad(s, 2.4f, kind, {-0.6f, 0.6f});
            s.Circle({0, 0}, 0.075f, Color::Hex(0x151827)).Outline(kInk, kThinLine);
        });
    };
    // All three looks are built together on the first call, whichever one is asked for.
    static const SpritePtr cache[3] = {build(0), build(1), build(2)};
    // Out-of-range kinds go to the nearest valid one: -1 gives half bounce and 7 gives no bounce.
    return cache[bounceKind < 0 ? 0 : bounceKind > 2 ? 2 : bounceKind];
}

SpritePtr SwingPivot() {  // 0.4 x 0.4, centre
    static const SpritePtr s = Make({0.4f, 0.4f}, kCentre, [](Sprite& s) {
        s.Circle({0, 0}, 0.17f, kSteel).Outline(kInk, kLine);
        s.Polygon(StarPoints({0, 0}, 3, 0.085f, 0.085f * 0.866f, 90), kIron).Outline(kInk, 0.018f);
        s.Circle({-0.06f, 0.07f}, 0.03f, Alpha(kWhite, 0.5f));
    });
    return s;
}

SpritePtr CannonBarrel() {  // 1.4 x 0.6, pivot at the axle 0.3 from the left end; to +x
    // The pivot is a fraction of the width, so x runs from -0.3 to 1.1 with the axle at the
    // origin. Turning the sprite therefore swings the barrel about its axle.
    static const SpritePtr s = Make({1.4f, 0.6f}, {0.3f / 1.4f, 0.5f}, [](Sprite& s) {
        const Color iron = Color::Hex(0x3d4451), band = Color::Hex(0x2a2f3a);
        s.Circle({-0.23f, 0}, 0.05f, iron).Outline(kInk, kThinLine);  // cascabel
        const Points taper = {{-0.05f, -0.24f}, {0.98f, -0.16f}, {0.98f, 0.16f}, {-0.05f, 0.24f}};
        // The rounded breech and the tapering tube merge into one outline, with no line where they
        // meet.
        Union(s, {Part::Round({-0.02f, 0}, {0.36f, 0.48f}, 0.18f), Part::Poly(taper)}, iron, kInk, kLine);
        for (float x : {0.32f, 0.66f}) {
            // Half the tube's height at x: it loses 0.08 over the 1.03 from breech to muzzle. At
            // 0.32 that leaves 0.211, and the added 0.03 makes the band stand slightly proud of
            // the tube.
            const float hh = 0.24f - 0.08f * (x + 0.05f) / 1.03f;
            s.RoundRect({x, 0}, {0.08f, hh * 2 + 0.03f}, 0.03f, band).Outline(kInk, kThinLine);
        }
        s.RoundRect({1.0f, 0}, {0.13f, 0.4f}, 0.05f, Color::Hex(0x566074)).Outline(kInk, kLine);
        s.Polygon({{0.02f, 0.15f}, {0.95f, 0.1f}, {0.95f, 0.06f}, {0.02f, 0.09f}}, Alpha(kWhite, 0.2f));
        s.Circle({0, 0}, 0.09f, kSteel).Outline(kInk, kThinLine);
        s.Circle({0, 0}, 0.03f, kIron);
    });
    return s;
}

SpritePtr CannonBase() {  // 1.0 x 0.7, centre; the barrel's axle seat at (0, 0.2)
    static const SpritePtr s = Make({1.0f, 0.7f}, kCentre, [](Sprite& s) {
        // A side cheek whose trail runs down to the ground behind the wheel.
        s.Polygon({{-0.46f, -0.33f}, {-0.31f, -0.33f}, {0.38f, -0.1f}, {0.38f, 0.14f}, {0.2f, 0.27f}, {-0.14f, 0.27f},
                   {-0.22f, 0.1f}},
                  kWood)
            .Outline(kInk, kLine);
        s.Line({-0.36f, -0.22f}, {0.3f, 0.0f}, 0.02f, Shade(kWood, 0.75f));
        s.Line({-0.16f, 0.12f}, {0.3f, 0.12f}, 0.02f, Shade(kWood, 0.75f));
        s.Circle({0, 0.2f}, 0.075f, kIron).Outline(kInk, kThinLine);
        s.Circle({0, 0.2f}, 0.025f, kSteel);
        // With a radius of 0.25 the wheel's lowest point is at -0.33, level with the foot of the
        // trail, so both rest on the same ground.
        const Vec2 wc(0.12f, -0.08f);
        s.Circle(wc, 0.25f, Color::Hex(0xc98b55)).Outline(kInk, kLine);
        // Each line crosses the whole wheel, so four of them, 45 degrees apart, make eight spokes.
        for (int k = 0; k < 4; ++k) {
            const float a = 45.0f * static_cast<float>(k);
            s.Line(wc + Rot({-0.2f, 0}, a), wc + Rot({0.2f, 0}, a), 0.04f, Shade(kWood, 0.8f));
        }
        // The rim starts at 0.19 and is drawn over the spokes, which reach 0.2, so their ends are
        // hidden; the hub then covers the crossing.
        s.Ring(wc, 0.19f, 0.25f, kIron).Outline(kInk, kThinLine);
        s.Circle(wc, 0.055f, kIron).Outline(kInk, kThinLine);
    });
    return s;
}

}  // namespace inkfuse::art
