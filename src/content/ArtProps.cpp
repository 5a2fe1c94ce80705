// Throwables, effects and the goal bin.
#include <cmath>

#include "content/ArtKit.h"

namespace inkfuse::art {

using namespace kit;

namespace {

constexpr float kPi = 3.14159265f;

// A lit fuse leaving the ball at `angleDeg` from +y (clockwise), ending in a spark.
void Fuse(Sprite& s, float ballR, float angleDeg, float capSize, float length, float width) {
    // The cap covers ballR - 0.05 to ballR + 0.55 cap sizes along the fuse direction, so its foot
    // dips slightly into the ball. The angle is negated because Rot turns counterclockwise while
    // this function counts clockwise.
    const Points cap = Rotated(RectPoints({0, ballR + capSize * 0.25f}, {capSize, capSize * 0.6f}), -angleDeg);
    s.Polygon(cap, kSteel).Outline(kInk, width);
    // The cord starts half a cap size above the ball, just under the cap's upper edge, so no gap
    // shows between them.
    const Vec2 a = Rot({0, ballR + capSize * 0.5f}, -angleDeg);
    // The side vector is the direction turned a quarter clockwise. The middle point steps against
    // it and the end point along it, which gives the cord its bend.
    const Vec2 dir = Rot({0, 1}, -angleDeg), side(dir.y, -dir.x);
    const Vec2 m = a + dir * (length * 0.5f) - side * (length * 0.15f);
    const Vec2 b = a + dir * length + side * (length * 0.2f);
    s.Polyline({a, m, b}, capSize * 0.32f, Color::Hex(0xe9c46a), false, engine::LineCap::Round)
        .Outline(kInk, width * 0.6f);
    // The spark scales with the cap, not with the cord's length. Its layers shrink from orange to
    // yellow to white, and the yellow star is turned to 55 degrees to mix its tips among the
    // orange ones.
    const float sr = capSize * 0.5f;
    s.Polygon(StarPoints(b, 8, sr, sr * 0.45f, 10), kOrange);
    s.Polygon(StarPoints(b, 4, sr * 0.75f, sr * 0.25f, 55), kYellow);
    s.Circle(b, sr * 0.28f, kWhite);
}

// Highlights for a ball centred on the origin. The measures are multiples of r, so the same call
// suits the various bombs; it has to follow the ball's fill or the fill would cover it.
void BallShine(Sprite& s, float r) {
    s.Polygon(Rotated(ArcPoints({-r * 0.34f, r * 0.38f}, {r * 0.3f, r * 0.17f}, 0, 360, 24), 35, {-r * 0.34f, r * 0.38f}),
              Alpha(kWhite, 0.5f));
    s.Circle({-r * 0.62f, r * 0.05f}, r * 0.07f, Alpha(kWhite, 0.45f));
    s.Arc({0, 0}, r * 0.8f, 285, 345, r * 0.1f, Alpha(kWhite, 0.16f));
}

// The convex region of a circle between two chords.
void CircleBand(Sprite& s, Vec2 c, float r, Vec2 bandCentre, Vec2 bandSize, const Color& col) {
    // The rectangle is the shape and the circle is the clip, as the clip must be convex. A band
    // wider than the circle therefore gets ends that follow the curve; 48 points keep those ends
    // smooth.
    ClippedPolygon(s, RectPoints(bandCentre, bandSize), CirclePoints(c, r, 48), col);
}

// A thin blade pointing along +x from the screw, opened by `deg`.
Points Blade(float deg, float side) {
    // These points describe the upper blade with the screw at the origin. A side of -1 mirrors
    // them in y and also reverses the turn, so the two blades are mirror images that open by twice
    // the angle.
    Points p = {{-0.05f, -0.035f}, {0.08f, 0.06f}, {0.27f, 0.04f}, {0.35f, 0.0f}, {0.26f, -0.012f}, {0.05f, -0.04f}};
    for (Vec2& v : p) v.y *= side;
    return Rotated(p, deg * side);
}

// A tapered, slightly bent stroke from a to b.
Points Slash(Vec2 a, Vec2 b, float width, float bend) {
    // The two ends must differ, because normalising a zero vector gives no usable direction. The
    // normal lies to the left when looking from a to b, so a positive bend bows the stroke that
    // way.
    const Vec2 d = b - a, n = glm::normalize(Vec2(-d.y, d.x));
    Points left, right;
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        // The sine is 0 at both ends and 1 in the middle. It scales the width as well as the bend,
        // so the stroke starts and ends in a point and is widest where it bows most.
        const float t = static_cast<float>(i) / kSteps, k = std::sin(kPi * t);
        const Vec2 c = a + d * t + n * (bend * k);
        left.push_back(c + n * (0.5f * width * k));
        right.push_back(c - n * (0.5f * width * k));
    }
    // Both edges meet at the tips, so a plain join would repeat those points. The left edge drops
    // its last point and the reversed right edge drops its last, which is the start: 13 + 13 - 2 =
    // 24 points in one loop.
    Points p(left.begin(), left.end() - 1);
    p.insert(p.end(), right.rbegin(), right.rend() - 1);
    return p;
}

// --- The bin: a back (rim and the dark mouth) and a front (body and front lip) ---
struct BinLook {
    Color body, rim, feet;
};

// Shared by the back, the front and the lit halo, which must agree for the pieces to fit. The
// rim's top is at 1.01 + 0.16 = 1.17, or 1.19 with half its outline, so it barely fits the sprite
// height of 1.2.
constexpr Vec2 kMouth{0, 1.01f};
constexpr Vec2 kRimR{0.66f, 0.16f};
constexpr Vec2 kHoleR{0.54f, 0.095f};

// The body with a straight top, used as a clip region. The drawn body has a hollow top edge and
// isn't convex, so it couldn't serve for clipping.
Points BodyTrapezoid() { return {{-0.54f, 0.07f}, {0.54f, 0.07f}, {0.66f, kMouth.y}, {-0.66f, kMouth.y}}; }

// The part seen through and behind the opening. It is drawn before BinFrontParts, whose lip then
// covers the near half of the rim.
void BinBack(Sprite& s, const BinLook& l) {
    s.Ellipse(kMouth, kRimR, l.rim).Outline(kInk, kLine);
    s.Ellipse(kMouth + Vec2(0, 0.015f), kHoleR, Color::Hex(0x151827)).Outline(kInk, kThinLine);
    s.Ellipse(kMouth + Vec2(0, 0.04f), {kHoleR.x * 0.8f, kHoleR.y * 0.45f}, Color::Hex(0x262a40));
}

// Everything in front of the opening. Bin, BinFront and BinLit share it, so the front keeps the
// same shape and place in the three pictures.
void BinFrontParts(Sprite& s, const BinLook& l) {
    for (int i = -1; i <= 1; i += 2)
        s.RoundRect({i * 0.38f, 0.05f}, {0.24f, 0.08f}, 0.03f, l.feet).Outline(kInk, kThinLine);
    // The body's top edge follows the rim so the mouth stays open above it.
    Points body = {{-0.54f, 0.07f}, {0.54f, 0.07f}};
    // Running from 360 down to 180 degrees follows the lower half of the rim from right to left,
    // continuing from the bottom right corner. The top edge thus dips from 1.01 at the sides to
    // 0.85 in the middle.
    const Points lower = ArcPoints(kMouth, kRimR, 360, 180, 32);
    body.insert(body.end(), lower.begin(), lower.end());
    s.Polygon(body, l.body).Outline(kInk, kLine);
    const Points trap = BodyTrapezoid();
    // Ribs and a shine down the left.
    for (float x : {-0.3f, 0.0f, 0.3f})
        ClippedPolygon(s, RectPoints({x * 1.05f, 0.42f}, {0.05f, 0.7f}), trap, Shade(l.body, 0.86f));
    ClippedPolygon(s, std::vector<Vec2>{{-0.5f, 0.1f}, {-0.42f, 0.1f}, {-0.5f, 0.8f}, {-0.6f, 0.8f}}, trap,
                   Alpha(kWhite, 0.2f));
    // Hazard stripes.
    const Points band = ClipConvex(RectPoints({0, 0.66f}, {2, 0.17f}), trap);
    s.Polygon(band, kYellow);
    // A stripe is 0.085 wide in a period of 0.17, so black and yellow are equally broad, and it
    // leans 0.085 over the band's height. The loop starts and ends beyond the body on purpose: the
    // first stripe stops at x -0.63, outside the edge at -0.626, and is dropped by the clipping.
    for (float x = -0.8f; x < 0.8f; x += 0.17f)
        ClippedPolygon(s, std::vector<Vec2>{{x, 0.575f}, {x + 0.085f, 0.575f}, {x + 0.17f, 0.745f}, {x + 0.085f, 0.745f}},
                       band, kInk);
    for (float y : {0.575f, 0.745f}) {
        // Half the body's width at height y, found along its sloping side from 0.54 at 0.07 to
        // 0.66 at the mouth. For y = 0.575 that is 0.54 + 0.12 * 0.505 / 0.94, about 0.604.
        const float hx = 0.54f + 0.12f * (y - 0.07f) / (kMouth.y - 0.07f);
        s.Line({-hx, y}, {hx, y}, kThinLine, kInk);
    }
    // The bomb sign.
    s.Circle({0, 0.31f}, 0.16f, kWhite).Outline(kInk, kThinLine + 0.005f);
    MiniBomb(s, {-0.015f, 0.29f}, 0.08f, kBombBlack, 0.02f);
    // Front lip of the mouth.
    Points lip = ArcPoints(kMouth, kRimR, 180, 360, 32);
    // The outer arc went left to right along the front; this one returns right to left along the
    // hole, closing a crescent. Its centre is raised by 0.015 like the hole in BinBack, so the two
    // edges coincide.
    const Points inner = ArcPoints(kMouth + Vec2(0, 0.015f), kHoleR, 360, 180, 32);
    lip.insert(lip.end(), inner.begin(), inner.end());
    s.Polygon(lip, l.rim).Outline(kInk, kLine);
}

const BinLook kBinLook{Color::Hex(0x3a6ea5), Color::Hex(0x6c9bd2), kIron};
const BinLook kBinLitLook{Color::Hex(0x2fbf71), Color::Hex(0x8ff0b5), Color::Hex(0x1f6f45)};

}  // namespace

SpritePtr Bomb() {  // 0.8 x 0.8, centre; ball radius 0.3
    static const SpritePtr s = Make({0.8f, 0.8f}, kCentre, [](Sprite& s) {
        // The outline straddles the edge, so half its width is taken off: a radius of 0.28 plus
        // 0.02 gives the full 0.3.
        const float r = 0.3f - kLine * 0.5f;
        // Comes before the ball, which then covers the foot of the cap.
        Fuse(s, r, 40, 0.13f, 0.115f, 0.03f);
        s.Circle({0, 0}, r, kBombBlack).Outline(kInk, kLine);
        // A cool rim light inside the edge keeps the black ball apart from a night sky.
        s.Ring({0, 0}, r - kLine * 0.5f - 0.035f, r - kLine * 0.5f, Alpha(Color::Hex(0x9fb3d1), 0.75f));
        BallShine(s, r);
    });
    return s;
}

SpritePtr HeavyBomb() {  // 1.0 x 1.0, centre; ball radius 0.38
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        const float w = 0.05f, r = 0.38f - w * 0.5f;
        // Cast bronze in dark iron bands: heavier at a glance than the black bomb.
        const Color ball = Color::Hex(0x9a5b34), iron = Color::Hex(0x3d4451);
        Fuse(s, r, 40, 0.17f, 0.11f, 0.035f);
        s.Circle({0, 0}, r, ball).Outline(kInk, w);
        // Iron straps round the ball: two meridians and a riveted equator.
        for (int side = -1; side <= 1; side += 2) {
            // A negative horizontal radius flips the half ellipse to the left, so one formula
            // draws both straps, running from the bottom around the side to the top.
            const Points m = ArcPoints({0, 0}, {side * r * 0.5f, r - 0.01f}, -90, 90, 20);
            s.Polyline(m, 0.05f, iron).Outline(kInk, 0.014f);
        }
        CircleBand(s, {0, 0}, r, {0, 0}, {1, 0.12f}, iron);
        for (float d : {-0.06f, 0.06f}) {
            // Half the length of a chord at height d, so the lines along the band's edges stop at
            // the ball's rim. With r = 0.355 and d = 0.06 it is about 0.35.
            const float hx = std::sqrt(r * r - d * d);
            s.Line({-hx, d}, {hx, d}, 0.018f, kInk);
        }
        for (float t : {-0.27f, -0.135f, 0.0f, 0.135f, 0.27f})
            s.Circle({t, 0}, 0.024f, kGold).Outline(kInk, 0.012f);
        BallShine(s, r);
        // The straps, the band and the shine have painted over the inner half of the outline. This
        // redraws it with a clear fill, which leaves the ball untouched.
        s.Circle({0, 0}, r, Color::Clear()).Outline(kInk, w);
    });
    return s;
}

SpritePtr TimeBomb() {  // 0.8 x 0.8, centre; ball radius 0.32, clock face of radius 0.2 for the count
    static const SpritePtr s = Make({0.8f, 0.8f}, kCentre, [](Sprite& s) {
        const float r = 0.32f - kLine * 0.5f;
        // Alarm bells and their striker.
        for (int side = -1; side <= 1; side += 2) {
            // The bells are half ellipses tilted 32 degrees outwards about their own centres. The
            // ball is painted later and hides the parts that reach into it.
            const Vec2 at(side * 0.17f, 0.26f);
            s.Polygon(Rotated(ArcPoints(at, {0.11f, 0.1f}, 0, 180, 16), -side * 32.0f, at), kGold).Outline(kInk, 0.03f);
        }
        s.Rect({0, 0.33f}, {0.05f, 0.08f}, kIron).Outline(kInk, 0.02f);
        s.Circle({0, 0.36f}, 0.03f, kGold).Outline(kInk, 0.02f);
        s.Circle({0, 0}, r, kRed).Outline(kInk, kLine);
        BallShine(s, r);
        s.Circle({0, 0}, 0.2f, kWhite).Outline(kInk, 0.03f);
        for (int i = 0; i < 12; ++i) {
            // Marks share their outer end at 0.175 and grow inwards. Every third one, at 0, 90,
            // 180 and 270 degrees, is longer and thicker.
            const float a = static_cast<float>(i) * 30.0f, len = i % 3 == 0 ? 0.05f : 0.03f;
            s.Line(Rot({0, 0.175f - len}, a), Rot({0, 0.175f}, a), i % 3 == 0 ? 0.025f : 0.015f, kInk);
        }
    });
    return s;
}

SpritePtr Scissors() {  // 0.8 x 0.5, centre; blades to +x
    static const SpritePtr s = Make({0.8f, 0.5f}, kCentre, [](Sprite& s) {
        const Color handle = kRed, blade = Color::Hex(0xc9d1dc);
        const float open = 17;
        for (int side = -1; side <= 1; side += 2) {
            const Vec2 ring(-0.24f, side * 0.12f);
            // The shank ends about 0.094 from the ring's centre, between its radii of 0.055 and
            // 0.11, so the ring drawn next covers the joint.
            s.Line({0.02f, 0}, ring + Vec2(0.08f, -side * 0.05f), 0.075f, handle, engine::LineCap::Round)
                .Outline(kInk, kThinLine);
            s.Ring(ring, 0.055f, 0.11f, handle).Outline(kInk, kThinLine);
        }
        for (int side = -1; side <= 1; side += 2) {
            s.Polygon(Blade(open, static_cast<float>(side)), blade).Outline(kInk, 0.022f);
            // The glint is turned by the same angle as its blade and mirrored with it; a change to
            // one has to be made to the other.
            s.Line(Rot({0.06f, 0.012f * side}, open * side), Rot({0.26f, 0.01f * side}, open * side), 0.012f,
                   Alpha(kWhite, 0.8f));
        }
        // Last, so that the screw covers the place where handles and blades meet.
        s.Circle({0, 0}, 0.035f, kGold).Outline(kInk, 0.018f);
    });
    return s;
}

SpritePtr Explosion() {  // 1.0 x 1.0, centre
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        // Three stars are stacked from large to small, with 13, 11 and 9 tips and different turns
        // so that their points don't line up. An outline on the outer one alone keeps the inside a
        // plain blaze of colour.
        s.Polygon(StarPoints({0, 0}, 13, 0.43f, 0.31f, 8), Color::Hex(0xf3722c)).Outline(Color::Hex(0x9d0208), 0.035f);
        s.Polygon(StarPoints({0, 0.01f}, 11, 0.32f, 0.22f, 30), kGold);
        s.Polygon(StarPoints({0, 0.01f}, 9, 0.21f, 0.15f, 0), kYellow);
        s.Circle({-0.03f, 0.03f}, 0.1f, Color::Hex(0xfff3c4));
    });
    return s;
}

SpritePtr Smoke() {  // 1.0 x 1.0, centre
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        const Color grey = Color::Hex(0xc9ced8);
        // Union puts the four puffs under one outline, so no ink runs through the cloud where they
        // overlap. Light and shade follow as separate translucent circles.
        Union(s,
              {Part::Circle({-0.2f, -0.07f}, 0.22f), Part::Circle({0.04f, 0.1f}, 0.28f),
               Part::Circle({0.23f, -0.1f}, 0.2f), Part::Circle({-0.02f, -0.18f}, 0.2f)},
              grey, Color::Hex(0x6f788c), 0.035f);
        s.Circle({-0.04f, 0.18f}, 0.1f, Alpha(kWhite, 0.55f));
        s.Circle({-0.24f, 0.0f}, 0.07f, Alpha(kWhite, 0.45f));
        s.Circle({0.16f, -0.2f}, 0.09f, Alpha(Color::Hex(0x8a93a6), 0.35f));
    });
    return s;
}

SpritePtr HitSpark() {  // 0.4 x 0.4, centre
    static const SpritePtr s = Make({0.4f, 0.4f}, kCentre, [](Sprite& s) {
        // The yellow star points diagonally and the white one straight, so together they show
        // eight rays.
        s.Polygon(StarPoints({0, 0}, 4, 0.11f, 0.04f, 45), kYellow);
        s.Polygon(StarPoints({0, 0}, 4, 0.15f, 0.045f, 90), kWhite).Outline(kInk, 0.018f);
    });
    return s;
}

SpritePtr GoalSparkle() {  // 0.8 x 0.8, centre
    static const SpritePtr s = Make({0.8f, 0.8f}, kCentre, [](Sprite& s) {
        s.Polygon(StarPoints({-0.04f, -0.03f}, 4, 0.3f, 0.08f, 90), kGold).Outline(kInk, 0.025f);
        s.Polygon(StarPoints({-0.04f, -0.03f}, 4, 0.14f, 0.04f, 90), Color::Hex(0xfff1b8));
        s.Polygon(StarPoints({0.21f, 0.2f}, 4, 0.12f, 0.035f, 90), kGreen).Outline(kInk, 0.02f);
        s.Circle({-0.27f, 0.22f}, 0.04f, kGreen).Outline(kInk, 0.015f);
        s.Circle({0.25f, -0.25f}, 0.035f, kGold).Outline(kInk, 0.015f);
    });
    return s;
}

SpritePtr Firework(int colourIndex) {  // 1.6 x 1.6, centre; colours 0..3 (others wrap)
    static const Color kColours[4] = {Color::Hex(0xff4d6d), Color::Hex(0xffc43d), Color::Hex(0x1fd1a0),
                                      Color::Hex(0x4cc9f0)};
    // The lambda needs no capture for the colour table because that is static. The index is copied
    // into the inner lambda, which Make runs at once.
    static const auto build = [](int i) {
        return Make({1.6f, 1.6f}, kCentre, [i](Sprite& s) {
            const Color c = kColours[i], light = Mix(c, kWhite, 0.55f);
            SoftEllipse(s, {0, 0}, {0.7f, 0.7f}, Alpha(c, 0.22f), 3);
            for (int k = 0; k < 12; ++k) {
                // Twelve main rays stand 30 degrees apart, with short light ones halfway between.
                // The end dots reach 0.71 + 0.045 = 0.755 of the 0.8 available.
                const float a = static_cast<float>(k) * 30.0f;
                s.Line(Rot({0.24f, 0}, a), Rot({0.6f, 0}, a), 0.075f, c, engine::LineCap::Round);
                s.Circle(Rot({0.71f, 0}, a), 0.045f, light);
                s.Line(Rot({0.3f, 0}, a + 15), Rot({0.46f, 0}, a + 15), 0.045f, light, engine::LineCap::Round);
            }
            s.Polygon(StarPoints({0, 0}, 6, 0.13f, 0.06f, 90), kWhite);
        });
    };
    // The first call builds the four colours together, whichever one was asked for.
    static const SpritePtr cache[4] = {build(0), build(1), build(2), build(3)};
    // The remainder of a negative number is negative or zero, so 4 is added before a second
    // remainder: -1 gives -1, then 3, then entry 3. For 5 it is 1, then 5, then entry 1.
    return cache[((colourIndex % 4) + 4) % 4];
}

SpritePtr BreakBits() {  // 1.0 x 0.3, centre
    static const SpritePtr s = Make({1.0f, 0.3f}, kCentre, [](Sprite& s) {
        const Color shades[3] = {kWhite, Color::Hex(0xd9dde4), Color::Hex(0xb8bfcb)};
        const struct {
            Vec2 at;
            float len, deg;
        } bits[] = {{{-0.38f, 0.02f}, 0.16f, 20},  {{-0.2f, -0.06f}, 0.12f, -35}, {{-0.04f, 0.02f}, 0.16f, 70},
                    {{0.13f, -0.04f}, 0.13f, 10},  {{0.28f, 0.04f}, 0.11f, -60},  {{0.4f, -0.05f}, 0.09f, 35}};
        int i = 0;
        for (const auto& b : bits) {
            const float h = b.len * 0.5f;
            // Only the length depends on the bit; the y values are fixed, so short and long shards
            // are equally thick.
            const Points shard = {{-h, -0.025f}, {h * 0.6f, -0.035f}, {h, 0.01f}, {-h * 0.3f, 0.035f}};
            // Turned first, while the shard's middle is still at the origin, then moved. The other
            // way round, the turn would swing it away from its place. The shades repeat in threes
            // over the six bits.
            s.Polygon(Translated(Rotated(shard, b.deg), b.at), shades[i++ % 3]).Outline(kInk, 0.02f);
        }
    });
    return s;
}

SpritePtr CutMark() {  // 0.6 x 0.6, centre; a slash from lower left to upper right
    static const SpritePtr s = Make({0.6f, 0.6f}, kCentre, [](Sprite& s) {
        // The positive bend bows the slash 0.04 towards the upper left.
        s.Polygon(Slash({-0.22f, -0.22f}, {0.22f, 0.22f}, 0.11f, 0.04f), kWhite).Outline(kInk, 0.022f);
        s.Polygon(StarPoints({-0.17f, 0.15f}, 4, 0.07f, 0.02f, 90), kYellow);
        s.Polygon(StarPoints({0.16f, -0.17f}, 4, 0.05f, 0.015f, 90), kYellow);
    });
    return s;
}

SpritePtr Bin() {  // 1.4 x 1.2, bottom centre
    static const SpritePtr s = Make({1.4f, 1.2f}, kBottomCentre, [](Sprite& s) {
        BinBack(s, kBinLook);
        BinFrontParts(s, kBinLook);
    });
    return s;
}

// Has the same size and pivot as Bin, so drawn at the same spot it lands exactly on Bin's front
// and covers whatever was put between the two.
SpritePtr BinFront() {  // 1.4 x 1.2, bottom centre
    static const SpritePtr s =
        Make({1.4f, 1.2f}, kBottomCentre, [](Sprite& s) { BinFrontParts(s, kBinLook); });
    return s;
}

SpritePtr BinShadow() {  // 1.6 x 0.3, centre
    static const SpritePtr s =
        Make({1.6f, 0.3f}, kCentre, [](Sprite& s) { SoftEllipse(s, {0, 0}, {0.78f, 0.14f}, Alpha(kShadow, 0.45f)); });
    return s;
}

SpritePtr BinLit() {  // 1.4 x 1.2, bottom centre
    static const SpritePtr s = Make({1.4f, 1.2f}, kBottomCentre, [](Sprite& s) {
        // A light halo round the silhouette, then the bin in green with a few glints.
        const Color glow = Alpha(Color::Hex(0xc8ffd9), 0.85f);
        Points body = {{-0.54f, 0.07f}, {0.54f, 0.07f}};
        // Repeats the silhouette built in BinFrontParts; a new body shape there has to be copied
        // here, or the halo no longer fits.
        const Points lower = ArcPoints(kMouth, kRimR, 360, 180, 32);
        body.insert(body.end(), lower.begin(), lower.end());
        // The glow's outline reaches 0.035 beyond the body and the ink laid over it 0.02, so a rim
        // of 0.015 remains visible.
        s.Polygon(body, glow).Outline(glow, 0.07f);
        s.Ellipse(kMouth, kRimR, glow).Outline(glow, 0.05f);
        BinBack(s, kBinLitLook);
        BinFrontParts(s, kBinLitLook);
        s.Polygon(StarPoints({-0.4f, 0.46f}, 4, 0.09f, 0.025f, 90), kWhite);
        s.Polygon(StarPoints({0.38f, 0.2f}, 4, 0.06f, 0.018f, 90), kWhite);
    });
    return s;
}

}  // namespace inkfuse::art

namespace inkfuse::art {

using namespace kit;

SpritePtr ParticleDot() {
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        // A paler disc under the solid one leaves a border 0.1 wide, which softens the edge in a
        // single step.
        s.Circle({0, 0}, 0.5f, Alpha(kWhite, 0.35f));
        s.Circle({0, 0}, 0.4f, kWhite);
    });
    return s;
}

SpritePtr ParticlePuff() {
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        SoftEllipse(s, {0, 0}, {0.5f, 0.5f}, Alpha(kWhite, 0.45f), 3);
        // Three opaque discs in one colour without outlines merge into a lumpy cloud over the soft
        // ellipse.
        s.Circle({-0.1f, -0.04f}, 0.26f, kWhite);
        s.Circle({0.12f, 0.06f}, 0.24f, kWhite);
        s.Circle({0.0f, 0.15f}, 0.2f, kWhite);
    });
    return s;
}

SpritePtr ParticleSpark() {
    static const SpritePtr s = Make({1.0f, 0.4f}, kCentre, [](Sprite& s) {
        // The corner radius is half the height, 0.18 of 0.36, which makes a capsule; the core
        // below does the same with 0.1 of 0.2.
        s.RoundRect({0, 0}, {1.0f, 0.36f}, 0.18f, Alpha(kWhite, 0.4f));
        s.RoundRect({0, 0}, {0.8f, 0.2f}, 0.1f, kWhite);
    });
    return s;
}

SpritePtr ParticleChip() {
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        // The corners are uneven, so a turning chip doesn't look like a neat square.
        s.Polygon({{-0.4f, -0.26f}, {0.36f, -0.38f}, {0.27f, 0.36f}, {-0.31f, 0.27f}}, kWhite)
            .Outline(Alpha(kInk, 0.8f), 0.12f);
    });
    return s;
}

SpritePtr ParticleStar() {
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        s.Circle({0, 0}, 0.22f, Alpha(kWhite, 0.4f));
        s.Polygon(StarPoints({0, 0}, 4, 0.5f, 0.13f, 90), kWhite);
    });
    return s;
}

SpritePtr ParticleRing() {
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        s.Ring({0, 0}, 0.4f, 0.5f, kWhite);
        // Starts where the solid ring ends, at 0.4, and fades the inner side; the outer side stays
        // sharp.
        s.Ring({0, 0}, 0.34f, 0.4f, Alpha(kWhite, 0.35f));
    });
    return s;
}

}  // namespace inkfuse::art
