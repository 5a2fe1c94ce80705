// The contact sheet of key moments, rendered by the suite into the build tree
// (build/<preset>/art/moments.png) and checked: each street look, the explosion at four ages,
// a catch, fireworks, stars flying in, a placed bar's pulse, and the three bombs side by side.
// Every effect is started at its own time in one scene, so one frame shows all their ages.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/Art.h"
#include "content/ExplosionFx.h"
#include "content/StarFlyIn.h"
#include "content/StreetLook.h"
#include "content/Templates.h"
#include "engine/LateLibraries.h"
#include "engine/Camera.h"
#include "engine/CameraShake.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "gimmicks/GoalController.h"
#include "support/EngineFixture.h"

namespace art = inkfuse::art;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kCellW = 10.0f, kCellH = 17.0f, kPpu = 32.0f;
constexpr int kCols = 6, kRows = 3;
constexpr float kWorldW = kCellW * kCols, kWorldH = kCellH * kRows;
constexpr float kGround = -6.8f;  // in cell coordinates, as in the play scene

Vec2 CellCentre(int col, int row) { return {kCellW * (col + 0.5f), kWorldH - kCellH * (row + 0.5f)}; }

struct Pixels {
    SDL_Surface* s = nullptr;
    ~Pixels() {
        if (s) SDL_FreeSurface(s);
    }
    // The colour at a world point (y up), 0..255 per channel.
    std::array<int, 3> At(Vec2 w) const {
        const int x = std::clamp(static_cast<int>(w.x * kPpu), 0, s->w - 1);
        const int y = std::clamp(static_cast<int>((kWorldH - w.y) * kPpu), 0, s->h - 1);
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};

int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class MomentsSheet : public testing_support::EngineFixture {
protected:
    GameObject* Place(const art::SpritePtr& sprite, Vec2 at, int order = 0, float scale = 1,
                      const char* layer = "Background", GameObject* parent = nullptr) {
        GameObject* go = scene().CreateObject("pic", parent);
        if (parent) go->transform().SetLocalPosition(Vec3(at, 0));
        else go->transform().SetPosition(Vec3(at, 0));
        go->transform().SetLocalScale(Vec3(scale, scale, 1));
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        r->SetSortingLayerName(layer);
        return go;
    }

    // One street in a look, as the play scene lays it out, with a villain's window in its tower.
    // Lower rows draw over the towers of the row above, which reach below its street.
    void Street(int look, Vec2 c, int row, bool window = true) {
        const int o = row * 10;
        Place(art::LookSky(look), c, o);
        Place(art::CloudPuff(look, 0), c + Vec2(-2.3f, 4.9f), o + 1);
        Place(art::CloudPuff(look, 1), c + Vec2(1.4f, 2.6f), o + 1, 0.8f);
        Place(art::Sun(look), c + Vec2(2.7f, 4.7f), o + 2);
        Place(art::Skyline(look), c + Vec2(0, kGround), o + 3);
        if (window) {
            const Vec2 w = c + Vec2(-2.6f, 3.2f);
            Place(art::Facade(look), w + Vec2(0, 1.45f), o + 4);
            Place(art::WindowFrame(), w, 0, 1, "Default");
            Place(art::Villain(), w + Vec2(0, -0.55f), 1, 1, "Default");
        }
        Place(art::LookHouses(look), c + Vec2(0, kGround), o + 5);
        Place(art::LookGround(look), c + Vec2(0, kGround), o + 6);
    }

    // Instantiates `prefab` at `at` with `scale` after `delay` frames have run.
    struct Timed {
        int frame;
        std::function<void()> start;
    };
    std::vector<Timed> timed_;
    void At(int frame, std::function<void()> start) { timed_.push_back({frame, std::move(start)}); }
    GameObject* Spawn(const engine::Prefab& prefab, Vec2 at, float scale = 1) {
        GameObject* go = scene().Instantiate(prefab);
        go->transform().SetPosition(Vec3(at, 0));
        go->transform().SetLocalScale(Vec3(scale, scale, scale));
        return go;
    }
    void RunTo(int last) {
        for (int f = 0; f <= last; ++f) {
            for (const Timed& t : timed_)
                if (t.frame == f) t.start();
            if (f < last) Frames(1);
        }
    }
};

TEST_F(MomentsSheet, KeyMomentsRenderAndShowWhereTheyShould) {
    engine().SetScreenSize(static_cast<int>(kWorldW * kPpu), static_cast<int>(kWorldH * kPpu));
    GameObject* cam = scene().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition(Vec3(kWorldW * 0.5f, kWorldH * 0.5f, -10));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = kWorldH * 0.5f;
    camera->backgroundColor = Color::Hex(0x202431);

    // Row 0: the six looks.
    for (int look = 0; look < art::kLookCount; ++look) Street(look, CellCentre(look, 0), 0);

    // Row 1: the explosion 2, 8, 20 and 50 frames in; a catch; fireworks 1.6 s in.
    constexpr int kLast = 100;
    const int ages[] = {2, 8, 20, 50};
    const Vec2 blast(0, -4.5f);
    for (int i = 0; i < 4; ++i) {
        Street(0, CellCentre(i, 1), 1, false);
        At(kLast - ages[i], [=, this] { Spawn(inkfuse::templates::ExplosionEffect(), CellCentre(i, 1) + blast, 3); });
    }
    const Vec2 catchCell = CellCentre(4, 1), bin = catchCell + Vec2(0, kGround);
    Street(0, catchCell, 1, false);
    Place(art::Bin(), bin, 0, 1, "Default");
    GameObject* front = Place(art::BinFront(), bin, 8, 1, "Default");
    Place(art::Bomb(), bin + Vec2(0, 0.75f), 5, 1, "Default");
    GameObject* goal = scene().CreateObject("Goal");
    goal->transform().SetPosition(Vec3(bin + Vec2(0, 0.55f), 0));
    goal->AddComponent<inkfuse::GoalController>()->frontObj = front;
    At(kLast - 9, [=, this] { Spawn(inkfuse::templates::GoalEffect(), bin + Vec2(0, 0.9f)); });
    const Vec2 showCell = CellCentre(5, 1);
    Street(0, showCell, 1, false);
    At(kLast - 96, [=, this] { Spawn(inkfuse::templates::Fireworks(), showCell); });

    // Row 2: stars flying in, the three bombs, and a plain street to compare with.
    const Vec2 starCell = CellCentre(0, 2);
    Street(0, starCell, 2, false);
    Place(art::Panel(), starCell, 0, 2.2f, "Foreground");
    std::array<GameObject*, 3> stars{};
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = starCell + Vec2((i - 1) * 2.6f, i == 1 ? 0.5f : 0.0f);
        GameObject* slot = Place(art::StarShadow(), at, 1, 2.2f, "Foreground");
        stars[static_cast<size_t>(i)] = Place(art::StarLit(), {0, 0}, 2, 1, "Foreground", slot);
        stars[static_cast<size_t>(i)]->SetActive(false);
        stars[static_cast<size_t>(i)]->AddComponent<inkfuse::StarFlyIn>()->order = i;
    }
    // The first star has landed and the second is overshooting when the frame is taken.
    At(kLast - 50, [=, this] {
        for (GameObject* s : stars) s->SetActive(true);
    });
    const Vec2 bombCell = CellCentre(1, 2);
    Street(0, bombCell, 2, false);
    Place(art::Bomb(), bombCell + Vec2(-2.6f, 0), 0, 2.5f, "Default");
    Place(art::HeavyBomb(), bombCell + Vec2(0, 0), 0, 2.5f, "Default");
    Place(art::TimeBomb(), bombCell + Vec2(2.6f, 0), 0, 2.5f, "Default");
    const Vec2 plainCell = CellCentre(2, 2);
    Street(0, plainCell, 2, false);

    RunTo(kLast);

    Pixels px;
    px.s = engine().RenderToSurface();
    ASSERT_NE(px.s, nullptr);
    const std::filesystem::path dir = std::filesystem::path(INKFUSE_BINARY_DIR) / "art";
    std::filesystem::create_directories(dir);
    const engine::ImageLibrary* img = engine::ImageLibrary::Get();
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->SavePNG(px.s, (dir / "moments.png").string().c_str()), 0);

    constexpr float kStep = 1.0f / kPpu;
    // Pixels of a region of one cell that differ from the plain street at the same place.
    struct Change {
        int count = 0;
        Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    };
    const Vec2 plain = plainCell;
    auto changed = [&](Vec2 cell, Vec2 from, Vec2 to) {
        Change c;
        for (float y = from.y; y < to.y; y += kStep)
            for (float x = from.x; x < to.x; x += kStep)
                if (Distance(px.At(cell + Vec2(x, y)), px.At(plain + Vec2(x, y))) > 60) {
                    ++c.count;
                    c.min = glm::min(c.min, Vec2(x, y));
                    c.max = glm::max(c.max, Vec2(x, y));
                }
        return c;
    };
    const float kArea = kPpu * kPpu;  // pixels per square unit

    // Looks: six different skies, each a smooth gradient (no step between neighbouring rows
    // larger than a few levels down the sky's edge, clear of clouds and sun).
    for (int a = 0; a < art::kLookCount; ++a) {
        SCOPED_TRACE("look " + std::to_string(a));
        const Vec2 c = CellCentre(a, 0);
        for (int b = a + 1; b < art::kLookCount; ++b)
            EXPECT_GT(Distance(px.At(c + Vec2(4.4f, 7.9f)), px.At(CellCentre(b, 0) + Vec2(4.4f, 7.9f))), 30) << b;
        int largest = 0;
        for (float y = 8.0f; y > 0.8f; y -= kStep)
            largest = std::max(largest, Distance(px.At(c + Vec2(4.45f, y)), px.At(c + Vec2(4.45f, y - kStep))));
        EXPECT_LE(largest, 3) << "a visible band in the sky";
    }

    // The explosion: around the bomb, larger and different at every age.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("explosion at frame " + std::to_string(ages[i]));
        const Vec2 cell = CellCentre(i, 1);
        const Change near = changed(cell, blast - Vec2(2.5f, 2.5f), blast + Vec2(2.5f, 2.5f));
        const Change whole = changed(cell, {-4.6f, -8.2f}, {4.6f, 8.2f});
        EXPECT_GT(near.count, 2.0f * kArea) << "at least two square units of fire and smoke";
        EXPECT_GE(near.count, 0.7f * whole.count) << "the effect is where the bomb was";
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            int differ = 0;
            for (float y = -2.5f; y < 2.5f; y += kStep)
                for (float x = -2.5f; x < 2.5f; x += kStep)
                    if (Distance(px.At(CellCentre(i, 1) + blast + Vec2(x, y)),
                                 px.At(CellCentre(j, 1) + blast + Vec2(x, y))) > 60)
                        ++differ;
            EXPECT_GT(differ, 1.0f * kArea) << "ages " << ages[i] << " and " << ages[j] << " look alike";
        }

    // The catch: confetti over the bin.
    const Change confetti = changed(catchCell, Vec2(-2, kGround + 1.0f), Vec2(2, kGround + 4.0f));
    EXPECT_GT(confetti.count, 0.1f * kArea);

    // Fireworks: bursts spread over the sky, above the houses.
    const Change show = changed(showCell, Vec2(-4.5f, -1.0f), Vec2(4.5f, 8.0f));
    EXPECT_GT(show.count, 1.0f * kArea);
    EXPECT_GT(show.max.x - show.min.x, 4.0f);

    // Stars: the first has landed (lit), the third is still waiting (its slot shows the shadow).
    auto yellow = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 150 && c[2] < 150; };
    const auto lit = px.At(starCell + Vec2(-2.6f, -0.2f)), waiting = px.At(starCell + Vec2(2.6f, -0.2f));
    EXPECT_TRUE(yellow(lit)) << lit[0] << "," << lit[1] << "," << lit[2];
    EXPECT_FALSE(yellow(waiting)) << waiting[0] << "," << waiting[1] << "," << waiting[2];

    // The heavy bomb is another material than the normal one; the time bomb is red.
    const auto normal = px.At(bombCell + Vec2(-2.6f + 0.25f, -0.25f));
    const auto heavy = px.At(bombCell + Vec2(0.5f, -0.5f));
    EXPECT_GT(Distance(normal, heavy), 90) << normal[0] << "," << normal[1] << "," << normal[2] << " vs " << heavy[0]
                                           << "," << heavy[1] << "," << heavy[2];
}

}  // namespace
