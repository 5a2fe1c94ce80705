/*
 * Draws the small pictures of the home screen as vector shapes on unit squares. On its first call
 * a picture function runs its drawing lambda through Make and keeps the result in a function-local
 * static; later calls hand back the same pointer, so callers share one sprite. Coordinates run
 * from -0.5 to 0.5 around the centre. Shapes are painted in call order, so a shape covers what was
 * drawn before it, and reordering the lines changes the picture.
 */
#include "content/ArtHome.h"

#include <cmath>
#include <memory>
#include <vector>

namespace inkfuse::art {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Vec2;

constexpr Color kInk = Color::Hex(0x23263a);
constexpr Color kPaper = Color::Hex(0xfdfcf7);
constexpr Color kTile = Color::Hex(0x4f9dde);
constexpr Color kGold = Color::Hex(0xffb703);
constexpr Color kRed = Color::Hex(0xe63946);
constexpr Color kSteel = Color::Hex(0x8d99ae);
constexpr Color kBomb = Color::Hex(0x30334a);

template <class Draw>
SpritePtr Make(Draw draw) {
    auto s = std::make_shared<Sprite>(Vec2(1, 1));
    draw(*s);
    return s;
}

}  // namespace

// The shadow sits 0.04 lower than the tile and ends at y -0.48, while the tile with half its
// outline ends at -0.46, so a thin strip stays visible below.
SpritePtr StageTile() {
    static const SpritePtr s = Make([](Sprite& s) {
        s.RoundRect({0, -0.03f}, {0.94f, 0.9f}, 0.16f, Color(0.08f, 0.09f, 0.16f, 0.3f));
        s.RoundRect({0, 0.01f}, {0.92f, 0.9f}, 0.16f, kTile).Outline(kInk, 0.04f);
        s.RoundRect({0, 0.28f}, {0.78f, 0.22f}, 0.1f, Color(1, 1, 1, 0.18f));
    });
    return s;
}

// Uses the same rectangle as StageTile, so the two line up; the outline reaches 0.46 + 0.035 =
// 0.495 sideways, just inside the square.
SpritePtr ReleaseMark() {
    static const SpritePtr s = Make([](Sprite& s) {
        s.RoundRect({0, 0.01f}, {0.92f, 0.9f}, 0.16f, Color::Hex(0xfff1c1)).Outline(kGold, 0.07f);
    });
    return s;
}

SpritePtr LockMark() {
    static const SpritePtr s = Make([](Sprite& s) {
        s.Arc({0, 0.1f}, 0.17f, 0, 180, 0.08f, kSteel);
        // The two legs carry the half ring straight down from y 0.1 to -0.02. The body starts at
        // 0.05 and is painted afterwards, which hides their ends.
        s.Rect({-0.17f, 0.04f}, {0.08f, 0.12f}, kSteel);
        s.Rect({0.17f, 0.04f}, {0.08f, 0.12f}, kSteel);
        s.RoundRect({0, -0.14f}, {0.5f, 0.38f}, 0.06f, kGold).Outline(kInk, 0.04f);
        s.Circle({0, -0.1f}, 0.05f, kInk);
        s.Rect({0, -0.18f}, {0.04f, 0.1f}, kInk);
    });
    return s;
}

SpritePtr PageDot() {
    static const SpritePtr s = Make([](Sprite& s) { s.Circle({0, 0}, 0.4f, kPaper).Outline(kInk, 0.08f); });
    return s;
}

SpritePtr PageDotMark() {
    static const SpritePtr s = Make([](Sprite& s) { s.Circle({0, 0}, 0.26f, kInk); });
    return s;
}

SpritePtr GearIcon() {
    static const SpritePtr s = Make([](Sprite& s) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 32; ++i) {
            const float a = static_cast<float>(i) * 2.0f * 3.14159265f / 32.0f;
            // Points go in pairs, two out at 0.42 and two in at 0.32: i = 0, 1 are outer, 2, 3
            // inner, 4, 5 outer again. 32 points thus give eight flat-topped teeth.
            const float r = (i / 2) % 2 == 0 ? 0.42f : 0.32f;
            pts.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        s.Polygon(pts, kPaper).Outline(kInk, 0.05f);
        s.Circle({0, 0}, 0.13f, kInk);
    });
    return s;
}

SpritePtr PrevIcon() {
    static const SpritePtr s = Make([](Sprite& s) {
        s.Polygon({{-0.38f, 0}, {0.02f, 0.34f}, {0.02f, 0.12f}, {0.36f, 0.12f}, {0.36f, -0.12f}, {0.02f, -0.12f},
                   {0.02f, -0.34f}},
                  kPaper)
            .Outline(kInk, 0.06f);
    });
    return s;
}

SpritePtr SoundIcon() {
    static const SpritePtr s = Make([](Sprite& s) {
        s.Polygon({{-0.36f, 0.12f}, {-0.18f, 0.12f}, {0.04f, 0.32f}, {0.04f, -0.32f}, {-0.18f, -0.12f},
                   {-0.36f, -0.12f}},
                  kPaper)
            .Outline(kInk, 0.05f);
        s.Arc({0.04f, 0}, 0.18f, -50, 50, 0.06f, kInk);
        s.Arc({0.04f, 0}, 0.32f, -50, 50, 0.06f, kInk);
    });
    return s;
}

SpritePtr VibrationIcon() {
    static const SpritePtr s = Make([](Sprite& s) {
        s.RoundRect({0, 0}, {0.36f, 0.66f}, 0.06f, kPaper).Outline(kInk, 0.05f);
        s.Rect({0, 0.02f}, {0.24f, 0.44f}, Color::Hex(0xa9def9));
        for (float side : {-1.0f, 1.0f}) {
            s.Line({side * 0.3f, 0.2f}, {side * 0.3f, -0.2f}, 0.05f, kInk, engine::LineCap::Round);
            s.Line({side * 0.4f, 0.12f}, {side * 0.4f, -0.12f}, 0.05f, kInk, engine::LineCap::Round);
        }
    });
    return s;
}

SpritePtr OffSlash() {
    static const SpritePtr s = Make([](Sprite& s) {
        // The wider paper stroke goes first and leaves a rim of 0.025 along both sides of the red
        // one, which parts it from dark lines underneath.
        s.Line({-0.38f, -0.38f}, {0.38f, 0.38f}, 0.12f, kPaper, engine::LineCap::Round);
        s.Line({-0.36f, -0.36f}, {0.36f, 0.36f}, 0.07f, kRed, engine::LineCap::Round);
    });
    return s;
}

SpritePtr TitleBomb() {
    static const SpritePtr s = Make([](Sprite& s) {
        // The ball is set low and left to make room for the fuse, whose spark tops out at 0.44 +
        // 0.06 = 0.5, the edge of the square.
        s.Circle({-0.04f, -0.06f}, 0.36f, kBomb).Outline(kInk, 0.04f);
        s.Circle({-0.16f, 0.06f}, 0.08f, Color(1, 1, 1, 0.35f));
        s.Rect({0.18f, 0.26f}, {0.14f, 0.1f}, kSteel);
        s.Line({0.2f, 0.3f}, {0.3f, 0.42f}, 0.04f, Color::Hex(0x8d6e63));
        s.Circle({0.32f, 0.44f}, 0.06f, kGold);
    });
    return s;
}

}  // namespace inkfuse::art
