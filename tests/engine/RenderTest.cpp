/*
 * Renders small scenes to an SDL surface and probes single pixels to check the camera, sprites,
 * shapes, trails, text, UI layout and pointer input. RenderTest builds a scene with one camera,
 * its helpers add objects, and Render hands back a Shot that owns the frame and reads it with the
 * origin at the bottom left. Expected positions are worked out by hand from a 540x960 screen at 60
 * pixels per world unit, with UI sizes halved from the canvas reference. ButtonTest adds a button
 * on top and feeds pointer events, which take effect when a frame is run. Table-driven tests
 * remove, hide or rebuild their objects between cases, because leftovers would cover the next
 * probe.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextMesh.h"
#include "engine/TrailRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Neither black nor a test colour: its channels are 16, 32 and 48, so a pixel left black misses it
// by more than the tolerance of 12.
constexpr Color kBackground = Color::Hex(0x102030);
constexpr Color kRed = Color::Hex(0xff0000);
constexpr Color kBlue = Color::Hex(0x0000ff);

// Channel values from 0 to 255, as SDL_GetRGBA returns them.
struct Rgb {
    int r, g, b;
};

// Compares channel by channel after scaling the 0..1 colour to 0..255 with rounding. The tolerance
// is inclusive and absorbs small blending and rounding differences: 243 still counts as a full
// 255, 242 does not.
bool Near(const Rgb& p, const Color& c, int tol = 12) {
    const int r = static_cast<int>(c.r * 255 + 0.5f), g = static_cast<int>(c.g * 255 + 0.5f),
              b = static_cast<int>(c.b * 255 + 0.5f);
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

// A rendered frame; pixels are read with the engine's screen convention (origin bottom left).
class Shot {
public:
    // Takes ownership of the surface, which the destructor frees. Copying is deleted because two
    // owners would free it twice. A null surface is accepted here and reported by ok().
    explicit Shot(SDL_Surface* s) : s_(s) {}
    ~Shot() { SDL_FreeSurface(s_); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool ok() const { return s_ != nullptr; }
    // Reads one pixel without a bounds check: x must lie in 0..w-1 and y in 0..h-1, and the
    // surface must have 4 bytes per pixel.
    Rgb At(float x, float y) const {
        // SDL stores the top row first, so y is flipped: on a 960 high frame y = 0 reads row 959
        // and y = 959 reads row 0. Fractions are cut off.
        const int px = static_cast<int>(x), py = s_->h - 1 - static_cast<int>(y);
        // Rows are stepped by pitch, which is in bytes and can exceed width times 4 when rows are
        // padded.
        const Uint32 v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s_->pixels) + py * s_->pitch + px * 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(v, s_->format, &r, &g, &b, &a);
        return {r, g, b};
    }
    bool Is(float x, float y, const Color& c) const { return Near(At(x, y), c); }
    // Pixels of a screen-space box that are not the background.
    int CountNotBackground(int x0, int y0, int x1, int y1) const {
        // The upper bounds are exclusive, so (0, 0, 540, 960) covers the full default screen. The
        // tolerance of 4 is tighter than in Is, so faint antialiased edges count as drawn.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Near(At(static_cast<float>(x), static_cast<float>(y)), kBackground, 4) ? 0 : 1;
        return n;
    }

private:
    SDL_Surface* s_;
};

// Centred on the pivot. With the default camera a side of 1 covers 60 pixels, so it reaches 30
// pixels each way.
std::shared_ptr<Sprite> Square(const Color& c, float side = 1) {
    auto s = std::make_shared<Sprite>(Vec2(side, side));
    s->Rect({0, 0}, {side, side}, c);
    return s;
}

// Fixture for all drawing tests. The raw pointers its helpers return belong to the scene and are
// good only until the object is destroyed or the engine is rebuilt.
class RenderTest : public testing_support::EngineFixture {
public:
    void SetUp() override {
        // The base class has to run first, because the scene used on the next line comes from it.
        EngineFixture::SetUp();
        GameObject* cam = scene().CreateObject("Main Camera");
        cam->tag = "MainCamera";
        // Ten units in front of the z = 0 plane on which most objects are placed.
        cam->transform().SetPosition(Vec3(0, 0, -10));
        camera_ = cam->AddComponent<Camera>();
        camera_->backgroundColor = kBackground;
    }

    // The surface is wrapped before it is checked, so it is released on every path. A failed
    // render is recorded as a test failure without stopping the test.
    std::unique_ptr<Shot> Render() {
        auto s = std::make_unique<Shot>(engine().RenderToSurface());
        EXPECT_TRUE(s->ok());
        return s;
    }

    // The position is set after the object has its parent. The sprite is shared and const, so
    // several renderers can draw the same one.
    SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<const Sprite> sprite, Vec3 at,
                              GameObject* parent = nullptr) {
        GameObject* go = scene().CreateObject(name, parent);
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        return r;
    }

    Canvas* AddCanvas(const std::string& name = "Canvas") {
        GameObject* go = scene().CreateObject(name);
        go->AddComponent<RectTransform>();
        return go->AddComponent<Canvas>();
    }

    RectTransform* AddRect(GameObject* parent, const std::string& name) {
        return scene().CreateObject(name, parent)->AddComponent<RectTransform>();
    }

    // A world point as screen pixels of the default 540x960 screen.
    static Vec2 ToScreen(Vec2 w) { return {270 + w.x * 60, 480 + w.y * 60}; }

    // Borrowed from the scene and set anew by each SetUp.
    Camera* camera_ = nullptr;
};

// ---- camera ----

TEST_F(RenderTest, CameraMapsScreenAndWorldBothWays) {
    // Portrait screen, half height 8: the world spans x -4.5..4.5 and y -8..8.
    const Vec3 bl = camera_->ScreenToWorldPoint(Vec3(0, 0, 10));
    // 540 and 960 are the outer edges of the screen, not the last pixel. The half width follows
    // from the aspect ratio: 8 * 540 / 960 = 4.5.
    const Vec3 tr = camera_->ScreenToWorldPoint(Vec3(540, 960, 10));
    EXPECT_NEAR(bl.x, -4.5f, 1e-4f);
    EXPECT_NEAR(bl.y, -8.0f, 1e-4f);
    EXPECT_NEAR(tr.x, 4.5f, 1e-4f);
    EXPECT_NEAR(tr.y, 8.0f, 1e-4f);
    // The z passed in is a distance from the camera, so 10 in front of z = -10 lands on world z =
    // 0.
    EXPECT_NEAR(bl.z, 0.0f, 1e-4f);

    // Off-centre and at another zoom, a wrong offset or scale shows up. The scale is now 960 / 10
    // = 96 pixels per unit, so (-4, 6.5) maps to (-258, 1296): points off the screen must convert
    // too.
    camera_->transform().SetPosition(Vec3(1.5f, -2, -10));
    camera_->orthographicSize = 5;
    for (const Vec3 w : {Vec3(0, 0, 0), Vec3(3.25f, -7, 0), Vec3(-4, 6.5f, 0)}) {
        const Vec3 s = camera_->WorldToScreenPoint(w);
        const Vec3 back = camera_->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, w.x, 1e-4f);
        EXPECT_NEAR(back.y, w.y, 1e-4f);
        EXPECT_NEAR(back.z, w.z, 1e-4f);
    }
    // The camera's position is the screen's centre.
    const Vec3 c = camera_->WorldToScreenPoint(Vec3(1.5f, -2, 0));
    // Looser than the world checks because pixel values are in the hundreds, where a float has
    // fewer digits left after the point.
    EXPECT_NEAR(c.x, 270, 1e-3f);
    EXPECT_NEAR(c.y, 480, 1e-3f);
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedEnabledOne) {
    GameObject* other = scene().CreateObject("Other");
    Camera* untagged = other->AddComponent<Camera>();
    camera_->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), camera_);  // the first one
    other->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), untagged);
    // The variable named untagged holds the camera that has the tag by now. Once it is disabled,
    // main() falls back to camera_, although that one is still marked "Untagged".
    untagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera_);
}

// ---- world drawing ----

TEST_F(RenderTest, SpriteShowsAtItsScreenPositionOverTheBackground) {
    AddSprite("box", Square(kRed), Vec3(2, 3, 0));
    const auto shot = Render();
    const Vec2 c = ToScreen({2, 3});  // a 60 px square around (390, 660)
    EXPECT_TRUE(shot->Is(c.x, c.y, kRed));
    // The square reaches 30 pixels from its centre. Probing at 25 and 35 leaves 5 pixels on either
    // side of the edge for antialiasing.
    for (const Vec2 d : {Vec2(-25, -25), Vec2(25, 25), Vec2(-25, 25), Vec2(25, -25)})
        EXPECT_TRUE(shot->Is(c.x + d.x, c.y + d.y, kRed)) << d.x << "," << d.y;
    for (const Vec2 d : {Vec2(-35, 0), Vec2(35, 0), Vec2(0, 35), Vec2(0, -35)})
        EXPECT_TRUE(shot->Is(c.x + d.x, c.y + d.y, kBackground)) << d.x << "," << d.y;
    EXPECT_TRUE(shot->Is(20, 20, kBackground));
    // The screen centre is world (0, 0); background there shows that the square was moved and not
    // also drawn at the origin.
    EXPECT_TRUE(shot->Is(270, 480, kBackground));
}

TEST_F(RenderTest, TransformScaleRotationAndSizeOverrideApply) {
    // 1x1 square scaled to 2x1, turned 90 degrees: 1 wide and 2 tall on screen.
    SpriteRenderer* r = AddSprite("box", Square(kRed), Vec3(0, 0, 0));
    r->transform().SetLocalScale(Vec3(2, 1, 1));
    r->transform().SetLocalEulerAngles(Vec3(0, 0, 90));
    auto shot = Render();
    // Two units are 120 pixels, so the turned shape reaches 60 up and down but only 30 sideways.
    // Had the rotation been ignored, the probe at 270 + 40 would be red.
    EXPECT_TRUE(shot->Is(270, 480 + 55, kRed));
    EXPECT_TRUE(shot->Is(270, 480 - 55, kRed));
    EXPECT_TRUE(shot->Is(270 + 40, 480, kBackground));

    // The size override stretches the drawing in local units.
    r->transform().SetLocalScale(Vec3(1, 1, 1));
    r->transform().SetLocalEulerAngles(Vec3(0, 0, 0));
    // 3 x 0.5 units are 180 x 30 pixels: 85 lies inside the half width of 90, and 20 lies outside
    // the half height of 15.
    r->size = {3, 0.5f};
    shot = Render();
    EXPECT_TRUE(shot->Is(270 + 85, 480, kRed));
    EXPECT_TRUE(shot->Is(270, 480 + 20, kBackground));
}

TEST_F(RenderTest, SortingLayerThenOrderThenDepthDecidesWhatIsOnTop) {
    // Sorting keys for two squares in the same place. B always sits at z = 0, so only A has a
    // depth.
    struct Case {
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        bool aOnTop;
    };
    // The keys are compared strictly in turn. In the fourth row A has order 100 but loses, since
    // its Background layer is below Default and the order is not looked at.
    const Case cases[] = {
        {"Default", 1, 0, "Default", 0, true},
        {"Default", 0, 0, "Default", 1, false},
        {"Foreground", -5, 0, "Default", 10, true},
        {"Background", 100, 0, "Default", 0, false},
        {"UI", 0, 0, "Effect", 50, true},
        {"NoSuchLayer", 2, 0, "Default", 1, true},  // unknown names sort as Default
        {"NoSuchLayer", 0, 0, "Foreground", -9, false},
        {"Default", 0, -1, "Default", 0, true},  // nearer the camera wins a tie
        {"Default", 0, 0, "Default", 0, false},  // then the later one
    };
    for (const Case& c : cases) {
        // A is created before B in each case, which is why the last row, with all keys equal,
        // expects B on top.
        SpriteRenderer* a = AddSprite("a", Square(kRed), Vec3(0, 0, c.zA));
        SpriteRenderer* b = AddSprite("b", Square(kBlue), Vec3(0, 0, 0));
        a->SetSortingLayerName(c.layerA);
        a->sortingOrder = c.orderA;
        b->SetSortingLayerName(c.layerB);
        b->sortingOrder = c.orderB;
        const auto shot = Render();
        EXPECT_TRUE(shot->Is(270, 480, c.aOnTop ? kRed : kBlue))
            << c.layerA << "/" << c.orderA << " vs " << c.layerB << "/" << c.orderB;
        // Both squares must be gone before the next case draws in the same spot. FlushDestroy
        // completes the removal at once, without running a frame.
        scene().Destroy(a->gameObject());
        scene().Destroy(b->gameObject());
        scene().FlushDestroy();
    }
}

TEST_F(RenderTest, MirroredSpritesShowMirrored) {
    // Red only to the right of the pivot.
    auto arm = std::make_shared<Sprite>(Vec2(2, 2));
    // Spans x from 0 to 1, which is pixels 270 to 330, or 210 to 270 when mirrored. The probes at
    // 300 and 240 sit in the middle of these two ranges.
    arm->Rect({0.5f, 0}, {1, 0.4f}, kRed);
    struct Case {
        const char* name;
        std::function<void(SpriteRenderer&, GameObject& parent)> setup;
        bool mirrored;
    };
    const Case cases[] = {
        {"plain", [](SpriteRenderer&, GameObject&) {}, false},
        {"y=180", [](SpriteRenderer& r, GameObject&) { r.transform().SetLocalEulerAngles(Vec3(0, 180, 0)); }, true},
        {"flipX", [](SpriteRenderer& r, GameObject&) { r.flipX = true; }, true},
        {"parent y=180", [](SpriteRenderer&, GameObject& p) { p.transform().SetLocalEulerAngles(Vec3(0, 180, 0)); }, true},
        {"both", [](SpriteRenderer& r, GameObject&) {
             // Two mirrorings cancel out, so flipX and a half turn about y together must look like
             // the plain case.
             r.flipX = true;
             r.transform().SetLocalEulerAngles(Vec3(0, 180, 0));
         }, false},
    };
    for (const Case& c : cases) {
        GameObject* parent = scene().CreateObject("parent");
        SpriteRenderer* r = AddSprite("arm", arm, Vec3(0, 0, 0), parent);
        c.setup(*r, *parent);
        const auto shot = Render();
        EXPECT_TRUE(shot->Is(c.mirrored ? 240 : 300, 480, kRed)) << c.name;
        EXPECT_TRUE(shot->Is(c.mirrored ? 300 : 240, 480, kBackground)) << c.name;
        // Destroying the parent takes the sprite below it along; an arm left behind would turn the
        // next case's background probe red.
        scene().Destroy(parent);
        scene().FlushDestroy();
    }
}

TEST_F(RenderTest, HiddenObjectsAndDisabledRenderersAreNotDrawn) {
    GameObject* parent = scene().CreateObject("parent");
    SpriteRenderer* child = AddSprite("child", Square(kRed), Vec3(-2, 0, 0), parent);
    SpriteRenderer* own = AddSprite("own", Square(kRed), Vec3(2, 0, 0));
    const Vec2 pc = ToScreen({-2, 0}), oc = ToScreen({2, 0});
    // A first render with both squares visible, so that background seen later means hidden and not
    // misplaced.
    EXPECT_TRUE(Render()->Is(pc.x, pc.y, kRed));

    // Two ways of hiding: the child's own state is untouched and it vanishes through its parent,
    // while the other loses just its renderer.
    parent->SetActive(false);
    own->SetEnabled(false);
    auto shot = Render();
    EXPECT_TRUE(shot->Is(pc.x, pc.y, kBackground));
    EXPECT_TRUE(shot->Is(oc.x, oc.y, kBackground));

    parent->SetActive(true);
    // The reverse of the step above: the parent is active again, and the child's own flag alone
    // must hide it.
    child->gameObject()->SetActive(false);
    own->SetEnabled(true);
    shot = Render();
    EXPECT_TRUE(shot->Is(pc.x, pc.y, kBackground));
    EXPECT_TRUE(shot->Is(oc.x, oc.y, kRed));
}

TEST_F(RenderTest, ShapesCoverTheirInsideOnly) {
    // The probe points are chosen away from edges, so antialiasing cannot decide a case.
    struct Case {
        const char* name;
        std::function<void(Sprite&)> build;
        std::vector<Vec2> inside, outside;  // local units of a sprite drawn at the origin
    };
    // Angles run counterclockwise from the +x axis: 0 to 180 is the upper half, and 90 to 270 the
    // left half. The L is wound counterclockwise and the arrowhead clockwise, so both directions
    // must fill. Outside points aim at likely mistakes, such as (0, 0.5) in the arrowhead's notch,
    // or (1.95, 0.95), which is cut off by the rounded corner but inside the plain rectangle.
    const Case cases[] = {
        {"circle", [](Sprite& s) { s.Circle({0, 0}, 2, kRed); }, {{0, 0}, {1.9f, 0}, {0, -1.9f}}, {{1.6f, 1.6f}, {2.2f, 0}}},
        {"concave L",
         [](Sprite& s) { s.Polygon({{2, 0.7f}, {0.7f, 0.7f}, {0.7f, 2}, {0, 2}, {0, 0}, {2, 0}}, kRed); },
         {{0.35f, 0.35f}, {1.7f, 0.35f}, {0.35f, 1.7f}},
         {{1.5f, 1.5f}, {1, 1}, {1.9f, 1.9f}}},
        {"clockwise arrowhead",
         [](Sprite& s) { s.Polygon({{0, 3}, {2, 0}, {0, 1}, {-2, 0}}, kRed); },
         {{0, 2}, {1.2f, 1}, {-1.2f, 1}},
         {{0, 0.5f}, {1.5f, 2.5f}}},
        {"ring", [](Sprite& s) { s.Ring({0, 0}, 1, 2, kRed); }, {{1.5f, 0}, {0, -1.5f}}, {{0, 0}, {0.6f, 0.6f}, {0, 2.3f}}},
        {"half pie", [](Sprite& s) { s.Ring({0, 0}, 0, 2, kRed, 0, 180); }, {{0, 1}, {-1.5f, 0.3f}}, {{0, -1}, {1.5f, -0.3f}}},
        {"arc", [](Sprite& s) { s.Arc({0, 0}, 2, 90, 270, 0.5f, kRed); }, {{-2, 0}, {-1.41f, 1.41f}, {-1.41f, -1.41f}}, {{2, 0}, {0, 0}, {1.41f, 1.41f}}},
        {"round rect", [](Sprite& s) { s.RoundRect({0, 0}, {4, 2}, 0.8f, kRed); }, {{0, 0}, {1.9f, 0}, {0, 0.9f}},
         {{1.95f, 0.95f}, {2.2f, 0}}},
        {"polyline", [](Sprite& s) { s.Polyline({{-2, -2}, {0, 2}, {2, -2}}, 0.4f, kRed); },
         {{-1, 0}, {1, 0}, {0, 1.9f}}, {{0, 0}, {0, -1}}},
        {"round-capped line", [](Sprite& s) { s.Line({-1.5f, 0}, {1.5f, 0}, 1, kRed, LineCap::Round); },
         {{1.8f, 0}, {-1.8f, 0}}, {{1.8f, 0.45f}, {2.2f, 0}}},
    };
    for (const Case& c : cases) {
        auto sprite = std::make_shared<Sprite>(Vec2(6, 6));
        c.build(*sprite);
        AddSprite(c.name, sprite, Vec3(0, 0, 0));
        // At this zoom the screen is 4.5 units wide, so x must stay within 2.25. The farthest
        // probe, 2.2, lands on pixel 534 of 540.
        camera_->orthographicSize = 4;  // 120 px per unit
        const auto shot = Render();
        for (const Vec2& p : c.inside) EXPECT_TRUE(shot->Is(270 + p.x * 120, 480 + p.y * 120, kRed)) << c.name << " in " << p.x << "," << p.y;
        for (const Vec2& p : c.outside)
            EXPECT_TRUE(shot->Is(270 + p.x * 120, 480 + p.y * 120, kBackground)) << c.name << " out " << p.x << "," << p.y;
        // The object carries the case's name and is looked up by it. It has to go before the next
        // shape is drawn at the same place.
        scene().Destroy(scene().Find(c.name));
        scene().FlushDestroy();
    }
}

TEST_F(RenderTest, OutlineAndTintColourTheShape) {
    auto s = std::make_shared<Sprite>(Vec2(4, 4));
    s->Circle({0, 0}, 1.5f, Color::White()).Outline(kBlue, 0.4f);
    SpriteRenderer* r = AddSprite("ball", s, Vec3(0, 0, 0));
    r->color = kRed;  // multiplies: white -> red, blue -> black
    const auto shot = Render();
    EXPECT_TRUE(shot->Is(270, 480, kRed));
    EXPECT_TRUE(shot->Is(270 + 1.5f * 60, 480, Color::Black()));
    // An outline of 0.4 centred on the radius of 1.5 ends at 1.7, so 1.85 must be clear.
    EXPECT_TRUE(shot->Is(270 + 1.85f * 60, 480, kBackground));
}

TEST_F(RenderTest, TrailFollowsTheObjectAndFades) {
    GameObject* go = scene().CreateObject("comet");
    auto* trail = go->AddComponent<TrailRenderer>();
    // The probes below fit a frame step near 1/60 s: a point passed 25 frames ago is still drawn,
    // and one passed 35 frames ago is gone.
    trail->time = 0.5f;
    trail->startWidth = trail->endWidth = 0.5f;
    trail->startColor = trail->endColor = kRed;
    for (int i = 0; i <= 40; ++i) {
        // One frame is run per position, so the trail sees each 0.1 unit step and not one long
        // jump.
        go->transform().SetPosition(Vec3(-4 + 0.1f * static_cast<float>(i), 0, 0));  // to x = 0 over 40 frames
        Frames(1);
    }
    auto shot = Render();
    EXPECT_TRUE(shot->Is(ToScreen({-1, 0}).x, 480, kRed));  // passed 10 frames ago
    EXPECT_TRUE(shot->Is(ToScreen({-2.5f, 0}).x, 480, kRed));
    // The width of 0.5 units is 30 pixels, 15 on each side, so a probe 30 pixels above the path
    // must miss it.
    EXPECT_TRUE(shot->Is(ToScreen({-1, 0}).x, 480 + 30, kBackground));
    EXPECT_TRUE(shot->Is(ToScreen({-3.5f, 0}).x, 480, kBackground));  // older than 0.5 s
    EXPECT_TRUE(shot->Is(ToScreen({1, 0}).x, 480, kBackground));       // not there yet

    trail->emitting = false;
    // Longer than the trail's lifetime, so with no new points being added the old ones all expire.
    Frames(40);
    shot = Render();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(shot->Is(ToScreen({-0.5f, 0}).x, 480, kBackground));

    trail->emitting = true;
    Frames(3);
    // Jumps from x = 0 to x = 2 while emitting. A segment joining both spots would cross the probe
    // at x = 1, and Clear has to drop it.
    go->transform().SetPosition(Vec3(2, 0, 0));
    Frames(1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(Render()->Is(ToScreen({1, 0}).x, 480, kBackground));  // no jump drawn from the old spot
}

TEST_F(RenderTest, WorldTextDrawsAndIsOnlyRasterisedWhenItChanges) {
    GameObject* go = scene().CreateObject("label");
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->text = "8888";
    mesh->fontSize = 64;
    mesh->characterSize = 0.15f;  // about 1 unit tall: 60 px
    auto shot = Render();
    // The box surrounds the screen centre. The count is kept as a yardstick for the shorter text
    // below.
    const int eights = shot->CountNotBackground(200, 450, 340, 510);
    EXPECT_GT(eights, 400);
    EXPECT_EQ(shot->CountNotBackground(0, 0, 540, 300), 0);
    // A second draw with nothing changed must reuse the first raster, so the count stays at 1.
    Render();
    EXPECT_EQ(mesh->cache().rasterCount(), 1);
    mesh->color = kRed;  // a tint, not a new raster
    Render();
    EXPECT_EQ(mesh->cache().rasterCount(), 1);
    mesh->text = "1";
    shot = Render();
    EXPECT_EQ(mesh->cache().rasterCount(), 2);
    // A single thin digit covers far less than four eights, so this fails if the old raster is
    // still what gets drawn.
    EXPECT_LT(shot->CountNotBackground(200, 450, 340, 510), eights / 2);
}

// ---- UI ----

TEST_F(RenderTest, RectLayoutFollowsAnchorsPivotAndSizeOnTheReferenceCanvas) {
    Canvas* canvas = AddCanvas();
    GameObject* root = canvas->gameObject();
    // Each make function adds its own rectangles under the canvas and returns the one to measure.
    struct Case {
        const char* name;
        std::function<RectTransform*(RenderTest&)> make;
        Rect expected;  // screen pixels, origin bottom left; the screen is half the reference
    };
    // Traced for the first row on the 1080x1920 reference: the anchor (1, 1) is at (1080, 1920),
    // and the offset puts the pivot at (1040, 1860). As the pivot is the top right corner, the
    // rectangle spans 840..1040 x 1760..1860, which halves to 420..520 x 880..930.
    const Case cases[] = {
        {"top right corner",
         [root](RenderTest& t) { return &t.AddRect(root, "a")->Place({1, 1}, {-40, -60}, {200, 100}, {1, 1}); },
         {{420, 880}, {520, 930}}},
        {"stretched with inset", [root](RenderTest& t) { return &t.AddRect(root, "b")->Stretch({10, 20}); },
         {{5, 10}, {535, 950}}},
        {"bottom centre",
         [root](RenderTest& t) { return &t.AddRect(root, "c")->Place({0.5f, 0}, {0, 100}, {400, 200}, {0.5f, 0}); },
         {{170, 50}, {370, 150}}},
        {"left half of a centred parent",
         [root](RenderTest& t) {
             RectTransform* p = t.AddRect(root, "p");
             p->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
             RectTransform* c = t.AddRect(p->gameObject(), "child");
             // With anchors that span an area and a zero sizeDelta, the size comes from the parent
             // alone: half of its 300 pixels, so 120 to 270.
             c->anchorMin = {0, 0};
             c->anchorMax = {0.5f, 1};
             c->sizeDelta = {0, 0};
             return c;
         },
         {{120, 380}, {270, 580}}},
        {"under a parent scaled 2x",
         [root](RenderTest& t) {
             RectTransform* p = t.AddRect(root, "q");
             p->Place({0, 0}, {200, 200}, {10, 10});
             // The parent's scale applies to the child's offset as well as its size. From the
             // centre (200, 200), the offset of 50 becomes 100 and the side of 100 becomes 200,
             // giving 200..400 x 100..300 in reference units.
             p->transform().SetLocalScale(Vec3(2, 2, 1));
             return &t.AddRect(p->gameObject(), "grown")->Place({0.5f, 0.5f}, {50, 0}, {100, 100});
         },
         {{100, 50}, {200, 150}}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = c.make(*this);
        Vec2 corners[4];
        ASSERT_TRUE(rt->GetScreenCorners(corners)) << c.name;
        // Corner 0 is the bottom left and corner 2 the top right, so these two fix the whole
        // rectangle.
        EXPECT_NEAR(corners[0].x, c.expected.min.x, 0.01f) << c.name;
        EXPECT_NEAR(corners[0].y, c.expected.min.y, 0.01f) << c.name;
        EXPECT_NEAR(corners[2].x, c.expected.max.x, 0.01f) << c.name;
        EXPECT_NEAR(corners[2].y, c.expected.max.y, 0.01f) << c.name;
        // And the pixels agree.
        rt->gameObject()->AddComponent<Image>()->color = kRed;
        const auto shot = Render();
        const Rect& e = c.expected;
        // Probes 3 pixels to either side of the edges tie the computed corners to what is drawn.
        EXPECT_TRUE(shot->Is(e.min.x + 3, e.min.y + 3, kRed)) << c.name;
        EXPECT_TRUE(shot->Is(e.max.x - 3, e.max.y - 3, kRed)) << c.name;
        EXPECT_FALSE(shot->Is(e.min.x - 3, e.center().y, kRed)) << c.name;
        EXPECT_FALSE(shot->Is(e.max.x + 3, e.center().y, kRed)) << c.name;
        // Hidden so that its red image cannot spoil the outside probes of the next case.
        rt->gameObject()->SetActive(false);
    }
}

TEST_F(RenderTest, TallScreensKeepTheWidthAndGrowTheCanvas) {
    // The scale stays 540 / 1080 = 0.5, so the canvas becomes 1170 / 0.5 = 2340 units high instead
    // of 1920. The top anchor moves up with it, and the offset of 100 is still 50 pixels.
    engine().SetScreenSize(540, 1170);
    Canvas* canvas = AddCanvas();
    RectTransform* top = AddRect(canvas->gameObject(), "top");
    top->Place({0.5f, 1}, {0, -100}, {200, 100}, {0.5f, 1});
    Vec2 c[4];
    ASSERT_TRUE(top->GetScreenCorners(c));
    EXPECT_NEAR(c[2].y, 1170 - 50, 0.01f);
    EXPECT_NEAR(c[0].y, 1170 - 100, 0.01f);
    EXPECT_NEAR(c[0].x, 220, 0.01f);
    EXPECT_NEAR(c[2].x, 320, 0.01f);
}

TEST_F(RenderTest, SliderFillFollowsValueAndDirection) {
    Canvas* canvas = AddCanvas();
    RectTransform* bar = AddRect(canvas->gameObject(), "bar");
    bar->Place({0.5f, 0.5f}, {0, 0}, {800, 800});
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    RectTransform* fill = AddRect(bar->gameObject(), "fill");
    // With no inset the fill takes its area purely from its anchors, and those are what the slider
    // moves.
    fill->Stretch();
    fill->gameObject()->AddComponent<Image>()->color = kRed;
    slider->fillRect = fill;
    // A range that does not start at 0 checks that the minimum is subtracted: (12.5 - 10) / (20 -
    // 10) = 0.25.
    slider->minValue = 10;
    slider->maxValue = 20;

    struct Case {
        Slider::Direction dir;
        Vec2 min, max;
        Vec2 filledProbe, emptyProbe;  // fractions of the bar
    };
    const Case cases[] = {
        {Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {Slider::Direction::BottomToTop, {0, 0}, {1, 0.25f}, {0.5f, 0.1f}, {0.5f, 0.4f}},
        {Slider::Direction::TopToBottom, {0, 0.75f}, {1, 1}, {0.5f, 0.9f}, {0.5f, 0.6f}},
    };
    // The bar covers screen pixels 70..470 x 280..680.
    auto probe = [](Vec2 f) { return Vec2(70 + f.x * 400, 280 + f.y * 400); };
    for (const Case& c : cases) {
        slider->direction = c.dir;
        // From the second case on the value is already 12.5, so the anchors must be laid out anew
        // even though only the direction differs.
        slider->SetValue(12.5f);
        EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
        EXPECT_EQ(fill->anchorMin, c.min);
        EXPECT_EQ(fill->anchorMax, c.max);
        const auto shot = Render();
        const Vec2 in = probe(c.filledProbe), out = probe(c.emptyProbe);
        EXPECT_TRUE(shot->Is(in.x, in.y, kRed)) << static_cast<int>(c.dir);
        EXPECT_TRUE(shot->Is(out.x, out.y, kBackground)) << static_cast<int>(c.dir);
    }
    // Values beyond the range are clamped to 20 and 10. A full bar has the same anchors in all
    // four directions.
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->value(), 20);
    EXPECT_EQ(fill->anchorMin, Vec2(0, 0));
    EXPECT_EQ(fill->anchorMax, Vec2(1, 1));
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(RenderTest, DraggingAnInteractableSliderSetsItsValue) {
    Canvas* canvas = AddCanvas();
    RectTransform* bar = AddRect(canvas->gameObject(), "bar");
    bar->Place({0.5f, 0.5f}, {0, 0}, {800, 100});  // pixels 70..470 across
    bar->gameObject()->AddComponent<Image>();
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    Frames(1);
    engine().input().PointerDown({170, 480});
    // The pointer events act when the frame runs: pixel 170 is 100 of the bar's 400 pixels, hence
    // 0.25, and 370 gives 0.75.
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    engine().input().PointerMove({370, 480});
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    engine().input().PointerUp({370, 480});
    Frames(1);
    // The earlier drag has ended, so this is a fresh press. At the bar's right end it would set 1
    // if it were obeyed.
    slider->interactable = false;
    engine().input().PointerDown({470, 480});
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
}

TEST_F(RenderTest, ImageFillShowsOnlyTheFilledPart) {
    Canvas* canvas = AddCanvas();
    RectTransform* rt = AddRect(canvas->gameObject(), "gauge");
    rt->Place({0.5f, 0.5f}, {0, 0}, {400, 400});  // pixels 170..370 x 380..580, centre (270, 480)
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = kRed;
    img->type = Image::ImageType::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        std::vector<Vec2> filled, empty;  // offsets from the centre, pixels
    };
    // Origin 0 is the left or the bottom, and horizontal origin 1 is the right. In the second row
    // a quarter of 200 pixels is 50, so only offsets 50 to 100 are filled: 80 is red and 20 is
    // not. An amount of 0 must draw nothing.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, {{-50, 0}, {-90, 90}}, {{50, 0}, {90, -90}}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {{80, 0}}, {{20, 0}, {-80, 0}}},
        {Image::FillMethod::Vertical, 0, 0.75f, {{0, -90}, {0, 40}}, {{0, 70}}},
        // From the bottom, clockwise on screen: a quarter covers the bottom left.
        {Image::FillMethod::Radial360, 0, 0.25f, {{-50, -50}}, {{50, -50}, {50, 50}, {-50, 50}}},
        {Image::FillMethod::Radial360, 0, 0.75f, {{-50, -50}, {-50, 50}, {50, 50}}, {{50, -50}}},
        {Image::FillMethod::Horizontal, 0, 0.0f, {}, {{0, 0}, {-90, 0}}},
    };
    for (const Case& c : cases) {
        // One image serves all the cases, so all three settings are written each time and none
        // carries over.
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        const auto shot = Render();
        for (const Vec2& p : c.filled) EXPECT_TRUE(shot->Is(270 + p.x, 480 + p.y, kRed)) << c.amount << " at " << p.x << "," << p.y;
        for (const Vec2& p : c.empty)
            EXPECT_TRUE(shot->Is(270 + p.x, 480 + p.y, kBackground)) << c.amount << " at " << p.x << "," << p.y;
    }
}

TEST_F(RenderTest, UIDrawsOverTheWorldInCanvasOrderThenHierarchyOrder) {
    // Even in the sorting layer named "UI", a world sprite has to stay below the screen canvases.
    AddSprite("world", Square(kBlue, 4), Vec3(0, 0, 0))->SetSortingLayerName("UI");
    Canvas* low = AddCanvas("low");
    Canvas* high = AddCanvas("high");
    high->sortingOrder = 5;
    RectTransform* first = AddRect(high->gameObject(), "first");
    first->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    first->gameObject()->AddComponent<Image>()->color = kRed;
    RectTransform* second = AddRect(high->gameObject(), "second");
    second->Place({0.5f, 0.5f}, {100, 0}, {200, 200});
    second->gameObject()->AddComponent<Image>()->color = Color::White();
    // Created last but on the lower canvas, so being on top by creation order alone would show up
    // as black at 270 - 40.
    RectTransform* under = AddRect(low->gameObject(), "under");
    under->Place({0.5f, 0.5f}, {-100, 0}, {200, 200});
    under->gameObject()->AddComponent<Image>()->color = Color::Black();

    // The squares span 220..320 (first), 270..370 (second) and 170..270 (under), and the sprite
    // 150..390. Each probe sits where exactly the layers being compared overlap.
    auto shot = Render();
    EXPECT_TRUE(shot->Is(270 - 40, 480, kRed));            // high canvas over low canvas
    EXPECT_TRUE(shot->Is(270 + 40, 480, Color::White()));   // later sibling over earlier
    EXPECT_TRUE(shot->Is(270 - 80, 480, Color::Black()));   // low canvas over the world
    EXPECT_TRUE(shot->Is(270, 480 + 100, kBlue));

    // Now the low canvas wins at 270 - 40, and hiding the white square uncovers the red one at 270
    // + 40.
    high->sortingOrder = -1;
    second->gameObject()->SetActive(false);
    shot = Render();
    EXPECT_TRUE(shot->Is(270 - 40, 480, Color::Black()));
    EXPECT_TRUE(shot->Is(270 + 40, 480, kRed));
    high->SetEnabled(false);
    EXPECT_TRUE(Render()->Is(270 + 40, 480, kBlue));
}

TEST_F(RenderTest, WorldCanvasFollowsItsObjectAndSortsWithSprites) {
    GameObject* bomb = scene().CreateObject("bomb");
    bomb->transform().SetPosition(Vec3(-2, 1, 0));
    GameObject* holder = scene().CreateObject("count", bomb);
    auto* rt = holder->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 100};
    // The scale turns 100 canvas units into 1 world unit, or 60 pixels, so the image reaches 30
    // pixels from the centre: 25 is inside and 35 outside.
    holder->transform().SetLocalScale(Vec3(0.01f, 0.01f, 1));  // 1 x 1 world units
    auto* canvas = holder->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvas->sortingOrder = 2;
    holder->AddComponent<Image>()->color = kRed;
    // Only 30 pixels wide, so when it is on top it hides the centre and leaves the red visible at
    // 25 pixels. Its order goes from 1 to 3, on either side of the canvas's 2.
    SpriteRenderer* cover = AddSprite("cover", Square(kBlue, 0.5f), Vec3(-2, 1, 0));
    cover->sortingOrder = 1;

    const Vec2 c = ToScreen({-2, 1});
    auto shot = Render();
    EXPECT_TRUE(shot->Is(c.x, c.y, kRed));
    EXPECT_TRUE(shot->Is(c.x + 25, c.y, kRed));
    EXPECT_TRUE(shot->Is(c.x + 35, c.y, kBackground));
    cover->sortingOrder = 3;
    shot = Render();
    EXPECT_TRUE(shot->Is(c.x, c.y, kBlue));
    EXPECT_TRUE(shot->Is(c.x + 25, c.y, kRed));
}

TEST_F(RenderTest, TextDrawsInItsRect) {
    Canvas* canvas = AddCanvas();
    RectTransform* rt = AddRect(canvas->gameObject(), "label");
    rt->Place({0.5f, 0.5f}, {0, 0}, {600, 160});  // pixels 120..420 x 440..520
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "Stage 12";
    text->fontSize = 80;
    text->bold = true;
    auto shot = Render();
    // Ink is counted instead of matched against glyph shapes, so the test does not depend on exact
    // letter outlines. The next two checks make sure that none lands well below or above the
    // rectangle.
    EXPECT_GT(shot->CountNotBackground(120, 440, 420, 520), 300);
    EXPECT_EQ(shot->CountNotBackground(0, 0, 540, 420), 0);
    EXPECT_EQ(shot->CountNotBackground(0, 540, 540, 960), 0);
    text->alignment = TextAnchor::UpperLeft;
    shot = Render();
    // The box is the top left part of the rectangle, where the first letters must now appear.
    EXPECT_GT(shot->CountNotBackground(120, 480, 200, 520), 50);
    text->SetEnabled(false);
    EXPECT_EQ(Render()->CountNotBackground(0, 0, 540, 960), 0);
}

// Adds one centred button that counts its clicks. SetUp can be called again in the middle of a
// test to start over with a new engine.
class ButtonTest : public RenderTest {
public:
    void SetUp() override {
        RenderTest::SetUp();
        canvas = AddCanvas();
        RectTransform* rt = AddRect(canvas->gameObject(), "Play");
        rt->Place({0.5f, 0.5f}, {0, 0}, {400, 200});  // pixels 170..370 x 430..530
        image = rt->gameObject()->AddComponent<Image>();
        button = rt->gameObject()->AddComponent<Button>();
        button->targetGraphic = image;
        button->onClick = [this] { ++clicks; };
        // One frame runs before any input, so each test starts from a button that has been through
        // an update.
        Frames(1);
    }
    void Press(Vec2 p) { engine().input().PointerDown(p); }
    // The pointer is moved first, so the release happens at p even when the press was elsewhere.
    void Release(Vec2 p) {
        engine().input().PointerMove(p);
        engine().input().PointerUp(p);
    }

    Canvas* canvas = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    // SetUp does not reset this, so a test that calls it again must clear the count itself.
    int clicks = 0;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnAnInteractableButton) {
    // The button covers 170..370 x 430..530: in is its centre, in2 is close to a corner, and out
    // is 30 pixels past the right edge.
    const Vec2 in{270, 480}, in2{360, 520}, out{400, 480};
    struct Case {
        const char* name;
        std::function<void(ButtonTest&)> setup;
        Vec2 press, release;
        int clicks;
    };
    const Case cases[] = {
        {"inside", [](ButtonTest&) {}, in, in2, 1},
        {"released outside", [](ButtonTest&) {}, in, out, 0},
        {"pressed outside", [](ButtonTest&) {}, out, in, 0},
        {"not interactable", [](ButtonTest& t) { t.button->interactable = false; }, in, in, 0},
        {"button disabled", [](ButtonTest& t) { t.button->SetEnabled(false); }, in, in, 0},
        {"object hidden", [](ButtonTest& t) { t.button->gameObject()->SetActive(false); }, in, in, 0},
        {"canvas disabled", [](ButtonTest& t) { t.canvas->SetEnabled(false); }, in, in, 0},
        {"covered by a panel",
         [](ButtonTest& t) {
             RectTransform* panel = t.AddRect(t.canvas->gameObject(), "panel");
             // As a later sibling, the panel lies over the button and takes the press, even though
             // it is half transparent.
             panel->Stretch();
             panel->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
         },
         in, in, 0},
        {"under a label that ignores the pointer",
         [](ButtonTest& t) {
             RectTransform* label = t.AddRect(t.canvas->gameObject(), "label");
             label->Stretch();
             label->gameObject()->AddComponent<Text>()->text = "Play";
         },
         in, in, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        // Needed because the setups disable, hide or cover things. The image, button and canvas
        // pointers are replaced here, so setup must run after it.
        SetUp();  // a fresh engine and button
        c.setup(*this);
        Press(c.press);
        Frames(1);
        // The press alone must not fire; the click belongs to the release.
        EXPECT_EQ(clicks, 0) << c.name;
        Release(c.release);
        Frames(1);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        Frames(5);
        EXPECT_EQ(clicks, c.clicks) << c.name << " (fires once)";
    }
}

TEST_F(ButtonTest, TapWithinOneFrameClicksAndPressTintsTheTarget) {
    Press({270, 480});
    Frames(1);
    EXPECT_EQ(image->stateTint(), button->pressedColor);
    // The image is untouched white, so the pressed tint shows directly: 0.78 * 255 is about 199 in
    // each channel.
    EXPECT_TRUE(Render()->Is(270, 480, Color(0.78f, 0.78f, 0.78f)));
    Release({270, 480});
    Frames(1);
    EXPECT_EQ(image->stateTint(), button->normalColor);
    EXPECT_EQ(clicks, 1);

    // Both events arrive before a single frame runs. The tap must still count, exactly once,
    // taking the total from 1 to 2.
    Press({270, 480});
    Release({270, 480});
    Frames(1);
    EXPECT_EQ(clicks, 2);
    button->interactable = false;
    // The tint changes on a frame without any pointer event, so the state is refreshed even when
    // the button is not being touched.
    Frames(1);
    EXPECT_EQ(image->stateTint(), button->disabledColor);
}

TEST_F(ButtonTest, ScreenCenterFindsActiveButtonsByName) {
    Vec2 c;
    ASSERT_TRUE(UISystem::ButtonScreenCenter(scene(), "Play", c));
    EXPECT_NEAR(c.x, 270, 0.01f);
    EXPECT_NEAR(c.y, 480, 0.01f);
    EXPECT_FALSE(UISystem::ButtonScreenCenter(scene(), "Quit", c));

    // In reference units, so on screen the centre moves by half: 270 + 100 = 370 and 480 - 200 =
    // 280. No frame runs in between, so the lookup must use the current layout.
    button->GetComponent<RectTransform>()->anchoredPosition = {200, -400};
    ASSERT_TRUE(UISystem::ButtonScreenCenter(scene(), "Play", c));
    EXPECT_NEAR(c.x, 370, 0.01f);
    EXPECT_NEAR(c.y, 280, 0.01f);
    // Clicking at the returned point shows that the lookup and the pointer hit test agree on where
    // the moved button is.
    Press(c);
    Release(c);
    Frames(1);
    EXPECT_EQ(clicks, 1);

    button->gameObject()->SetActive(false);
    EXPECT_FALSE(UISystem::ButtonScreenCenter(scene(), "Play", c));
}

}  // namespace
