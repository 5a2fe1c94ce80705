/*
 * Builds the prefabs for gimmicks, drag handles, citizens and effects, and registers the handles
 * and bomb icons under resource paths. Each prefab wraps a lambda that fills a root object later,
 * so building one creates no scene object. Gimmicks hang a tagged body under the root through
 * GimmickBody and then give it colliders and a picture; parts that must not follow the body hang
 * off the root beside it. Effects put their components straight on the root, and the timed ones
 * also schedule its destruction.
 */
#include <memory>

#include "content/Picture.h"
#include "content/Art.h"
#include "content/SoundBank.h"
#include "content/Templates.h"
#include "content/ExplosionFx.h"
#include "content/FireworksFx.h"
#include "content/GoalFx.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/PolygonCollider2D.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "gimmicks/CannonCollider.h"
#include "gimmicks/CannonController.h"
#include "gimmicks/DontMoveController.h"
#include "gimmicks/MoveObjectController.h"
#include "gimmicks/SwingController.h"
#include "gimmicks/WindmillController.h"
#include "stage/SceneNames.h"

namespace inkfuse::templates {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using GT = GimmickInfo::GIMMICK_TYPE;

namespace {

// The body under a gimmick's root: the part that is dragged before play and reset after it.
template <class Controller = MoveObjectController>
GameObject* GimmickBody(GameObject& root, GT type) {
    // Callers add their own colliders and picture to the returned body. A different Controller
    // needs the same type and goalEffectObj members, because both are filled in here for every
    // gimmick.
    GameObject* body = root.scene().CreateObject("Body", &root);
    body->tag = "Gimmick";
    auto* m = body->AddComponent<Controller>();
    m->type = type;
    m->goalEffectObj = GoalEffect();
    sound::AddGimmickSe(*body, type);
    return body;
}

engine::Prefab Floor(const char* name, GT type, std::shared_ptr<const engine::Sprite> picture, float bounciness) {
    // Captures by value because the lambda runs after Floor has returned; the copied shared
    // pointer keeps the sprite alive for as long as the prefab exists.
    return engine::Prefab(name, [=](GameObject& root) {
        GameObject* body = GimmickBody(root, type);
        auto* c = body->AddComponent<engine::BoxCollider2D>();
        c->SetSize({2.0f, 0.3f});
        c->SetBounciness(bounciness);
        c->SetFriction(0.3f);
        Picture(body, picture);
    });
}

engine::Prefab Effect(const char* name, std::shared_ptr<const engine::Sprite> picture, float life) {
    return engine::Prefab(name, [=](GameObject& root) {
        // There is no body here: the picture sits on the root itself, so destroying the root
        // removes the whole effect. The countdown starts when the prefab is filled, not when it is
        // made.
        auto* r = Picture(&root, picture, 20);
        r->SetSortingLayerName("Effect");
        root.scene().Destroy(&root, life);
    });
}

engine::Prefab Handle(const char* name, std::shared_ptr<const engine::Sprite> picture) {
    return engine::Prefab(name, [=](GameObject& root) {
        Picture(&root, picture, 30)->SetSortingLayerName("Foreground");
        // Bigger than the picture so a finger finds it easily; bombs never meet it.
        root.layer = names::kLayerIgnoreBall;
        auto* c = root.AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.6f);
        // A trigger reports touches without pushing anything.
        c->SetIsTrigger(true);
    });
}

}  // namespace

engine::Prefab BounceHalf() { return Floor("BounceHalf", GT::BOUNCE_HALF, art::BounceHalf(), 0.55f); }
engine::Prefab BounceOne() { return Floor("BounceOne", GT::BOUNCE_ONE, art::BounceOne(), 1.0f); }
engine::Prefab NoBounce() { return Floor("NoBounce", GT::NO_BOUNCE, art::NoBounce(), 0.0f); }

engine::Prefab Spring() {
    return engine::Prefab("Spring", [](GameObject& root) {
        GameObject* body = GimmickBody(root, GT::SPRING);
        auto* c = body->AddComponent<engine::BoxCollider2D>();
        c->SetSize({1.0f, 0.76f});
        c->SetBounciness(1.3f);  // a spring gives back more than it gets
        Picture(body, art::Spring());
    });
}

engine::Prefab Block() {
    return engine::Prefab("Block", [](GameObject& root) {
        // Takes DontMoveController in place of the default, so the block carries the same tag,
        // type and goal effect as the other gimmicks.
        GameObject* body = GimmickBody<DontMoveController>(root, GT::DONT_MOVE);
        auto* c = body->AddComponent<engine::BoxCollider2D>();
        c->SetSize({1.0f, 1.0f});
        c->SetBounciness(0.2f);
        auto* r = Picture(body, art::Block());
        // Sets the drawn size to the collider's 1 by 1, so the visible edge is the edge that gets
        // hit. Change both together.
        r->size = {1.0f, 1.0f};
    });
}

engine::Prefab Fire() {
    return engine::Prefab("Fire", [](GameObject& root) {
        GameObject* body = GimmickBody(root, GT::FIRE);
        auto* c = body->AddComponent<engine::BoxCollider2D>();
        // The solid bowl: 0.5 high and centred at -0.35, it spans y from -0.6 to -0.1. The flames
        // start at -0.12, so the two overlap by 0.02 and leave no gap between them.
        c->SetSize({0.9f, 0.5f});
        c->SetOffset({0, -0.35f});
        Picture(body, art::Fire());
        // The flames' hit zone keeps just inside the drawn flames, from the bowl's rim up, so a
        // bomb that visibly misses them is never set off.
        GameObject* flames = root.scene().CreateObject("Flames", body);
        // The flames carry their own tag because the body is already tagged as a gimmick, and a
        // contact has to tell the bowl from the fire. As a child of the body they move along when
        // it is dragged.
        flames->tag = names::kTagFire;
        auto* f = flames->AddComponent<engine::PolygonCollider2D>();
        // Five points in counterclockwise order forming a convex outline; keep both properties
        // when reshaping it.
        f->SetPoints({{-0.34f, -0.12f}, {0.34f, -0.12f}, {0.28f, 0.22f}, {0.03f, 0.5f}, {-0.26f, 0.18f}});
        f->SetIsTrigger(true);
    });
}

engine::Prefab Tutorial() {
    return engine::Prefab("Tutorial", [](GameObject& root) {
        GameObject* body = GimmickBody(root, GT::TUTORIAL);
        // The arrow gets no collider, so bombs pass through it. It is drawn slightly see-through
        // at order 25.
        Picture(body, art::TutorialArrow(), 25)->color = engine::Color(1, 1, 1, 0.85f);
    });
}

engine::Prefab Windmill() {
    return engine::Prefab("Windmill", [](GameObject& root) {
        // The post hangs off the root, not the body, so it stands still while the blades turn.
        // Order -1 puts it behind them.
        GameObject* post = root.scene().CreateObject("Post", &root);
        post->transform().SetLocalPosition(Vec3(0, -1.0f, 0));
        Picture(post, art::WindmillPost(), -1);
        GameObject* body = GimmickBody<WindmillController>(root, GT::WINDMILL);
        // Two bars 2.0 long, crossed at 0 and 90 degrees about the centre, make four arms of
        // length 1.0.
        for (int i = 0; i < 2; ++i) {
            GameObject* blade = root.scene().CreateObject("Blade", body);
            blade->transform().SetLocalEulerAngles(Vec3(0, 0, 90.0f * static_cast<float>(i)));
            blade->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 0.22f});
        }
        auto* rb = body->AddComponent<engine::Rigidbody2D>();
        // Kinematic, so a bomb striking a blade cannot push the windmill or knock it out of place.
        rb->SetBodyType(engine::BodyType::Kinematic);
        Picture(body, art::WindmillBlades());
    });
}

engine::Prefab Swing(int bounceKind) {
    // Both tables are indexed by the same kind and must stay in step with each other and with the
    // pictures of SwingBar. Being static, they outlive this call and the lambda can read them
    // without capturing them.
    static const float kBounce[] = {0.55f, 1.0f, 0.0f};
    static const GT kType[] = {GT::SWING_BOUNCE_HALF, GT::SWING_BOUNCE_ONE, GT::SWING_NO_BOUNCE};
    // A kind outside 0 to 2 falls back to 0, so -1 and 5 both give the half-bounce swing and the
    // tables are never read out of range.
    const int k = bounceKind < 0 || bounceKind > 2 ? 0 : bounceKind;
    return engine::Prefab("Swing", [k](GameObject& root) {
        GameObject* body = GimmickBody<SwingController>(root, kType[k]);
        auto* c = body->AddComponent<engine::BoxCollider2D>();
        c->SetSize({2.4f, 0.3f});
        c->SetBounciness(kBounce[k]);
        Picture(body, art::SwingBar(k));
        // A sibling of the bar, so it keeps still when the body turns; order 1 draws it over the
        // bar.
        GameObject* pivot = root.scene().CreateObject("Pivot", &root);
        Picture(pivot, art::SwingPivot(), 1);
    });
}

engine::Prefab Cannon() {
    return engine::Prefab("Cannon", [](GameObject& root) {
        GameObject* stand = root.scene().CreateObject("Base", &root);
        stand->transform().SetLocalPosition(Vec3(0, -0.2f, 0));
        // The base is drawn in front of the barrel and stays upright, since it is not a child of
        // the body that aims.
        Picture(stand, art::CannonBase(), 1);
        GameObject* body = GimmickBody<CannonController>(root, GT::CANNON);
        // The barrel stops short of the mouth so a caught bomb never rubs against it.
        auto* c = body->AddComponent<engine::BoxCollider2D>();
        // With the offset of 0.27 the box covers x from -0.155 to 0.695. The mouth's circle,
        // centred at 1.05 with radius 0.5, begins at 0.55, so a bomb coming in from the front
        // meets the trigger before the barrel's end.
        c->SetSize({0.85f, 0.5f});
        c->SetOffset({0.27f, 0});
        Picture(body, art::CannonBarrel());
        GameObject* muzzle = root.scene().CreateObject("Muzzle", body);
        muzzle->transform().SetLocalPosition(Vec3(1.05f, 0, 0));
        auto* m = muzzle->AddComponent<engine::CircleCollider2D>();
        m->SetRadius(0.5f);  // a generous mouth: a bomb grazing the end of the barrel goes in
        m->SetIsTrigger(true);
        // Links the mouth to the controller that GimmickBody added above; the lookup works only
        // once that component is on the body.
        muzzle->AddComponent<CannonCollider>()->cc = body->GetComponent<CannonController>();
    });
}

engine::Prefab Citizen() {
    return engine::Prefab("Citizen", [](GameObject& root) { BuildCitizen(root); });
}

// Particle effects: the pool is sized once here, so playing them never allocates.
template <class Fx>
engine::Prefab ParticleEffect(const char* name, int capacity, float life) {
    return engine::Prefab(name, [=](GameObject& root) {
        // The particle system goes on before the effect component, because the effect looks for it
        // on its own object when it starts. A life of 0 leaves destruction to whoever spawned the
        // effect.
        auto* ps = root.AddComponent<engine::ParticleSystem>();
        ps->SetCapacity(capacity);
        ps->SetSortingLayerName("Effect");
        ps->sortingOrder = 20;
        root.AddComponent<Fx>();
        if (life > 0) root.scene().Destroy(&root, life);
    });
}

// GoalFx emits at most 22 + 8 = 30 particles, within the pool of 48. Raise the capacity if its
// counts grow past that.
engine::Prefab GoalEffect() { return ParticleEffect<GoalFx>("GoalEffect", 48, 1.0f); }
engine::Prefab HitEffect() { return Effect("HitEffect", art::HitSpark(), 1.0f); }
// The bomb destroys its explosion itself (after 3 s).
engine::Prefab ExplosionEffect() { return ParticleEffect<ExplosionFx>("Explosion", 96, 0.0f); }
// Seven rockets spaced 0.32 s apart put the last launch 1.92 s after the first, which leaves over
// two seconds for its rise and sparks before the object goes.
engine::Prefab Fireworks() { return ParticleEffect<FireworksFx>("FireFlower", 640, 4.5f); }

void RegisterResources() {
    RegisterLineResources();
    RegisterPeopleMeshes();
    // Moves each prefab into a shared, read-only copy stored under its path; the path strings are
    // the keys that lookups must match exactly.
    auto put = [](const char* path, engine::Prefab p) {
        engine::Resources::Register<engine::Prefab>(path, std::make_shared<const engine::Prefab>(std::move(p)));
    };
    put("GimmickController/Cross", Handle("Cross", art::HandleCross()));
    put("GimmickController/Lateral", Handle("Lateral", art::HandleLateral()));
    put("GimmickController/Vertical", Handle("Vertical", art::HandleVertical()));
    // Fills the root with the ordinary handle first, then adds the angle label on top, so the
    // touch area is the same as on the other handles.
    put("GimmickController/Rotate", engine::Prefab("Rotate", [](GameObject& root) {
        Handle("Rotate", art::HandleRotate()).Fill(root);
        // The swing's angle, read out in the middle of the handle.
        GameObject* label = root.scene().CreateObject("Angle", &root);
        // The plate is 0.36 high, so it spans y from 0.54 to 0.90 above the handle's centre.
        label->transform().SetLocalPosition(Vec3(0, 0.72f, 0));
        // Drawn once, the first time a rotate handle is filled, and shared by every later one.
        static const auto plate = [] {
            auto p = std::make_shared<engine::Sprite>(Vec2(0.8f, 0.36f));
            p->RoundRect({0, 0}, {0.8f, 0.36f}, 0.12f, engine::Color::Hex(0xfdfcf7)).Outline(engine::Color::Hex(0x23263a), 0.03f);
            return std::shared_ptr<const engine::Sprite>(p);
        }();
        Picture(label, plate, 30)->SetSortingLayerName("Foreground");
        auto* t = label->AddComponent<engine::TextMesh>();
        t->fontSize = 40;
        t->characterSize = 0.07f;
        t->color = engine::Color::Hex(0x23263a);
        t->bold = true;
        t->SetSortingLayerName("Foreground");
        // One above the plate's 30 in the same layer, so the digits are not hidden behind it.
        t->sortingOrder = 31;
    }));
    // Each of the three bomb kinds gets two icons, so kind 1 is found as BombUI/bombUI_1 and
    // BombUI/sbombUI_1.
    for (int kind = 0; kind < 3; ++kind) {
        engine::Resources::Register<engine::Sprite>("BombUI/bombUI_" + std::to_string(kind), art::BombIcon(kind));
        engine::Resources::Register<engine::Sprite>("BombUI/sbombUI_" + std::to_string(kind), art::BombIconDone(kind));
    }
}

}  // namespace inkfuse::templates
