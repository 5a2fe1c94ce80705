/*
 * Assembles a bomb from three objects: the body, a pulse ring and a number label, both children of
 * the body. BombController receives the label and ring to drive the count, while an Animator holds
 * the closing swell until its "destroy" trigger is set. The ring sprite and the animation
 * controller are built on first use and shared by later bombs.
 */
#include "content/BombProp.h"

#include <memory>
#include <string>

#include "bombs/BombController.h"
#include "content/ArtHome.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Used both when the bomb is built and as the base of the swell, so the clip starts from the size
// already on screen.
constexpr float kSize = 1.4f;

std::shared_ptr<const engine::Sprite> PulseRing() {
    static const auto ring = [] {
        auto s = std::make_shared<engine::Sprite>(Vec2(1, 1));
        s->Ring({0, 0}, 0.40f, 0.5f, Color::Hex(0xff6b35));
        s->Ring({0, 0}, 0.22f, 0.30f, Color(1, 0.82f, 0.4f, 0.8f));
        return s;
    }();
    return ring;
}

// "Idle", then on "destroy" a swell of the bomb and its pulse over the last second.
std::shared_ptr<const engine::AnimatorController> CountdownController() {
    static const auto controller = [] {
        auto swell = std::make_shared<engine::AnimationClip>("Destroy", 1.0f, false, [](GameObject& root, float t) {
            // Over the clip's second the scale goes from 1.4 to 2.24.
            const float s = kSize * (1 + 0.6f * t);
            root.transform().SetLocalScale(Vec3(s, s, 1));
            // The ring is looked up by name, so this must match the name given to the child in
            // AddCountdownBomb.
            if (GameObject* pulse = root.Find("Pulse")) {
                // This scale is on top of the parent's: at t = 1 the ring is 2.5 times its size
                // inside a bomb that has itself grown.
                const float p = 1 + 1.5f * t;
                pulse->transform().SetLocalScale(Vec3(p, p, 1));
            }
        });
        auto c = std::make_shared<engine::AnimatorController>();
        // Without a clip, this state leaves the scale set at build time alone.
        c->AddState("Idle", nullptr);
        c->AddState("Destroy", swell);
        c->AddTransition("Idle", "Destroy").WhenTrigger("destroy");
        return c;
    }();
    return controller;
}

}  // namespace

GameObject* AddCountdownBomb(engine::Scene& scene, Vec2 at, int32_t count) {
    GameObject* bomb = scene.CreateObject("CountdownBomb");
    bomb->transform().SetPosition(at);
    bomb->transform().SetLocalScale(Vec3(kSize, kSize, 1));
    auto* body = bomb->AddComponent<engine::SpriteRenderer>();
    body->sprite = art::TitleBomb();
    body->SetSortingLayerName("Foreground");

    GameObject* pulse = scene.CreateObject("Pulse", bomb);
    auto* ring = pulse->AddComponent<engine::SpriteRenderer>();
    ring->sprite = PulseRing();
    ring->SetSortingLayerName("Foreground");
    // Ring and digits share a layer, and the higher order puts the ring in front of the digits.
    ring->sortingOrder = 2;

    GameObject* label = scene.CreateObject("Count", bomb);
    label->transform().SetLocalPosition(Vec3(0, -0.08f, 0));
    auto* text = label->AddComponent<engine::TextMesh>();
    text->text = std::to_string(count);
    text->fontSize = 64;
    text->characterSize = 0.06f;
    text->bold = true;
    text->SetSortingLayerName("Foreground");
    text->sortingOrder = 1;

    bomb->AddComponent<engine::Animator>()->SetController(CountdownController());
    auto* counter = bomb->AddComponent<BombController>();
    counter->count = count;
    counter->textmesh = text;
    counter->pulseObject = pulse;
    return bomb;
}

}  // namespace inkfuse
