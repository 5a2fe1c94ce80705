// The street's backdrop in each level's look: sky, sun or moon, clouds, skyline, the row of
// houses, the pavement, and the tall facades the villains' windows are set in.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "content/ArtKit.h"
#include "content/StreetLook.h"

namespace inkfuse::art {

using namespace kit;

namespace {

// Six sprites of one kind, each made on first use.
template <class Draw>
SpritePtr PerLook(std::array<SpritePtr, kLookCount>& cache, int look, Draw&& draw) {
    // The second remainder brings negative indices into range too: -1 leaves -1, adding kLookCount
    // gives the last look, and kLookCount itself wraps to 0.
    const int i = ((look % kLookCount) + kLookCount) % kLookCount;
    // Drawing waits until a look is first asked for, and later calls share that sprite, so a draw
    // function must depend on nothing but the look it is handed.
    if (!cache[static_cast<size_t>(i)]) cache[static_cast<size_t>(i)] = draw(Look(i));
    return cache[static_cast<size_t>(i)];
}

// A closed house window: frame, glass or shutters, and a sill.
enum class Pane { Glass, Curtains, Shutters };

// Size is the outer frame; the sill hangs a further 0.08 below it and sticks out 0.07 on either
// side, so callers must leave that room. Shapes are laid back to front. A lit window with
// Pane::Shutters takes the glass branch, as if its shutters were open.
void HouseWindow(Sprite& s, Vec2 c, Vec2 size, Pane pane, const Color& accent, const StreetLook& look, bool lit) {
    const float w = kThinLine + 0.01f;
    const Color frame = look.litWindows ? Shade(look.facades[0], 0.6f) : kWhite;
    s.Rect(c, size, frame).Outline(kInk, w);
    // The frame shows 0.06 on each side, so a 0.6 x 0.72 window has 0.48 x 0.6 of glass.
    const Vec2 glass = size - Vec2(0.12f, 0.12f);
    const Vec2 h = glass * 0.5f;
    if (pane == Pane::Shutters && !lit) {
        // One leaf per side, each half the glass wide less 0.01. On 0.48 of glass the leaves are
        // 0.23 wide, centred at -0.12 and 0.12, which leaves a 0.01 slit between them.
        for (int side = -1; side <= 1; side += 2) {
            const Vec2 sc = c + Vec2(side * glass.x * 0.25f, 0);
            s.Rect(sc, {glass.x * 0.5f - 0.01f, glass.y}, accent).Outline(kInk, kThinLine * 0.8f);
            // Slats stop short of the leaf's ends. For 0.6 of glass they run from -0.22 to 0.23 in
            // steps of 0.09, six in number.
            for (float y = -glass.y * 0.5f + 0.08f; y < glass.y * 0.5f - 0.04f; y += 0.09f)
                s.Line(sc + Vec2(-glass.x * 0.2f, y), sc + Vec2(glass.x * 0.2f, y), 0.025f, Shade(accent, 0.75f));
        }
    } else {
        // In a look with lit windows, the unlit ones take a darkened sky colour so that they stand
        // apart from the glowing ones. In other looks the glass colour serves directly.
        const Color pane0 = lit ? look.glass : (look.litWindows ? Shade(look.skyMid, 0.7f) : look.glass);
        s.Rect(c, glass, pane0);
        if (lit) {
            s.Rect(c + Vec2(0, -h.y * 0.35f), {glass.x, glass.y * 0.3f}, Alpha(kWhite, 0.25f));
        } else {
            // Sky reflected in the glass.
            const Points box = RectPoints(c, glass);
            // A slanted streak from the left edge to the top edge, cut to the glass so that
            // changed factors cannot spill it over the frame.
            ClippedPolygon(s,
                           std::vector<Vec2>{c + Vec2(-h.x, h.y * 0.1f), c + Vec2(-h.x + h.x * 0.9f, h.y),
                                             c + Vec2(-h.x + h.x * 1.4f, h.y), c + Vec2(-h.x, -h.y * 0.6f)},
                           box, Alpha(kWhite, 0.45f));
        }
        // Curtains go over the glass but under the glazing bars drawn below. Each covers three
        // quarters of its half at the top and a fifth at the bottom.
        if (pane == Pane::Curtains) {
            s.Polygon({c + Vec2(-h.x, h.y), c + Vec2(-h.x + h.x * 0.75f, h.y), c + Vec2(-h.x + h.x * 0.2f, -h.y),
                       c + Vec2(-h.x, -h.y)},
                      accent);
            s.Polygon({c + Vec2(h.x, h.y), c + Vec2(h.x, -h.y), c + Vec2(h.x - h.x * 0.2f, -h.y),
                       c + Vec2(h.x - h.x * 0.75f, h.y)},
                      accent);
        }
        s.Line(c + Vec2(0, -h.y), c + Vec2(0, h.y), 0.05f, frame);
        s.Line(c + Vec2(-h.x, 0.1f * h.y), c + Vec2(h.x, 0.1f * h.y), 0.05f, frame);
    }
    // The centre lies half the sill's height below the window, so the sill's top edge meets the
    // frame's bottom edge.
    s.Rect(c + Vec2(0, -size.y * 0.5f - 0.04f), {size.x + 0.14f, 0.08f}, look.snow ? kWhite : kCream).Outline(kInk, w);
}

// The x values are the side walls and height is the top of the wall, with the roof rising above
// it. Roof style 0 is a gable, 2 a sloped roof with two dormers, and 1 a flat top with a coloured
// band.
struct House {
    float x0, x1, height;
    Color facade, roof, accent;
    int roofStyle;
    Pane pane;
    bool door;
};

// Builds upward from y = 0 in a sprite 9.2 wide and 6 high. Roof and chimney come before the wall
// so that the wall covers their lower edges; plinth, windows and door then go on top of the wall.
void DrawHouse(Sprite& s, const House& h, const StreetLook& look, int seed) {
    const float w = 0.05f, hw = w * 0.5f;
    // The street's outer walls lie on the sprite's edge at 4.6, so they move in by half a line, to
    // 4.575, to keep their outline from being cut off.
    const float x0 = std::max(h.x0, -4.6f + hw), x1 = std::min(h.x1, 4.6f - hw);
    const float cx = 0.5f * (x0 + x1), width = x1 - x0;
    const float top = h.height;
    // Overhanging roofs get a slightly tighter limit than walls, 4.525 either side.
    const float limitL = -4.6f + hw * 3, limitR = 4.6f - hw * 3;
    const Color snow = Color::Hex(0xfbfdff);

    if (h.roofStyle == 0) {
        // The gable rises 0.55 of the house's width but stops at 5.9, inside the sprite. A house
        // 2.4 wide with walls to 4.0 peaks at 5.32; with walls to 5.0 it would reach 6.32 and is
        // held to 5.9.
        const float over = 0.12f, apex = std::min(top + width * 0.55f, 6.0f - hw * 4);
        s.Rect({cx + width * 0.26f, top + 0.62f}, {0.24f, 0.8f}, kBrick).Outline(kInk, w);  // chimney
        const Vec2 l{std::max(x0 - over, limitL), top - 0.02f}, r{std::min(x1 + over, limitR), top - 0.02f}, a{cx, apex};
        s.Polygon({l, r, a}, h.roof).Outline(kInk, w);
        // Snow starts 62 percent of the way up both slopes, so it caps the upper 38 percent and
        // keeps the roof's own angles.
        if (look.snow) s.Polygon({a, l + (a - l) * 0.62f, r + (a - r) * 0.62f}, snow).Outline(kInk, kThinLine);
        const Color round = look.litWindows ? look.glass : Color::Hex(0xa8d8f0);
        s.Circle({cx, top + (apex - top) * 0.38f}, 0.2f, round).Outline(kInk, w);
        s.Line({cx - 0.2f, top + (apex - top) * 0.38f}, {cx + 0.2f, top + (apex - top) * 0.38f}, 0.04f, kWhite);
    } else if (h.roofStyle == 2) {
        // The roof is 0.9 high unless that would pass 5.95; walls to 5.3 leave it 0.65. Walls must
        // stay below 5.95 for it to have any height.
        const float rise = std::min(0.9f, 6.0f - hw * 2 - top);
        s.Polygon({{std::max(x0 - 0.08f, limitL), top - 0.02f},
                   {std::min(x1 + 0.08f, limitR), top - 0.02f},
                   {x1 - 0.3f, top + rise},
                   {x0 + 0.3f, top + rise}},
                  h.roof)
            .Outline(kInk, w);
        if (look.snow) s.Rect({cx, top + rise - 0.06f}, {width - 0.6f, 0.14f}, snow).Outline(kInk, kThinLine);
        for (int i = -1; i <= 1; i += 2)
            s.RoundRect({cx + i * width * 0.22f, top + rise * 0.45f}, {0.34f, 0.42f}, 0.12f,
                        look.litWindows ? look.glass : Color::Hex(0xa8d8f0))
                .Outline(kInk, kThinLine + 0.01f);
    } else {
        s.Rect({cx - width * 0.3f, top + 0.3f}, {0.26f, 0.6f}, kBrick).Outline(kInk, w);  // chimney
    }

    // Spans y = 0.05 to the wall top: the centre is raised by half a line and the height cut by a
    // whole one, which keeps the bottom outline inside the sprite.
    s.Rect({cx, top * 0.5f + hw}, {width, top - hw * 2}, h.facade).Outline(kInk, w);
    s.Rect({cx, 0.2f + hw}, {width - w, 0.4f}, Shade(h.facade, 0.82f));
    s.Line({x0 + hw, 0.4f + hw}, {x1 - hw, 0.4f + hw}, 0.03f, Shade(h.facade, 0.7f));
    if (h.roofStyle == 1) {
        // The band overhangs by 0.08 a side, but its width is limited by the nearer street edge so
        // that it stays centred. For walls at 2.4 and 4.575 the centre is 3.4875, and the limit of
        // 2.075 wins over 2.335.
        s.Rect({cx, top - 0.08f}, {std::min(width + 0.16f, 2 * std::min(cx - limitL, limitR - cx)), 0.2f}, h.roof)
            .Outline(kInk, w);
        if (look.snow) s.Rect({cx, top + 0.05f}, {width, 0.1f}, snow);
    } else {
        s.Rect({cx, top - 0.1f}, {width - w, 0.12f}, Shade(h.facade, 0.88f));
    }

    const Vec2 win(0.6f, 0.72f);
    // The door reaches up to 1.17, so windows above it start at 1.75, where even the sill, down to
    // 1.31, clears it.
    const float firstFloor = h.door ? 1.75f : 1.0f;
    uint32_t k = static_cast<uint32_t>(seed);
    // A row fits only if its top stays 0.45 below the wall top. With walls to 4.5 a house without
    // a door gets rows at 1.0, 2.15 and 3.3; one with a door gets 1.75 and 2.9.
    for (float y = firstFloor; y + win.y * 0.5f < top - 0.45f; y += 1.15f) {
        for (int i = -1; i <= 1; i += 2) {
            // A seeded generator rather than a random source, so a house lights the same windows
            // each time it is drawn. Unsigned arithmetic makes the overflow wrap. Bits 16 and 17
            // are read because the low bits of such a sequence repeat quickly; three of their four
            // values mean lit.
            k = k * 1103515245u + 12345u;
            const bool lit = look.litWindows && ((k >> 16) & 3u) != 0;
            HouseWindow(s, {cx + i * width * 0.24f, y}, win, h.pane, h.accent, look, lit);
        }
    }
    if (h.door) {
        const Vec2 dc(cx, 0.62f);
        s.RoundRect(dc, {0.62f, 1.1f}, 0.28f, Shade(h.roof, 0.8f)).Outline(kInk, w);
        s.Line(dc + Vec2(0, -0.5f), dc + Vec2(0, 0.45f), 0.03f, Shade(h.roof, 0.55f));
        s.Circle(dc + Vec2(0.18f, -0.05f), 0.04f, kGold);
        // The step spans 0.02 to 0.12 and is drawn last to cover the foot of the door at 0.07.
        s.Rect({cx, 0.07f}, {0.8f, 0.1f}, Color::Hex(0xc9c2b6)).Outline(kInk, kThinLine);
    }
}

}  // namespace

SpritePtr LookSky(int look) {
    static std::array<SpritePtr, kLookCount> cache;
    return PerLook(cache, look, [](const StreetLook& l) {
        return Make({9.2f, 16.4f}, kCentre, [&](Sprite& s) {
            // Two bands meeting at the middle colour: smooth, with the light low in the sky.
            s.GradientRect({0, 8.2f - 16.4f * 0.3f}, {9.2f, 16.4f * 0.6f}, l.skyTop, l.skyMid);
            // The upper band ends at y = -1.64 and this one begins there; the extra 0.001 of
            // height overlaps the join so that no seam shows.
            s.GradientRect({0, 8.2f - 16.4f * 0.8f}, {9.2f, 16.4f * 0.4f + 0.001f}, l.skyMid, l.skyLow);
            if (l.stars) {
                // The fixed start gives the same 46 stars in each look that has them.
                uint32_t k = 0x51f15e7u;
                for (int i = 0; i < 46; ++i) {
                    k = k * 1664525u + 1013904223u;
                    const float x = -4.5f + 9.0f * static_cast<float>((k >> 8) & 0xffff) / 65535.0f;
                    k = k * 1664525u + 1013904223u;
                    // Heights run from 0.5 to 8.0, which keeps stars in the upper half and their
                    // discs inside the sprite's top at 8.2.
                    const float y = 0.5f + 7.5f * static_cast<float>((k >> 8) & 0xffff) / 65535.0f;
                    const float r = 0.018f + 0.02f * static_cast<float>(k & 7) / 7.0f;
                    s.Circle({x, y}, r, Alpha(kWhite, 0.55f + 0.4f * static_cast<float>((k >> 3) & 3) / 3.0f));
                }
            }
        });
    });
}

SpritePtr Sky() { return LookSky(0); }

SpritePtr Sun(int look) {
    static std::array<SpritePtr, kLookCount> cache;
    return PerLook(cache, look, [](const StreetLook& l) {
        return Make({2.8f, 2.8f}, kCentre, [&](Sprite& s) {
            // The glow goes first, under the disc, and its radius of 1.35 just fits the sprite's
            // half size of 1.4.
            SoftEllipse(s, {0, 0}, {1.35f, 1.35f}, Alpha(Mix(l.sun, kWhite, 0.6f), 0.45f), 4);
            if (l.moon) {
                s.Polygon(CirclePoints({0, 0}, 0.66f, 64), l.sun).Outline(l.sunRim, 0.05f);
                s.Circle({0.3f, 0.22f}, 0.12f, Alpha(l.sunRim, 0.5f));
                s.Circle({-0.2f, -0.25f}, 0.16f, Alpha(l.sunRim, 0.45f));
                s.Circle({-0.28f, 0.24f}, 0.08f, Alpha(l.sunRim, 0.5f));
            } else {
                s.Polygon(CirclePoints({0, 0}, 0.78f, 64), l.sun).Outline(l.sunRim, 0.07f);
                s.Ellipse({-0.25f, 0.25f}, {0.26f, 0.18f}, Alpha(kWhite, 0.45f));
            }
        });
    });
}

SpritePtr CloudPuff(int look, int variant) {
    // PerLook tells sprites apart by look alone, so each cloud shape needs an array of its own.
    static std::array<SpritePtr, kLookCount> cache[3];
    const int v = ((variant % 3) + 3) % 3;
    return PerLook(cache[v], look, [v](const StreetLook& l) {
        return Make({2.6f, 1.4f}, kCentre, [&](Sprite& s) {
            const float k = 1.0f;
            const Vec2 o(0, -0.2f);  // centres the cloud in its rect
            // Radii of the left, middle and right lumps, one row per variant.
            static const float kLumps[3][3] = {{0.38f, 0.55f, 0.36f}, {0.3f, 0.46f, 0.42f}, {0.42f, 0.5f, 0.28f}};
            const float* r = kLumps[v];
            // Merging the base bar and the lumps gives one outline around the cloud, with no lines
            // where the circles cross.
            Union(s,
                  {Part::Round(o + Vec2(0, -0.12f) * k, Vec2(2.2f, 0.5f) * k, 0.25f * k),
                   Part::Circle(o + Vec2(-0.6f, 0.08f) * k, r[0] * k), Part::Circle(o + Vec2(0.05f, 0.28f) * k, r[1] * k),
                   Part::Circle(o + Vec2(0.68f, 0.05f) * k, r[2] * k)},
                  l.cloud, l.cloudEdge, 0.06f);
            s.RoundRect(o + Vec2(0.05f, -0.2f) * k, Vec2(1.7f, 0.16f) * k, 0.08f * k, Mix(l.cloud, l.cloudEdge, 0.3f));
        });
    });
}

SpritePtr Skyline(int look) {  // 9.6 x 8, bottom centre: distant towers behind the houses
    static std::array<SpritePtr, kLookCount> cache;
    return PerLook(cache, look, [](const StreetLook& l) {
        return Make({9.6f, 8.0f}, kBottomCentre, [&](Sprite& s) {
            // The far colour's red value is part of the seed, so looks that differ there get
            // different towers, and changing that colour also reshuffles the skyline.
            uint32_t k = 0x2f6b1d3u + static_cast<uint32_t>(l.skylineFar.r * 1000);
            auto next = [&k] {
                k = k * 1664525u + 1013904223u;
                return static_cast<float>((k >> 8) & 0xffff) / 65535.0f;
            };
            // The far row comes first so that the near one overlaps it. Far towers are 5.6 to 7.4
            // high and near ones 4.6 to 6.0, so with a 0.5 mast the tallest reaches 7.9 of the 8
            // available.
            for (int row = 0; row < 2; ++row) {
                const Color c = row == 0 ? l.skylineFar : l.skylineNear;
                float x = -4.8f + (row == 0 ? 0.0f : 0.35f);
                while (x < 4.8f) {
                    const float w = 0.6f + 0.9f * next();
                    const float h = (row == 0 ? 5.6f : 4.6f) + (row == 0 ? 1.8f : 1.4f) * next();
                    // The extra 0.01 laps under the next tower and closes hairline gaps; the limit
                    // trims the last tower at the sprite's edge.
                    const float x1 = std::min(x + w + 0.01f, 4.8f);
                    s.Rect({(x + x1) * 0.5f, h * 0.5f}, {x1 - x, h}, c);
                    // The number is drawn before the edge test, so it is used up for each tower.
                    // Swapping the two conditions would change the towers that follow.
                    if (next() < 0.3f && x + w * 0.5f < 4.7f) s.Rect({x + w * 0.5f, h + 0.25f}, {0.06f, 0.5f}, c);  // a mast
                    if (l.litWindows)
                        for (float wy = 0.6f; wy < h - 0.3f; wy += 0.45f)
                            for (float wx = x + 0.15f; wx < std::min(x + w, 4.8f) - 0.15f; wx += 0.3f)
                                if (next() < 0.35f) s.Rect({wx + 0.06f, wy}, {0.1f, 0.14f}, Alpha(l.glass, 0.55f));
                    x += w;
                }
            }
        });
    });
}

SpritePtr LookHouses(int look) {  // 9.2 x 6, bottom centre
    static std::array<SpritePtr, kLookCount> cache;
    return PerLook(cache, look, [](const StreetLook& l) {
        return Make({9.2f, 6.0f}, kBottomCentre, [&](Sprite& s) {
            // Neighbours share an edge, so the row has no gaps. DrawHouse pulls the two outer
            // edges inward.
            static const float kEdges[5] = {-4.6f, -2.3f, 0.1f, 2.4f, 4.6f};
            static const Pane kPanes[4] = {Pane::Shutters, Pane::Curtains, Pane::Glass, Pane::Curtains};
            static const bool kDoors[4] = {false, true, false, true};
            for (int i = 0; i < 4; ++i) {
                const size_t u = static_cast<size_t>(i);
                const House h{kEdges[i], kEdges[i + 1], l.heights[u], l.facades[u], l.roofs[u], l.accents[u],
                              l.roofStyles[u], kPanes[i], kDoors[i]};
                // Seeds 3, 10, 17 and 24 give each house its own pattern of lit windows.
                DrawHouse(s, h, l, i * 7 + 3);
            }
        });
    });
}

SpritePtr StreetHouses() { return LookHouses(0); }

SpritePtr LookGround(int look) {  // 10 x 1.2, top centre: y = 0 is the walking surface
    static std::array<SpritePtr, kLookCount> cache;
    return PerLook(cache, look, [](const StreetLook& l) {
        return Make({10.0f, 1.2f}, {0.5f, 1.0f}, [&](Sprite& s) {
            const float w = 0.05f, hw = w * 0.5f;
            // The road fills the whole depth, and kerb and pavement are then laid over its upper
            // part.
            s.Rect({0, -0.6f}, {10 - w, 1.2f - w}, l.road).Outline(kInk, w);
            for (float x = -4.4f; x < 4.8f; x += 1.1f)
                s.RoundRect({x, -0.88f}, {0.6f, 0.08f}, 0.03f, Color::Hex(0xf1efe6));
            s.Rect({0, -0.49f}, {10 - w, 0.12f}, Color::Hex(0xa7abb3)).Outline(kInk, kThinLine);
            // Covers y = -0.025 to -0.43, where the kerb begins. The outline's upper half fills
            // the last bit up to the walking surface.
            s.Rect({0, -(0.43f + hw) * 0.5f}, {10 - w, 0.43f - hw}, l.pavement).Outline(kInk, w);
            for (float x = -4.6f; x < 4.8f; x += 0.8f)
                s.Line({x, -0.4f}, {x + 0.06f, -0.06f}, 0.025f, Shade(l.pavement, 0.85f));
            s.Rect({0, -0.06f}, {10 - w * 2, 0.04f}, Alpha(kWhite, 0.5f));
        });
    });
}

SpritePtr Ground() { return LookGround(0); }

SpritePtr Facade(int look) {  // 2.0 x 16, pivot at the top middle; the villain's window sits 1.45 below the top
    static std::array<SpritePtr, kLookCount> cache;
    return PerLook(cache, look, [](const StreetLook& l) {
        return Make({2.0f, 16.0f}, {0.5f, 1.0f}, [&](Sprite& s) {
            const float w = 0.05f;
            const Color wall = Mix(l.facades[0], l.roofs[0], 0.3f);
            const Color dark = Shade(wall, 0.8f);
            s.Rect({0, -8.0f}, {1.9f, 16.0f - w}, wall).Outline(kInk, w);
            // Cornice and roof line.
            s.Rect({0, -0.14f}, {2.0f - w, 0.22f}, l.roofs[1]).Outline(kInk, w);
            if (l.snow) s.Rect({0, -0.04f}, {1.96f, 0.07f}, kWhite);
            // Brick courses and pilasters give the wall some body.
            for (float y = -0.45f; y > -16.0f; y -= 0.36f) s.Line({-0.9f, y}, {0.9f, y}, 0.018f, dark);
            // The pilasters cover the ends of the brick lines, so they must come after them.
            s.Rect({-0.86f, -8.0f}, {0.12f, 15.8f}, Shade(wall, 0.9f));
            s.Rect({0.86f, -8.0f}, {0.12f, 15.8f}, Shade(wall, 0.9f));
            // Two closed windows per floor below the villain's, down the tower.
            uint32_t k = 5;
            // Eight rows, from -3.3 to -13.8. The first window's top is at -2.97, which leaves the
            // wall above free for the villain's window.
            for (float y = -3.3f; y > -15.0f; y -= 1.5f) {
                for (int i = -1; i <= 1; i += 2) {
                    k = k * 1103515245u + 12345u;
                    const bool lit = l.litWindows && ((k >> 16) & 3u) != 0;
                    // With its sill the window reaches from 0.13 to 0.77 off the middle, just
                    // short of the pilaster at 0.8.
                    HouseWindow(s, {i * 0.45f, y}, {0.5f, 0.66f}, Pane::Glass, l.accents[2], l, lit);
                }
            }
        });
    });
}

}  // namespace inkfuse::art
