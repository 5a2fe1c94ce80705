#pragma once
// Shared palette and drawing helpers of the art files (not part of the game's interface).
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "content/Art.h"

namespace inkfuse::art::kit {

using engine::Color;
using engine::Sprite;
using engine::Vec2;
using Points = std::vector<Vec2>;

// --- Palette: one dark ink for every outline, and a bright town around it ---
inline constexpr Color kInk = Color::Hex(0x23263a);
inline constexpr Color kWhite = Color::Hex(0xfdfcf7);
inline constexpr Color kCream = Color::Hex(0xfff4dc);
inline constexpr Color kSkin = Color::Hex(0xf6c7a1);
inline constexpr Color kRed = Color::Hex(0xe63946);
inline constexpr Color kOrange = Color::Hex(0xf4812a);
inline constexpr Color kYellow = Color::Hex(0xffd23f);
inline constexpr Color kGold = Color::Hex(0xffb703);
inline constexpr Color kGreen = Color::Hex(0x52b788);
inline constexpr Color kBlue = Color::Hex(0x3a86ff);
inline constexpr Color kSteel = Color::Hex(0x8d99ae);
inline constexpr Color kIron = Color::Hex(0x3d4451);
inline constexpr Color kBombBlack = Color::Hex(0x30334a);
inline constexpr Color kWood = Color::Hex(0xa0673a);
inline constexpr Color kBrick = Color::Hex(0xc4583f);
inline constexpr Color kShadow = Color(0.08f, 0.09f, 0.16f, 0.32f);

// Outline widths: world props, big backdrop pieces, small details.
inline constexpr float kLine = 0.04f;
inline constexpr float kThinLine = 0.025f;

inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kBottomCentre{0.5f, 0.0f};

// A new sprite drawn by `draw`; its mesh is made on its first draw.
template <class Draw>
SpritePtr Make(Vec2 size, Vec2 pivot, Draw&& draw) {
    auto s = std::make_shared<Sprite>(size, pivot);
    std::forward<Draw>(draw)(*s);
    return s;
}
SpritePtr Finish(Sprite&& s);

Color Mix(const Color& a, const Color& b, float t);
Color Shade(const Color& c, float f);  // scales rgb, keeps alpha
Color Alpha(const Color& c, float a);
Color Grey(const Color& c);            // a washed-out grey of similar lightness

Vec2 Rot(Vec2 v, float deg);
Points Rotated(Points pts, float deg, Vec2 about = {0, 0});
Points Translated(Points pts, Vec2 by);
Points RectPoints(Vec2 centre, Vec2 size);
Points ArcPoints(Vec2 centre, Vec2 radii, float fromDeg, float toDeg, int segments);
Points CirclePoints(Vec2 centre, float r, int segments = 32);
Points RoundRectPoints(Vec2 centre, Vec2 size, float r, int cornerSegments = 6);
Points StarPoints(Vec2 centre, int tips, float outer, float inner, float rotDeg = 90);
// The part of `subject` inside the convex polygon `clip` (Sutherland-Hodgman).
Points ClipConvex(std::span<const Vec2> subject, std::span<const Vec2> clip);

// Filled polygon clipped to a convex region, skipped when nothing is left.
void ClippedPolygon(Sprite& s, std::span<const Vec2> shape, std::span<const Vec2> clip, const Color& c);

// Shapes merged under one outline: each is first drawn grown by half the outline width in the
// outline colour, then all are filled shrunk by half, so inner seams vanish.
struct Part {
    enum class Kind { Circle, RoundRect, Polygon };
    Kind kind;
    Vec2 centre{0, 0};
    Vec2 size{0, 0};  // circle: radii; round rect: full size
    float radius = 0;
    Points points;  // polygon: convex only, grown along its vertex normals
    static Part Circle(Vec2 c, float r) { return {Kind::Circle, c, {r, r}, r, {}}; }
    static Part Ellipse(Vec2 c, Vec2 radii) { return {Kind::Circle, c, radii, 0, {}}; }
    static Part Round(Vec2 c, Vec2 size, float r) { return {Kind::RoundRect, c, size, r, {}}; }
    static Part Poly(Points p) { return {Kind::Polygon, {0, 0}, {0, 0}, 0, std::move(p)}; }
};
void Union(Sprite& s, std::span<const Part> parts, const Color& fill, const Color& outline, float width);
inline void Union(Sprite& s, std::initializer_list<Part> parts, const Color& fill, const Color& outline,
                  float width) {
    Union(s, std::span<const Part>(parts.begin(), parts.size()), fill, outline, width);
}

// A straight arrow from `from` to `to` with a triangular head, filled with an outline.
void Arrow(Sprite& s, Vec2 from, Vec2 to, float shaft, float headWidth, float headLength, const Color& fill,
           const Color& outline, float width);
// A circular arrow along radius r from `fromDeg` to `toDeg` (either way round), head at the end.
void CircleArrow(Sprite& s, Vec2 centre, float r, float fromDeg, float toDeg, float shaft, float headWidth,
                 float headLength, const Color& fill, const Color& outline, float width);
// A soft, outline-free ellipse made of a few layers (shadows, glows).
void SoftEllipse(Sprite& s, Vec2 centre, Vec2 radii, const Color& c, int layers = 3);
// Copies another sprite's shapes, scaled about its pivot and moved by `offset`; outlines get an
// extra factor so small icons keep bold edges.
void Stamp(Sprite& dst, const Sprite& src, Vec2 offset, float scale, float outlineScale = 1.0f);
// A small bomb of ball radius r with its fuse (icons and symbols).
void MiniBomb(Sprite& s, Vec2 centre, float r, const Color& ball, float width);

}  // namespace inkfuse::art::kit
