// Move handles, tutorial marks and the screen-space pictures of the interface.
#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "content/ArtKit.h"

namespace inkfuse::art {

using namespace kit;

namespace {

constexpr float kHandleLine = 0.045f;
const Color kHandleBack = Alpha(kInk, 0.35f);

// Arrows out of the centre in the given directions, merged into one outlined shape.
Points ArrowStar(std::initializer_list<float> dirsDeg, float shaft, float base, float tip, float head) {
    Points p;
    const float hs = shaft * 0.5f, hh = head * 0.5f;
    for (float a : dirsDeg) {
        // n is d turned a quarter anticlockwise, so the six points run round one arm from its
        // right side, over the tip, to its left side.
        const Vec2 d = Rot({1, 0}, a), n(-d.y, d.x);
        // The inner corner shared with the previous arm. It meets both shafts only when the
        // directions step anticlockwise by 90 degrees; with hs = 0.055, the arm at 90 starts at
        // (0.055, 0.055), on the line of the upper edge of the arm at 0.
        p.push_back(d * hs - n * hs);
        p.push_back(d * base - n * hs);
        p.push_back(d * base - n * hh);
        p.push_back(d * tip);
        p.push_back(d * base + n * hh);
        p.push_back(d * base + n * hs);
    }
    return p;
}

// A two-headed arrow along `deg`.
Points DoubleArrow(float deg, float shaft, float base, float tip, float head) {
    const float hs = shaft * 0.5f, hh = head * 0.5f;
    // Ten points along the x axis, symmetric about the origin, are turned as a whole, so the
    // vertical handle is the lateral one at 90 degrees.
    const Points p = {{-tip, 0}, {-base, -hh}, {-base, -hs}, {base, -hs}, {base, -hh},
                      {tip, 0},  {base, hh},   {base, hs},   {-base, hs}, {-base, hh}};
    return Rotated(p, deg);
}

SpritePtr HandleWith(const std::function<void(Sprite&)>& arrows) {
    // The lambda holds arrows by reference, so the drawing has to happen before this call returns.
    // Disc and rim go down first and the arrows on top.
    return Make({1.0f, 1.0f}, kCentre, [&arrows](Sprite& s) {
        s.Circle({0, 0}, 0.47f, kHandleBack);
        s.Ring({0, 0}, 0.44f, 0.47f, Alpha(kWhite, 0.5f));
        arrows(s);
    });
}

// The default centre is 0.03 low because a star reaches further up than down: with outer 0.41 the
// top point is at 0.38 and the lower points at about -0.36.
Points Star5(float outer, Vec2 c = {0, -0.03f}) { return StarPoints(c, 5, outer, outer * 0.45f, 90); }

// Small pictures of the bombs on a round tally token.
SpritePtr Token(int kind) {
    return Make({1.0f, 1.0f}, kCentre, [kind](Sprite& s) {
        s.Circle({0, 0}, 0.46f, kCream).Outline(kInk, 0.06f);
        switch (kind) {
            case 1: Stamp(s, *HeavyBomb(), {-0.03f, -0.03f}, 0.7f, 1.5f); break;
            case 2: Stamp(s, *TimeBomb(), {0, -0.03f}, 0.82f, 1.5f); break;
            case 3: Stamp(s, *Scissors(), {0.02f, 0}, 0.95f, 1.5f); break;
            default: Stamp(s, *Bomb(), {-0.03f, -0.03f}, 0.88f, 1.5f); break;
        }
    });
}

}  // namespace

SpritePtr HandleCross() {  // 1.0 x 1.0, centre
    static const SpritePtr s = HandleWith([](Sprite& s) {
        s.Polygon(ArrowStar({0, 90, 180, 270}, 0.11f, 0.22f, 0.4f, 0.26f), kWhite).Outline(kInk, kHandleLine);
    });
    return s;
}

SpritePtr HandleLateral() {  // 1.0 x 1.0, centre
    static const SpritePtr s = HandleWith([](Sprite& s) {
        s.Polygon(DoubleArrow(0, 0.13f, 0.2f, 0.4f, 0.32f), kWhite).Outline(kInk, kHandleLine);
    });
    return s;
}

SpritePtr HandleVertical() {  // 1.0 x 1.0, centre
    static const SpritePtr s = HandleWith([](Sprite& s) {
        s.Polygon(DoubleArrow(90, 0.13f, 0.2f, 0.4f, 0.32f), kWhite).Outline(kInk, kHandleLine);
    });
    return s;
}

SpritePtr HandleRotate() {  // 1.0 x 1.0, centre
    static const SpritePtr s = HandleWith([](Sprite& s) {
        // Two arcs of 140 degrees, the second being the first turned by 180, with gaps of 40
        // degrees at the top and bottom.
        CircleArrow(s, {0, 0}, 0.27f, 110, 250, 0.1f, 0.26f, 0.14f, kWhite, kInk, kHandleLine);
        CircleArrow(s, {0, 0}, 0.27f, -70, 70, 0.1f, 0.26f, 0.14f, kWhite, kInk, kHandleLine);
    });
    return s;
}

SpritePtr TutorialHand() {  // 0.9 x 1.1, centre; fingertip at the top middle (0, 0.53)
    static const SpritePtr s = Make({0.9f, 1.1f}, kCentre, [](Sprite& s) {
        const float w = kLine;
        // Union merges finger, palm and thumb before inking, so a single outline runs round the
        // hand with no seams where the parts overlap.
        Union(s,
              {Part::Round({0, 0.22f}, {0.17f, 0.62f}, 0.085f), Part::Round({0.12f, -0.17f}, {0.5f, 0.5f}, 0.16f),
               Part::Poly(Rotated(RectPoints({-0.14f, -0.1f}, {0.14f, 0.32f}), 35, {-0.14f, -0.1f}))},
              kWhite, kInk, w);
        for (const auto& [x, y, h] : {std::tuple{0.15f, 0.02f, 0.24f}, {0.27f, -0.01f, 0.22f}, {0.365f, -0.06f, 0.19f}})
            s.RoundRect({x, y}, {0.12f, h}, 0.06f, kWhite).Outline(kInk, w);
        s.Line({0.0f, 0.42f}, {0.0f, 0.46f}, 0.02f, Alpha(kInk, 0.25f));
        s.RoundRect({0.1f, -0.47f}, {0.44f, 0.12f}, 0.04f, kBlue).Outline(kInk, w);
        // Tap lines around the fingertip.
        for (float a : {30.0f, 150.0f})
            s.Line(Vec2(0, 0.42f) + Rot({0.13f, 0}, a), Vec2(0, 0.42f) + Rot({0.19f, 0}, a), 0.03f, kWhite,
                   engine::LineCap::Round)
                .Outline(kInk, 0.02f);
    });
    return s;
}

SpritePtr TutorialArrow() {  // 1.6 x 0.4, centre; points to +x
    static const SpritePtr s = Make({1.6f, 0.4f}, kCentre, [](Sprite& s) {
        // Dashes at -0.7, -0.45, -0.2 and 0.05. The next step lands on 0.3, and the strict
        // comparison keeps out a fifth dash that would crowd the arrowhead at 0.4.
        for (float x = -0.7f; x < 0.3f; x += 0.25f)
            s.RoundRect({x, 0}, {0.15f, 0.11f}, 0.04f, kWhite).Outline(kInk, 0.04f);
        s.Polygon({{0.4f, -0.15f}, {0.74f, 0}, {0.4f, 0.15f}}, kWhite).Outline(kInk, 0.04f);
    });
    return s;
}

// One sprite per colour, made on first use; several renderers may ask at once.
template <class Build>
SpritePtr PerColour(std::vector<std::pair<Color, SpritePtr>>& cache, std::mutex& guard, Color colour,
                    Build&& build) {
    // The lock covers the search and the build, so two threads asking for the same new colour
    // cannot both add it. The mutex is not recursive: build must not come back here with the same
    // guard.
    std::lock_guard<std::mutex> lock(guard);
    for (const auto& [c, sprite] : cache)
        if (c == colour) return sprite;
    // Built before it is stored, so an exception leaves the cache unchanged. The sprite is
    // returned by value because a later emplace_back may move the vector's entries.
    SpritePtr s = build();
    cache.emplace_back(colour, s);
    return s;
}

SpritePtr Panel() {  // 4.0 x 3.0, centre
    static const SpritePtr s = Make({4.0f, 3.0f}, kCentre, [](Sprite& s) {
        s.RoundRect({0, 0}, {3.9f, 2.9f}, 0.32f, kCream).Outline(kInk, 0.1f);
        s.RoundRect({0, 0}, {3.6f, 2.6f}, 0.22f, Color::Clear()).Outline(Alpha(kWood, 0.3f), 0.04f);
    });
    return s;
}

SpritePtr ButtonFace(engine::Color colour) {  // 3.0 x 1.0, centre
    static std::mutex guard;
    // Keyed by colour alone, so each picture needs its own cache and guard; sharing them with
    // GaugeFill would return a gauge for a button. Entries are kept for the life of the program,
    // one for each distinct colour.
    static std::vector<std::pair<Color, SpritePtr>> cache;
    return PerColour(cache, guard, colour, [&colour] {
        return Make({3.0f, 1.0f}, kCentre, [&colour](Sprite& s) {
            s.RoundRect({0, 0}, {2.9f, 0.9f}, 0.45f, Shade(colour, 0.68f)).Outline(kInk, 0.08f);
            // The face is 0.74 high and raised by 0.06, so the darker base shows 0.14 below it but
            // only 0.02 above, which reads as thickness.
            s.RoundRect({0, 0.06f}, {2.82f, 0.74f}, 0.37f, colour);
            s.RoundRect({0, 0.25f}, {2.3f, 0.14f}, 0.07f, Alpha(kWhite, 0.35f));
        });
    });
}

SpritePtr StarLit() {  // 1.0 x 1.0, centre
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        s.Polygon(Star5(0.41f), Color::Hex(0xffc93c)).Outline(kInk, 0.05f);
        s.Polygon(Star5(0.24f, {-0.02f, 0.0f}), Color::Hex(0xffe27a));
        s.Circle({-0.09f, 0.1f}, 0.045f, Alpha(kWhite, 0.8f));
    });
    return s;
}

SpritePtr StarShadow() {  // 1.0 x 1.0, centre
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        s.Polygon(Star5(0.41f), Alpha(Color::Hex(0x4a5068), 0.85f)).Outline(Color::Hex(0x2b2f40), 0.05f);
        s.Polygon(Star5(0.24f), Alpha(Color::Hex(0x5d647d), 0.9f));
    });
    return s;
}

SpritePtr BombIcon(int kind) {  // 1.0 x 1.0, centre; 0 normal, 1 heavy, 2 time, 3 scissors
    static const SpritePtr cache[4] = {Token(0), Token(1), Token(2), Token(3)};
    // Kinds outside 0 to 3 fall back to 0, which keeps the index within the array.
    return cache[kind < 0 || kind > 3 ? 0 : kind];
}

SpritePtr BombIconDone(int kind) {  // 1.0 x 1.0, centre; greyed and ticked
    static const auto build = [](int k) {
        // Recolored yields a separate sprite, so the cached BombIcon stays in colour. Areas that
        // match kInk exactly are darkened after greying, to keep the outlines distinct from the
        // fills.
        Sprite s = BombIcon(k)->Recolored([](const Color& c) { return c == kInk ? Shade(Grey(c), 0.7f) : Grey(c); });
        s.Polyline({{-0.22f, 0.0f}, {-0.06f, -0.17f}, {0.26f, 0.2f}}, 0.13f, Color::Hex(0x2dc653), false,
                   engine::LineCap::Round)
            .Outline(kInk, 0.05f);
        return Finish(std::move(s));
    };
    static const SpritePtr cache[4] = {build(0), build(1), build(2), build(3)};
    return cache[kind < 0 || kind > 3 ? 0 : kind];
}

SpritePtr GaugeBack() {  // 4.0 x 0.5, centre
    static const SpritePtr s = Make({4.0f, 0.5f}, kCentre, [](Sprite& s) {
        s.RoundRect({0, 0}, {3.94f, 0.44f}, 0.22f, Alpha(Color::Hex(0x1c2038), 0.85f)).Outline(kInk, 0.06f);
        s.RoundRect({0, -0.1f}, {3.6f, 0.08f}, 0.04f, Alpha(kWhite, 0.08f));
    });
    return s;
}

SpritePtr GaugeFill(engine::Color colour) {  // 4.0 x 0.5, centre
    static std::mutex guard;
    static std::vector<std::pair<Color, SpritePtr>> cache;
    return PerColour(cache, guard, colour, [&colour] {
        return Make({4.0f, 0.5f}, kCentre, [&colour](Sprite& s) {
            // Leaves 0.07 of GaugeBack visible on every side: (3.94 - 3.8) / 2 and (0.44 - 0.3) /
            // 2.
            s.RoundRect({0, 0}, {3.8f, 0.3f}, 0.15f, colour);
            s.RoundRect({0, -0.07f}, {3.6f, 0.08f}, 0.04f, Shade(colour, 0.8f));
            s.RoundRect({0, 0.065f}, {3.6f, 0.07f}, 0.035f, Alpha(kWhite, 0.38f));
        });
    });
}

SpritePtr RetryIcon() {  // 1.0 x 1.0, centre
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        // The end angle is below the start, so the arrow runs clockwise through 270 degrees and
        // leaves the quarter from 120 to 210 open.
        CircleArrow(s, {0, -0.02f}, 0.27f, 120, -150, 0.12f, 0.32f, 0.18f, kWhite, kInk, 0.06f);
    });
    return s;
}

SpritePtr HintIcon() {  // 1.0 x 1.0, centre: a light bulb
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        // Rays first, so the glass sits over their inner ends.
        for (float a : {30.0f, 90.0f, 150.0f}) {
            const Vec2 d = Rot({1, 0}, a);
            s.Line(Vec2(0, 0.1f) + d * 0.34f, Vec2(0, 0.1f) + d * 0.46f, 0.07f, kWhite, engine::LineCap::Round);
        }
        Union(s, {Part::Circle({0, 0.1f}, 0.24f), Part::Round({0, -0.12f}, {0.2f, 0.2f}, 0.04f)}, kYellow, kInk,
              0.06f);
        s.RoundRect({0, -0.27f}, {0.22f, 0.1f}, 0.04f, kSteel).Outline(kInk, 0.05f);
        s.Circle({-0.08f, 0.17f}, 0.06f, Alpha(kWhite, 0.8f));
    });
    return s;
}

SpritePtr HomeIcon() {  // 1.0 x 1.0, centre
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        // One outline clockwise from the ridge, mirrored about x = 0. The door is a notch in the
        // lower edge, so it is see-through and gets the same ink line.
        s.Polygon({{0, 0.38f},
                   {0.39f, 0.02f},
                   {0.28f, 0.02f},
                   {0.28f, -0.36f},
                   {0.08f, -0.36f},
                   {0.08f, -0.12f},
                   {-0.08f, -0.12f},
                   {-0.08f, -0.36f},
                   {-0.28f, -0.36f},
                   {-0.28f, 0.02f},
                   {-0.39f, 0.02f}},
                  kWhite)
            .Outline(kInk, 0.06f);
    });
    return s;
}

SpritePtr NextIcon() {  // 1.0 x 1.0, centre
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        Arrow(s, {-0.34f, 0}, {0.36f, 0}, 0.2f, 0.54f, 0.32f, kWhite, kInk, 0.06f);
    });
    return s;
}

SpritePtr InkDrop() {  // 1.0 x 1.0, centre
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& s) {
        const Vec2 c(0, -0.12f);
        const float r = 0.3f, tipY = 0.44f;
        // Angle above the horizontal at which a line from the tip touches the circle: asin(0.3 /
        // 0.56) is about 32.4 degrees. The radius must stay below the tip's distance from the
        // centre, or asin has no result.
        const float a = std::asin(r / (tipY - c.y)) * engine::kRad2Deg;
        // Runs from 147.6 degrees through the bottom to 392.4. Straight edges to the tip then
        // continue the circle without a kink.
        Points p = ArcPoints(c, {r, r}, 180 - a, 360 + a, 40);
        p.push_back({0, tipY});
        s.Polygon(p, Color::Hex(0x2b59c3)).Outline(kInk, 0.05f);
        s.Polygon(Rotated(ArcPoints({-0.12f, -0.04f}, {0.06f, 0.12f}, 0, 360, 20), -25, {-0.12f, -0.04f}),
                  Alpha(kWhite, 0.5f));
        s.Circle({-0.03f, -0.3f}, 0.035f, Alpha(kWhite, 0.35f));
    });
    return s;
}

SpritePtr CountdownRing(int step, int steps) {  // 1.0 x 1.0, centre
    static std::vector<SpritePtr> cache;
    // Counts below 1 act as 1, which avoids a division by zero and gives clamp a valid range.
    const int n = std::max(steps, 1);
    if (static_cast<int>(cache.size()) != n + 1) cache.assign(static_cast<size_t>(n + 1), nullptr);
    const int k = std::clamp(step, 0, n);
    SpritePtr& s = cache[static_cast<size_t>(k)];
    if (!s)
        s = Make({1.0f, 1.0f}, kCentre, [k, n](Sprite& p) {
            p.Circle({0, 0}, 0.42f, Color::Hex(0x1d2d44));
            p.Ring({0, 0}, 0.36f, 0.48f, Alpha(kWhite, 0.25f));
            if (k > 0) {
                const float sweep = 360.0f * static_cast<float>(k) / static_cast<float>(n);
                // The gold always ends at 90 degrees, the top, and its start moves back, so it
                // grows clockwise: step 3 of 12 sweeps 90 and fills 0 to 90, the full count gives
                // -270 to 90.
                p.Ring({0, 0}, 0.36f, 0.48f, kGold, 90.0f - sweep, 90.0f);
            }
        });
    return s;
}

SpritePtr VideoBadge() {  // 1.0 x 1.0, centre
    static const SpritePtr s = Make({1.0f, 1.0f}, kCentre, [](Sprite& p) {
        p.RoundRect({0, 0}, {0.9f, 0.7f}, 0.16f, kRed).Outline(kInk, 0.06f);
        p.Polygon({{-0.12f, -0.18f}, {0.2f, 0.0f}, {-0.12f, 0.18f}}, kWhite);
    });
    return s;
}

SpritePtr NowMark() {  // 0.4 x 0.7, centre: a pointer above and below a thin bar
    static const SpritePtr s = Make({0.4f, 0.7f}, kCentre, [](Sprite& s) {
        s.RoundRect({0, 0}, {0.09f, 0.62f}, 0.04f, kWhite).Outline(kInk, 0.04f);
        s.Polygon({{-0.15f, 0.31f}, {0.15f, 0.31f}, {0, 0.15f}}, kWhite).Outline(kInk, 0.04f);
    });
    return s;
}

}  // namespace inkfuse::art
