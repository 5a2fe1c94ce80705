/*
 * Holds the game's pictures to a table of stated sizes and pivots, and checks that they are
 * shared, drawn to scale and distinct within their families. AllArt is the common source: one test
 * measures each entry's mesh, and the contact sheet draws the same entries in a labelled grid
 * beside a composed street. Measuring needs only the sprite data, so those tests run without an
 * engine; the sheet uses the engine fixture, a camera and one rendered frame. A picture added to
 * the table is covered by both.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/Art.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "support/EngineFixture.h"

namespace art = inkfuse::art;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// One row of the table. The picture is held as a function rather than a sprite, so a test can ask
// for it twice and see whether both calls give the same object.
struct Entry {
    std::string name;
    std::function<art::SpritePtr()> make;
    // Width and height in world units at scale 1.
    Vec2 size;
    // A fraction of the size, measured from the lower left corner. The cannon barrel's 0.3 / 1.4
    // puts the pivot 0.3 units from the left end of a picture 1.4 units wide, and at half its
    // height.
    Vec2 pivot;
};

constexpr Vec2 kC{0.5f, 0.5f};
// For things that stand on their position: the picture extends upwards from it.
constexpr Vec2 kBottom{0.5f, 0.0f};

// Every picture with the size and pivot the game's colliders and layouts rely on.
const std::vector<Entry>& AllArt() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and the sheet can index it freely.
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t = {
            {"Sky", art::Sky, {9.2f, 16.4f}, kC},
            {"StreetHouses", art::StreetHouses, {9.2f, 6}, kBottom},
            {"Ground", art::Ground, {10, 1.2f}, {0.5f, 1}},
            {"SideWall", art::SideWall, {0.4f, 16}, kC},
            {"WindowFrame", art::WindowFrame, {1.6f, 1.6f}, kC},
            {"WindowDoor", art::WindowDoor, {0.8f, 1.4f}, {0, 0.5f}},
            {"Villain", art::Villain, {1.0f, 1.2f}, kBottom},
            {"VillainArm", art::VillainArm, {0.7f, 0.2f}, {0, 0.5f}},
            {"WindowShadow", art::WindowShadow, {1.2f, 0.35f}, kC},
            {"WindowGaugeBack", art::WindowGaugeBack, {1.0f, 0.24f}, kC},
            {"WindowGaugeFill", art::WindowGaugeFill, {1.0f, 0.24f}, kC},
            {"Bomb", art::Bomb, {0.8f, 0.8f}, kC},
            {"HeavyBomb", art::HeavyBomb, {1.0f, 1.0f}, kC},
            {"TimeBomb", art::TimeBomb, {0.8f, 0.8f}, kC},
            {"Scissors", art::Scissors, {0.8f, 0.5f}, kC},
            {"Explosion", art::Explosion, {1, 1}, kC},
            {"Smoke", art::Smoke, {1, 1}, kC},
            {"HitSpark", art::HitSpark, {0.4f, 0.4f}, kC},
            {"GoalSparkle", art::GoalSparkle, {0.8f, 0.8f}, kC},
            {"BreakBits", art::BreakBits, {1.0f, 0.3f}, kC},
            {"CutMark", art::CutMark, {0.6f, 0.6f}, kC},
            {"Bin", art::Bin, {1.4f, 1.2f}, kBottom},
            {"BinFront", art::BinFront, {1.4f, 1.2f}, kBottom},
            {"BinShadow", art::BinShadow, {1.6f, 0.3f}, kC},
            {"BinLit", art::BinLit, {1.4f, 1.2f}, kBottom},
            {"BounceHalf", art::BounceHalf, {2.0f, 0.3f}, kC},
            {"BounceOne", art::BounceOne, {2.0f, 0.3f}, kC},
            {"NoBounce", art::NoBounce, {2.0f, 0.3f}, kC},
            {"Spring", art::Spring, {1.0f, 0.8f}, kC},
            {"Block", art::Block, {1, 1}, kC},
            {"Fire", art::Fire, {1.0f, 1.2f}, kC},
            {"WindmillBlades", art::WindmillBlades, {2, 2}, kC},
            {"WindmillPost", art::WindmillPost, {0.3f, 2}, kC},
            {"SwingPivot", art::SwingPivot, {0.4f, 0.4f}, kC},
            {"CannonBarrel", art::CannonBarrel, {1.4f, 0.6f}, {0.3f / 1.4f, 0.5f}},
            {"CannonBase", art::CannonBase, {1.0f, 0.7f}, kC},
            {"HandleCross", art::HandleCross, {1, 1}, kC},
            {"HandleLateral", art::HandleLateral, {1, 1}, kC},
            {"HandleVertical", art::HandleVertical, {1, 1}, kC},
            {"HandleRotate", art::HandleRotate, {1, 1}, kC},
            {"TutorialHand", art::TutorialHand, {0.9f, 1.1f}, kC},
            {"TutorialArrow", art::TutorialArrow, {1.6f, 0.4f}, kC},
            {"Panel", art::Panel, {4, 3}, kC},
            {"StarLit", art::StarLit, {1, 1}, kC},
            {"StarShadow", art::StarShadow, {1, 1}, kC},
            {"GaugeBack", art::GaugeBack, {4, 0.5f}, kC},
            {"RetryIcon", art::RetryIcon, {1, 1}, kC},
            {"HomeIcon", art::HomeIcon, {1, 1}, kC},
            {"NextIcon", art::NextIcon, {1, 1}, kC},
            {"InkDrop", art::InkDrop, {1, 1}, kC},
            {"NowMark", art::NowMark, {0.4f, 0.7f}, kC},
            {"ParticleDot", art::ParticleDot, {1, 1}, kC},
            {"ParticlePuff", art::ParticlePuff, {1, 1}, kC},
            {"ParticleSpark", art::ParticleSpark, {1, 0.4f}, kC},
            {"ParticleChip", art::ParticleChip, {1, 1}, kC},
            {"ParticleStar", art::ParticleStar, {1, 1}, kC},
            {"ParticleRing", art::ParticleRing, {1, 1}, kC},
            {"ButtonFace(green)", [] { return art::ButtonFace(Color::Hex(0x52b788)); }, {3, 1}, kC},
            {"ButtonFace(orange)", [] { return art::ButtonFace(Color::Hex(0xf4812a)); }, {3, 1}, kC},
            {"GaugeFill(blue)", [] { return art::GaugeFill(Color::Hex(0x3a86ff)); }, {4, 0.5f}, kC},
        };
        // The numbered families capture their index by value, because the functions are called
        // long after the loops have ended.
        for (int i = 0; i < 4; ++i)
            t.push_back({"Firework(" + std::to_string(i) + ")", [i] { return art::Firework(i); }, {1.6f, 1.6f}, kC});
        for (int i = 0; i < 3; ++i)
            t.push_back({"SwingBar(" + std::to_string(i) + ")", [i] { return art::SwingBar(i); }, {2.4f, 0.3f}, kC});
        for (int i = 0; i < 4; ++i) {
            t.push_back({"BombIcon(" + std::to_string(i) + ")", [i] { return art::BombIcon(i); }, {1, 1}, kC});
            t.push_back({"BombIconDone(" + std::to_string(i) + ")", [i] { return art::BombIconDone(i); }, {1, 1}, kC});
        }
        // Each index yields six background pieces and three clouds. A cloud's variant follows the
        // bracket, so CloudPuff(2)1 is look 2, variant 1.
        for (int i = 0; i < 6; ++i) {
            const std::string n = "(" + std::to_string(i) + ")";
            t.push_back({"LookSky" + n, [i] { return art::LookSky(i); }, {9.2f, 16.4f}, kC});
            t.push_back({"LookHouses" + n, [i] { return art::LookHouses(i); }, {9.2f, 6}, kBottom});
            t.push_back({"LookGround" + n, [i] { return art::LookGround(i); }, {10, 1.2f}, {0.5f, 1}});
            t.push_back({"Skyline" + n, [i] { return art::Skyline(i); }, {9.6f, 8}, kBottom});
            t.push_back({"Sun" + n, [i] { return art::Sun(i); }, {2.8f, 2.8f}, kC});
            t.push_back({"Facade" + n, [i] { return art::Facade(i); }, {2, 16}, {0.5f, 1}});
            for (int v = 0; v < 3; ++v)
                t.push_back({"CloudPuff" + n + std::to_string(v), [i, v] { return art::CloudPuff(i, v); }, {2.6f, 1.4f}, kC});
        }
        // Citizens and dancers are numbered from 1, unlike the families above, which start at 0.
        for (int i = 1; i <= 14; ++i)
            t.push_back({"Citizen(" + std::to_string(i) + ")", [i] { return art::Citizen(i); }, {0.8f, 1.4f}, kBottom});
        for (int i = 1; i <= 3; ++i)
            t.push_back({"Dancer(" + std::to_string(i) + ")", [i] { return art::Dancer(i); }, {0.9f, 1.6f}, kBottom});
        return t;
    }();
    return table;
}

// The drawn extent of a sprite's mesh in local units (edge feathering left out: it is a pixel
// wide at any scale).
engine::Rect MeshBounds(const engine::Sprite& s) {
    // Starts inside out, so the first vertex sets both corners. A sprite without vertices would
    // leave it that way, with a negative width and height.
    engine::Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const engine::SpriteVertex& v : s.vertices()) {
        // Taken per component: the lowest x and the lowest y may come from different vertices.
        r.min = glm::min(r.min, v.position);
        r.max = glm::max(r.max, v.position);
    }
    return r;
}

// The fill colours in drawing order: two skins that only move shapes around would still match.
std::vector<std::tuple<float, float, float, float>> Palette(const engine::Sprite& s) {
    std::vector<std::tuple<float, float, float, float>> out;
    // Repeated colours are kept and alpha counts too, so two palettes match only if they have the
    // same number of shapes with the same colours in the same order.
    for (const auto& p : s.primitives()) out.emplace_back(p.color.r, p.color.g, p.color.b, p.color.a);
    return out;
}

TEST(ArtTest, EveryPictureIsDrawnInsideItsStatedRectAndBuiltOnce) {
    for (const Entry& e : AllArt()) {
        SCOPED_TRACE(e.name);
        const art::SpritePtr s = e.make();
        // ASSERT rather than EXPECT, since the sprite is dereferenced below; a missing picture
        // ends the test, and the trace names it.
        ASSERT_NE(s, nullptr);
        // Compares pointers. Other tests depend on this sharing when they recognise a skin by its
        // sprite.
        EXPECT_EQ(e.make(), s) << "built again instead of shared";
        EXPECT_FALSE(s->empty());
        EXPECT_FALSE(s->indices().empty());
        EXPECT_NEAR(s->size().x, e.size.x, 1e-5f);
        EXPECT_NEAR(s->size().y, e.size.y, 1e-5f);
        EXPECT_NEAR(s->pivot().x, e.pivot.x, 1e-5f);
        EXPECT_NEAR(s->pivot().y, e.pivot.y, 1e-5f);

        // The rect lies around the pivot: the bin, 1.4 by 1.2 with its pivot at the bottom centre,
        // spans x from -0.7 to 0.7 and y from 0 to 1.2. Mesh vertices use the same local units, so
        // the two can be compared directly.
        const engine::Rect rect = s->rect();
        const engine::Rect drawn = MeshBounds(*s);
        // A small slack in world units for rounding; anything drawn further out than this fails.
        const float tol = 0.003f;
        EXPECT_GE(drawn.min.x, rect.min.x - tol);
        EXPECT_GE(drawn.min.y, rect.min.y - tol);
        EXPECT_LE(drawn.max.x, rect.max.x + tol);
        EXPECT_LE(drawn.max.y, rect.max.y + tol);
        // Drawn at the stated scale, not a fraction of it.
        EXPECT_GE(drawn.width(), 0.6f * rect.width());
        // For the sky, 16.4 units tall, the drawing must cover at least 9.84 units of height.
        EXPECT_GE(drawn.height(), 0.6f * rect.height());
    }
}

// The picture's rect cannot stand in for the ball: the bomb's is 0.8 wide and reaches to -0.4,
// while the ball itself has to end at -0.3.
TEST(ArtTest, ThrowablesFillTheirColliderRadius) {
    // The ball's outer edge is where its circle collider ends.
    const struct {
        const char* name;
        art::SpritePtr (*make)();
        float radius;
    } balls[] = {{"Bomb", art::Bomb, 0.3f}, {"HeavyBomb", art::HeavyBomb, 0.38f}, {"TimeBomb", art::TimeBomb, 0.32f}};
    for (const auto& b : balls) {
        SCOPED_TRACE(b.name);
        // These pictures have their pivot in the centre, so the ball's left and bottom edges lie
        // at minus its radius.
        const engine::Rect drawn = MeshBounds(*b.make());
        // The fuse and bells stick out at the top and right; left and bottom are the ball.
        EXPECT_NEAR(drawn.min.x, -b.radius, 0.01f);
        EXPECT_NEAR(drawn.min.y, -b.radius, 0.01f);
    }
}

TEST(ArtTest, SkinsAndKindsAreDistinctPictures) {
    const struct {
        const char* family;
        std::function<art::SpritePtr(int)> make;
        // Both ends are inclusive, and the first is 1 or 0 depending on how the family is
        // numbered.
        int first, last;
    } families[] = {
        {"Citizen", art::Citizen, 1, 14},     {"Dancer", art::Dancer, 1, 3},
        {"Firework", art::Firework, 0, 3},    {"SwingBar", art::SwingBar, 0, 2},
        {"BombIcon", art::BombIcon, 0, 3},    {"BombIconDone", art::BombIconDone, 0, 3},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(f.family);
        std::set<std::vector<std::tuple<float, float, float, float>>> seen;
        // Inserting a palette that is already in the set reports false, so a repeat fails at the
        // index of the later picture.
        for (int i = f.first; i <= f.last; ++i) EXPECT_TRUE(seen.insert(Palette(*f.make(i))).second) << i;
        // Out-of-range skins fall back on a real picture rather than nothing.
        EXPECT_NE(f.make(f.last + 1), nullptr);
        // A negative index is out of range for the families starting at 0 as well as those
        // starting at 1.
        EXPECT_NE(f.make(-1), nullptr);
    }
    // A finished bomb's icon must differ in its colours from the open one of the same kind, not
    // just in the placing of its shapes.
    for (int k = 0; k < 4; ++k) EXPECT_NE(Palette(*art::BombIcon(k)), Palette(*art::BombIconDone(k))) << k;
    // Here the pointers are compared: sprites are shared between calls, and two colours must not
    // end up with the same shared sprite.
    EXPECT_NE(art::ButtonFace(Color::Hex(0x52b788)), art::ButtonFace(Color::Hex(0xf4812a)));
    EXPECT_NE(art::GaugeFill(Color::Hex(0x52b788)), art::GaugeFill(Color::Hex(0xf4812a)));
}

// The front is drawn over bombs lying in the bin, so it must leave the upper part free and yet
// line up with the whole bin at the bottom.
TEST(ArtTest, BinFrontIsOnlyTheLowerFrontOfTheBin) {
    const engine::Rect whole = MeshBounds(*art::Bin()), front = MeshBounds(*art::BinFront());
    EXPECT_LT(front.max.y, whole.max.y - 0.1f);  // the back rim stays behind the bombs
    EXPECT_NEAR(front.min.y, whole.min.y, 1e-4f);
    // Fewer shapes than the whole bin, so the front cannot be the complete picture merely cut
    // lower.
    EXPECT_LT(art::BinFront()->primitives().size(), art::Bin()->primitives().size());
}

// A contact sheet of every picture for looking at by eye:
//   INKFUSE_ART_SHEET=/tmp/art.png build/debug/tests/inkfuse_tests --gtest_filter=ArtSheet.*
class ArtSheet : public testing_support::EngineFixture {};

// Makes an underlay with the size and pivot of the given sprite, so placing both at the same point
// and scale lines them up. It shows the stated rect as a faint outlined box and the pivot as a
// dot, which makes a drawing that strays from its rect visible. The line width is in the sprite's
// local units, and a new sprite is made on each call.
art::SpritePtr NominalRectMark(const engine::Sprite& s, float lineWidth) {
    auto m = std::make_shared<engine::Sprite>(s.size(), s.pivot());
    const engine::Rect r = s.rect();
    m->Rect(r.center(), r.size(), Color(1, 1, 1, 0.08f)).Outline(Color(1, 1, 1, 0.45f), lineWidth);
    // The local origin is the pivot, so the dot marks the point by which the game positions the
    // picture.
    m->Circle({0, 0}, lineWidth * 2.5f, Color::Hex(0xff006e));
    return m;
}

// Puts the sprite's pivot, not its centre, at the given point; the angle is in degrees about z.
// The object is returned so that a caller can adjust what the uniform scale cannot express.
engine::GameObject* Place(engine::Scene& scene, const art::SpritePtr& sprite, Vec2 at, float scale = 1,
                          float angle = 0) {
    engine::GameObject* go = scene.CreateObject("art");
    go->transform().SetPosition(Vec3(at, 0));
    go->transform().SetLocalScale(Vec3(scale, scale, 1));
    go->transform().SetLocalEulerAngles(Vec3(0, 0, angle));
    go->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    return go;
}

// The street as a stage would put it together, at game scale, centred on `c`.
void Street(engine::Scene& scene, Vec2 c) {
    // Everything lies at z 0 and no sorting is set, so the calls run from background to foreground
    // and their order should be kept.
    Place(scene, art::Sky(), c);
    // The houses have their pivot at the bottom and the ground at the top, so the same height of
    // -6.6 makes the houses stand exactly where the ground begins.
    Place(scene, art::StreetHouses(), c + Vec2(0, -6.6f));
    Place(scene, art::Ground(), c + Vec2(0, -6.6f));
    Place(scene, art::SideWall(), c + Vec2(-4.5f, 0));
    Place(scene, art::SideWall(), c + Vec2(4.5f, 0));
    for (float x : {-2.6f, 1.8f}) {
        const Vec2 w = c + Vec2(x, 5.4f);
        Place(scene, art::WindowFrame(), w);
        Place(scene, art::Villain(), w + Vec2(-0.05f, -0.5f));
        Place(scene, art::VillainArm(), w + Vec2(0.2f, -0.2f), 1, 30);
        // The door's pivot is its hinge on the left edge. Narrowing it to 0.15 after placing makes
        // it look swung open, and the negative width below mirrors it for the right side of the
        // window.
        Place(scene, art::WindowDoor(), w + Vec2(-0.8f, 0.07f))->transform().SetLocalScale(Vec3(0.15f, 1, 1));
        Place(scene, art::WindowDoor(), w + Vec2(0.8f, 0.07f))->transform().SetLocalScale(Vec3(-0.15f, 1, 1));
        Place(scene, art::WindowShadow(), w + Vec2(0, -0.95f));
    }
    Place(scene, art::Bomb(), c + Vec2(-2.0f, 3.2f), 1, 20);
    Place(scene, art::HeavyBomb(), c + Vec2(1.4f, 2.6f));
    Place(scene, art::TimeBomb(), c + Vec2(-0.3f, 1.4f));
    Place(scene, art::BounceHalf(), c + Vec2(-2.2f, 0.6f), 1, -12);
    Place(scene, art::Spring(), c + Vec2(2.6f, -1.2f));
    Place(scene, art::WindmillPost(), c + Vec2(-1.5f, -3.4f));
    Place(scene, art::WindmillBlades(), c + Vec2(-1.5f, -2.4f), 1, 20);
    Place(scene, art::Block(), c + Vec2(0.9f, -3.3f));
    Place(scene, art::Fire(), c + Vec2(3.2f, -3.6f));
    Place(scene, art::HandleLateral(), c + Vec2(-2.2f, 0.6f), 0.8f);
    Place(scene, art::BinShadow(), c + Vec2(1.9f, -6.62f));
    // Bin, bomb and bin front go in as a sandwich, so the bomb appears inside: before the back rim
    // and behind the front wall.
    Place(scene, art::Bin(), c + Vec2(1.9f, -6.6f));
    Place(scene, art::Bomb(), c + Vec2(1.8f, -5.72f));
    Place(scene, art::BinFront(), c + Vec2(1.9f, -6.6f));
    // Steps through the skins as 1, 4, 7, 10 and 13, standing from x -3.6 to -0.2 relative to the
    // street's centre.
    for (int i = 0; i < 5; ++i) Place(scene, art::Citizen(i * 3 + 1), c + Vec2(-3.6f + 0.85f * i, -6.9f));
    Place(scene, art::Explosion(), c + Vec2(2.7f, 4.0f), 0.8f);
}

TEST_F(ArtSheet, ContactSheet) {
    // Every picture drawn together; INKFUSE_ART_SHEET keeps the PNG to look at.
    const char* keep = std::getenv("INKFUSE_ART_SHEET");
    // An unset and an empty variable both fall back to a temporary file, whose name carries the
    // process id so that test runs side by side do not share it.
    const std::string path = keep && *keep ? std::string(keep)
                                           : (std::filesystem::temp_directory_path() /
                                              ("inkfuse-art-" + std::to_string(::getpid()) + ".png"))
                                                 .string();

    // Pixels per world unit, the size of a grid cell and the left edge of the grid. The street is
    // centred at x 4.8 and its ground is 10 wide, so it ends at 9.8, just where the grid begins.
    constexpr float kPpu = 110, kCellW = 2.2f, kCellH = 2.5f, kGridX = 9.8f;
    constexpr int kColumns = 11;
    const auto& all = AllArt();
    // Division rounded up: the table's 146 pictures give (146 + 10) / 11 = 14 rows, the last one
    // partly filled.
    const int rows = (static_cast<int>(all.size()) + kColumns - 1) / kColumns;
    const float worldW = kGridX + kColumns * kCellW + 0.2f;
    // The lower bound keeps room for the street, whose sky is 16.4 tall, even with a short table.
    // With 14 rows the grid decides: 14 * 2.5 + 0.3 = 35.3.
    const float worldH = std::max(16.8f, rows * kCellH + 0.3f);
    // Takes its proportions from the same world size as the camera, so nothing is stretched or cut
    // off; 34.2 by 35.3 units come to about 3762 by 3883 pixels.
    engine().SetScreenSize(static_cast<int>(worldW * kPpu), static_cast<int>(worldH * kPpu));

    engine::GameObject* cam = scene().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition(Vec3(worldW * 0.5f, worldH * 0.5f, -10));
    auto* camera = cam->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height. With the camera at the middle of the
    // sheet, the view runs from 0 to worldH, and the width follows from the screen's proportions.
    camera->orthographicSize = worldH * 0.5f;
    camera->backgroundColor = Color::Hex(0x6b7a8f);

    // The street's centre sits 8.4 below the top edge, which leaves 0.2 above the sky.
    Street(scene(), {4.8f, worldH - 8.4f});
    for (size_t i = 0; i < all.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Rows count downwards from the top while y grows upwards, hence the subtraction. Picture
        // 12 falls in column 1, row 1, so with 14 rows its cell is centred at x 13.1, y 31.4.
        const Vec2 cell(kGridX + (col + 0.5f) * kCellW, worldH - 0.15f - (row + 0.5f) * kCellH);
        const art::SpritePtr s = all[i].make();
        // Shrinks a large picture to fit 2.0 by 1.9 units but never enlarges a small one. For the
        // sky the height decides: 1.9 / 16.4 is about 0.116, less than 2 / 9.2.
        const float scale = std::min({1.0f, 2.0f / s->size().x, 1.9f / s->size().y});
        // Centre the nominal rect in the cell whatever the pivot.
        const Vec2 at = cell + Vec2(0, 0.2f) - s->rect().center() * scale;
        // Placed before the picture so that it serves as the background. Dividing by the scale
        // cancels the shrinking, so the outline is 0.015 units wide on the sheet whatever the
        // picture's size.
        Place(scene(), NominalRectMark(*s, 0.015f / scale), at, scale);
        Place(scene(), s, at, scale);
        engine::GameObject* label = scene().CreateObject("label");
        // The picture was raised by 0.2 to leave this strip free: at its tallest it ends 0.75
        // below the cell's centre, and the label sits at 1.1 below.
        label->transform().SetPosition(Vec3(cell + Vec2(0, -kCellH * 0.5f + 0.15f), 0));
        auto* text = label->AddComponent<engine::TextMesh>();
        // A shrunk picture's label also shows the factor, cut after two decimals: the sky's 0.116
        // appears as x0.11.
        text->text = all[i].name + (scale < 1 ? " x" + std::to_string(scale).substr(0, 4) : "");
        text->fontSize = 20;
        text->characterSize = 0.1f;
        text->color = Color::White();
    }
    // The screenshot needs a rendered frame, and the objects just created have not been drawn
    // before this.
    Frames(1);
    // Stops here on failure, because asking for the size of a file that was not written would
    // throw.
    ASSERT_TRUE(engine().SaveScreenshot(path));
    // PNG packs a plain area into very little, so a large file is a cheap sign that the pictures
    // were really drawn.
    EXPECT_GT(std::filesystem::file_size(path), 100000u) << "a sheet full of pictures, not a blank image";
    // Only the temporary file is deleted; a path named in the environment is left for the person
    // who asked for it.
    if (!(keep && *keep)) std::filesystem::remove(path);
}

}  // namespace
