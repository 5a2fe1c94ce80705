// The ink line and its anchors: templates and their pictures.
#include <memory>

#include "content/Picture.h"
#include "content/Templates.h"
#include "content/BarPulse.h"
#include "engine/BoxCollider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/CircleCollider2D.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "lines/RopeBehavior.h"
#include "lines/RopeCollisionController.h"
#include "lines/RopeController.h"
#include "stage/SceneNames.h"

namespace inkfuse::templates {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Color kInk = Color::Hex(0x23263a);
constexpr Color kPaper = Color::Hex(0xfdfcf7);
constexpr Color kSpark = Color::Hex(0xffb703);
constexpr Color kFlame = Color::Hex(0xf4812a);
constexpr Color kSteel = Color::Hex(0xb8c4d6);
constexpr Color kBar = Color::Hex(0x3a6fd8);
// The body spans this length along local up at scale 1, so a scale of L * 3.12 spans L.
constexpr float kUnit = 1.0f / RopeBehavior::initLength;
// The drawn bar is wider than its collider (0.12): it reads at a glance, the physics stay put.
constexpr float kWidth = 0.24f;
constexpr float kOutline = 0.045f;

template <class Draw>
std::shared_ptr<const Sprite> Make(Vec2 size, Vec2 pivot, Draw draw) {
    auto s = std::make_shared<Sprite>(size, pivot);
    draw(*s);
    s->vertices();
    return s;
}

// Drawn in the unstretched frame (0..kUnit along y); the line's scale stretches only the length,
// so every shape here runs along the bar and no outline crosses it.
std::shared_ptr<const Sprite> LineBody() {
    static const auto s = Make({kWidth, kUnit}, {0.5f, 0.0f}, [](Sprite& p) {
        // Dark edges hold it apart from clouds and pale walls; a blue core with a light stripe.
        p.Rect({0, kUnit / 2}, {kWidth, kUnit}, kInk);
        p.Rect({0, kUnit / 2}, {kWidth - 2 * kOutline, kUnit}, kBar);
        p.Rect({-0.03f, kUnit / 2}, {0.035f, kUnit}, Color(1, 1, 1, 0.45f));
    });
    return s;
}

// A bar burst into pieces pushed out to both sides, with sparks between them.
std::shared_ptr<const Sprite> LineBreak() {
    static const auto s = Make({0.5f, kUnit}, {0.5f, 0.0f}, [](Sprite& p) {
        for (int i = 0; i < 5; ++i) {
            const float y = kUnit * (0.1f + 0.2f * i);
            const float side = (i % 2 ? 1.0f : -1.0f) * 0.09f;
            p.Rect({side * 1.4f, y}, {0.2f, kUnit * 0.06f}, kSpark);
            p.Rect({side, y}, {kWidth - 0.02f, kUnit * 0.12f}, kInk);
            p.Rect({side, y}, {kWidth - 2 * kOutline, kUnit * 0.12f}, kBar);
        }
        p.Rect({0, kUnit / 2}, {0.05f, kUnit}, Color(kFlame.r, kFlame.g, kFlame.b, 0.6f));
    });
    return s;
}

// Two halves drawn apart from the middle, with a bright blade glint across the gap.
std::shared_ptr<const Sprite> LineCut() {
    static const auto s = Make({0.5f, kUnit}, {0.5f, 0.0f}, [](Sprite& p) {
        for (float from : {0.0f, 0.56f}) {
            p.Rect({0, kUnit * (from + 0.22f)}, {kWidth, kUnit * 0.44f}, kInk);
            p.Rect({0, kUnit * (from + 0.22f)}, {kWidth - 2 * kOutline, kUnit * 0.44f}, kBar);
        }
        p.Rect({0, kUnit * 0.5f}, {0.42f, kUnit * 0.03f}, kSteel);
    });
    return s;
}

std::shared_ptr<const Sprite> Dot(float r, Color fill, float ring) {
    return Make({2 * r, 2 * r}, {0.5f, 0.5f}, [=](Sprite& p) { p.Circle({0, 0}, r, fill).Outline(kInk, ring); });
}

}  // namespace

engine::Prefab RopePoint(bool isStart) {
    return engine::Prefab("RopePoint", [isStart](GameObject& root) {
        auto* rc = root.AddComponent<RopeController>();
        rc->isStartPoint = isStart;
        rc->ropeObject = RopeObject();
        engine::Scene& s = root.scene();

        GameObject* touch = s.CreateObject("TouchTarget", &root);
        auto* c = touch->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.35f);
        c->SetIsTrigger(true);
        touch->layer = names::kLayerIgnoreBall;

        static const auto connected = Dot(0.13f, kInk, 0.05f);
        static const auto freeRing = Make({0.36f, 0.36f}, {0.5f, 0.5f}, [](Sprite& p) {
            p.Ring({0, 0}, 0.11f, 0.17f, kPaper).Outline(kInk, 0.035f);
        });
        static const auto start = Dot(0.13f, kPaper, 0.05f);
        static const auto hint = Make({0.7f, 0.7f}, {0.5f, 0.5f}, [](Sprite& p) {
            p.Ring({0, 0}, 0.26f, 0.33f, Color(1, 1, 1, 0.55f));
        });
        Picture(s.CreateObject("Connected", &root), connected, 12);
        Picture(s.CreateObject("Free", &root), freeRing, 12);
        GameObject* startMarker = s.CreateObject("Start", &root);
        Picture(startMarker, start, 12);
        Picture(s.CreateObject("StartHint", startMarker), hint, 11);
    });
}

engine::Prefab RopeObject() {
    return engine::Prefab("RopeObject", [](GameObject& root) {
        auto* line = root.AddComponent<RopeBehavior>();
        line->ropePoint = RopePoint();
        engine::Scene& s = root.scene();

        GameObject* collision = s.CreateObject(names::kLineCollision, &root);
        GameObject* body = s.CreateObject("Body", &root);
        GameObject* breakFx = s.CreateObject("BreakEffect", &root);
        GameObject* removal = s.CreateObject(names::kLineRemoval, &root);
        GameObject* cutFx = s.CreateObject("CutEffect", &root);

        // The removal target's collider registers first, so a tap on the line finds it first.
        auto* tap = removal->AddComponent<engine::BoxCollider2D>();
        tap->SetSize({0.5f, kUnit});
        tap->SetOffset({0, kUnit / 2});
        tap->SetIsTrigger(true);
        removal->layer = names::kLayerIgnoreBall;

        auto* rcc = collision->AddComponent<RopeCollisionController>();
        rcc->ropeBehavior = line;
        collision->transform().SetLocalPosition(rcc->offsetVec);
        auto* rb = collision->AddComponent<engine::Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetFreezeRotation(true);
        rb->SetMass(0.05f);
        auto* solid = collision->AddComponent<engine::BoxCollider2D>();
        solid->SetSize({0.12f, kUnit});
        solid->SetFriction(0.3f);
        // Scissors slice on touch; bombs only meet the solid bar.
        auto* blade = collision->AddComponent<engine::BoxCollider2D>();
        blade->SetSize({0.24f, kUnit});
        blade->SetIsTrigger(true);
        collision->layer = names::kLayerIgnoreBall;

        Picture(body, LineBody(), 6);
        auto* twinkles = body->AddComponent<engine::ParticleSystem>();
        twinkles->SetCapacity(16);
        twinkles->SetSortingLayerName("Effect");
        twinkles->sortingOrder = 8;
        auto* pulse = body->AddComponent<BarPulse>();
        pulse->rope = line;
        pulse->particles = twinkles;
        Picture(breakFx, LineBreak(), 7)->SetSortingLayerName("Effect");
        breakFx->SetActive(false);
        Picture(cutFx, LineCut(), 7)->SetSortingLayerName("Effect");
        cutFx->SetActive(false);
    });
}

void RegisterLineResources() {
    engine::Resources::Register<engine::Prefab>("RopeObject", std::make_shared<const engine::Prefab>(RopeObject()));
}

}  // namespace inkfuse::templates
