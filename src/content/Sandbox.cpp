/*
 * Builds a small physics scene in code: a camera, a ground, three sloping bars between two walls,
 * and a chosen number of bombs stacked above them. Fixed pieces get a collider but no rigid body,
 * while each bomb has both and falls. Colliders take their sizes from the same numbers as the
 * drawings, so the two must be changed together.
 */
#include "content/Sandbox.h"

#include <memory>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

namespace content {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

std::shared_ptr<const engine::Sprite> BombSprite() {
    auto s = std::make_shared<engine::Sprite>(Vec2(0.6f, 0.6f));
    s->Circle({0, 0}, 0.3f, Color::Hex(0x2b2d42)).Outline(Color::Hex(0x111111), 0.04f);
    s->Circle({-0.09f, 0.1f}, 0.07f, Color(1, 1, 1, 0.35f));
    s->Line({0.12f, 0.22f}, {0.2f, 0.36f}, 0.05f, Color::Hex(0x8d6e63));
    s->Circle({0.21f, 0.38f}, 0.05f, Color::Hex(0xffb703));
    return s;
}

std::shared_ptr<const engine::Sprite> BarSprite(Vec2 size, Color fill) {
    auto s = std::make_shared<engine::Sprite>(size);
    // The corner radius is half the shorter side, which gives round ends: a 4.0 by 0.14 bar gets a
    // radius of 0.07.
    s->RoundRect({0, 0}, size, std::min(size.x, size.y) * 0.5f, fill).Outline(Color::Hex(0x1d3557), 0.04f);
    return s;
}

void AddBar(engine::Scene& scene, const char* name, Vec2 at, float angle, Vec2 size, Color fill) {
    engine::GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition(at);
    go->transform().SetLocalEulerAngles(Vec3(0, 0, angle));
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = BarSprite(size, fill);
}

}  // namespace

void BuildSandbox(engine::Scene& scene, int bombs) {
    engine::GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(0x8ecae6);

    engine::GameObject* ground = scene.CreateObject("Ground");
    ground->tag = "Ground";
    ground->transform().SetPosition(Vec2(0, -7.6f));
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({12, 0.8f});
    ground->AddComponent<engine::SpriteRenderer>()->sprite = BarSprite({12, 0.8f}, Color::Hex(0x6a994e));

    const Color ink = Color::Hex(0xf8f9fa);
    AddBar(scene, "Bar", {-1.6f, 2.0f}, -18, {4.0f, 0.14f}, ink);
    AddBar(scene, "Bar", {1.8f, -1.0f}, 20, {4.2f, 0.14f}, ink);
    AddBar(scene, "Bar", {-1.2f, -4.0f}, -12, {4.5f, 0.14f}, ink);
    AddBar(scene, "Wall", {-4.6f, 0}, 0, {0.3f, 16}, Color::Hex(0x457b9d));
    AddBar(scene, "Wall", {4.6f, 0}, 0, {0.3f, 16}, Color::Hex(0x457b9d));

    // One sprite is shared by all the bombs.
    const auto bomb = BombSprite();
    for (int i = 0; i < bombs; ++i) {
        engine::GameObject* b = scene.CreateObject("Bomb");
        b->tag = "Ball";
        // Bombs start 0.8 apart in height, at 6.0, 6.8, 7.6 and so on. That is more than their 0.6
        // diameter, so no two overlap whatever x they draw. The range of 3.5 keeps them between
        // the walls, and the order of the random calls decides what a given seed produces.
        b->transform().SetPosition(Vec2(engine::Random::Range(-3.5f, 3.5f), 6.0f + 0.8f * static_cast<float>(i)));
        auto* rb = b->AddComponent<engine::Rigidbody2D>();
        rb->SetMass(3);
        rb->SetGravityScale(1);
        rb->SetAngularVelocity(engine::Random::Range(-90.0f, 90.0f));
        auto* c = b->AddComponent<engine::CircleCollider2D>();
        // Matches the drawn body of radius 0.3; the fuse and spark stick out beyond the collider.
        c->SetRadius(0.3f);
        c->SetBounciness(0.3f);
        b->AddComponent<engine::SpriteRenderer>()->sprite = bomb;
    }
}

}  // namespace content
