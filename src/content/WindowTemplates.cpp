/*
 * Builds the thrower window and its throwables, along with the clips that move it. Clips hold no
 * window of their own: they receive the animated root and reach its parts through the rig
 * component found there, which lets many windows share them. A throw trigger runs opening,
 * throwing and closing in turn, and events inside the clips play sounds and tell the villain when
 * to let go. The window builder creates the parts first and connects the components afterwards,
 * since those need pointers to the parts.
 */
#include <memory>

#include "content/Picture.h"
#include "bombs/BallController.h"
#include "bombs/StartPipeController.h"
#include "bombs/VillanAnimController.h"
#include "content/Art.h"
#include "content/StreetLook.h"
#include "content/Templates.h"
#include "content/ThrowClips.h"
#include "content/TimeCountLook.h"
#include "content/UiKit.h"
#include "content/WindowRig.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Canvas.h"
#include "engine/CircleCollider2D.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TrailRenderer.h"
#include "stage/GameMaster.h"
#include "stage/SceneNames.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Played back to back, opening and throwing put the release at 0.6 + 0.8 * 0.5 = 1.0 s after the
// doors start to move. The last value is a fraction of the throwing clip, not seconds.
constexpr float kDoorOpenLength = 0.6f;
constexpr float kThrowingLength = 0.8f;
constexpr float kThrewTiming = 0.5f;

// Does nothing on a root without a rig, so a clip applied before the rig is attached has no
// effect.
void Pose(GameObject& root, float open, float rise, float swing) {
    if (auto* rig = root.GetComponent<WindowRig>()) rig->Pose(open, rise, swing);
}

// Null when the root has no rig or the rig has no villain set; the clip events test for it.
VillanAnimController* VillainOf(GameObject& root) {
    auto* rig = root.GetComponent<WindowRig>();
    return rig ? rig->villainAnim : nullptr;
}

// Makes a new controller on each call, but the opening and throwing states use the shared clips so
// that their timing has one source.
std::shared_ptr<const engine::AnimatorController> WindowAnimator() {
    const ThrowClips& clips = SharedThrowClips();
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 1.0f, true,
                                                        [](GameObject& r, float) { Pose(r, 0, 0, -90); });
    // The opening clip run backwards. At t = 0.2, k is 0.5, so the doors are half open and the arm
    // is at -60 degrees; at the end the pose equals Idle.
    auto close = std::make_shared<engine::AnimationClip>("Close", 0.4f, false, [](GameObject& r, float t) {
        const float k = t / 0.4f;
        Pose(r, 1 - k, 1 - k, -90 + 60 * (1 - k));
    });
    // Clear reactions: a shaken fist, ducking away, a jump of rage.
    auto fist = std::make_shared<engine::AnimationClip>("ClearFist", 0.6f, true, [](GameObject& r, float t) {
        Pose(r, 1, 1, 40 + 35 * std::sin(t * 20.0f));
    });
    // The doors shut and the villain sinks in the first half second; min then holds that pose for
    // the rest of the clip.
    auto duck = std::make_shared<engine::AnimationClip>("ClearDuck", 1.0f, false, [](GameObject& r, float t) {
        Pose(r, 1 - std::min(1.0f, t * 2), 1 - std::min(1.0f, t * 2), 0);
    });
    // One clip length covers a single hump of the sine, from 0 up to 1 and back, so the loop joins
    // without a jump.
    auto jump = std::make_shared<engine::AnimationClip>("ClearJump", 0.5f, true, [](GameObject& r, float t) {
        Pose(r, 1, 1.0f + 0.3f * std::fabs(std::sin(t * 6.283f)), 80);
    });

    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", idle);
    c->AddState("DoorOpen", clips.doorOpen);
    c->AddState("Throwing", clips.throwing);
    c->AddState("Close", close);
    c->AddState("Clear0", fist);
    c->AddState("Clear1", duck);
    c->AddState("Clear2", jump);
    c->AddParameter("num", engine::AnimatorParamType::Int);
    // Starting from any state lets a new throw begin without waiting for the closing clip to
    // finish.
    c->AddAnyStateTransition("DoorOpen").WhenTrigger("throw");
    c->AddTransition("DoorOpen", "Throwing").AfterExitTime();
    c->AddTransition("Throwing", "Close").AfterExitTime();
    c->AddTransition("Close", "Idle").AfterExitTime();
    // All three reactions share one trigger and num picks between them: num = 1 leads to Clear1,
    // the ducking clip. A value outside 0 to 2 matches none of them. These states have no exit of
    // their own, so they are left only through an any-state transition.
    for (int k = 0; k < 3; ++k)
        c->AddAnyStateTransition("Clear" + std::to_string(k))
            .WhenTrigger("clear")
            .WhenInt("num", engine::IntCompare::Equals, k);
    return c;
}

// The rect is 120 by 22 canvas units, and the 0.01 scale makes that 1.2 by 0.22 in the world.
// Sorting order 4 puts the gauge above the doors (1) and below a thrown object (5). StartPipe
// finds the bar by the name "Slider", so the two must agree.
GameObject* WindowGauge(GameObject& root) {
    engine::Scene& scene = root.scene();
    GameObject* holder = scene.CreateObject("Gauge", &root);
    holder->transform().SetLocalPosition(Vec3(0, 1.0f, 0));  // just above the frame, on the wall
    holder->transform().SetLocalScale(Vec3(0.01f, 0.01f, 1));
    holder->AddComponent<engine::RectTransform>()->sizeDelta = {120, 22};
    auto* canvas = holder->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->sortingOrder = 4;
    ui::Bar(scene, holder, "Slider", {0.5f, 0.5f}, {0, 0}, {120, 22}, art::WindowGaugeBack(), art::WindowGaugeFill());
    return holder;
}

// Gives a root everything the four throwables have in common; they differ only in tag, picture,
// size, mass and trail colour. The ball controller is in place on return, which TimeBomb relies on
// when it looks the controller up.
GameObject* Throwable(GameObject& root, const char* tag, std::shared_ptr<const engine::Sprite> picture, float radius,
                      float mass, Color trail) {
    root.tag = tag;
    root.layer = names::kLayerBall;
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    rb->SetMass(mass);
    auto* c = root.AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetBounciness(0.35f);
    c->SetFriction(0.4f);
    Picture(&root, std::move(picture), 5);
    auto* t = root.AddComponent<engine::TrailRenderer>();
    t->time = 0.35f;
    // The trail scales with the body: radius 0.3 starts it 0.39 wide, and it narrows to nothing.
    t->startWidth = radius * 1.3f;
    t->endWidth = 0.0f;
    t->startColor = trail;
    // Same colour with zero alpha, so the trail fades out without shifting its hue.
    t->endColor = Color(trail.r, trail.g, trail.b, 0);
    auto* b = root.AddComponent<BallController>();
    b->hitEffectObj = templates::HitEffect();
    b->explosionObj = templates::ExplosionEffect();
    b->goalEffectObj = templates::GoalEffect();
    return &root;
}

engine::Prefab NormalBomb() {
    return engine::Prefab("Bomb", [](GameObject& root) {
        Throwable(root, names::kTagBall, art::Bomb(), 0.3f, 3.0f, Color(1, 0.85f, 0.5f, 0.6f));
    });
}

// Twice the mass of the normal bomb under the same tag, so code that goes by the tag treats both
// alike.
engine::Prefab HeavyBomb() {
    return engine::Prefab("HeavyBomb", [](GameObject& root) {
        Throwable(root, names::kTagBall, art::HeavyBomb(), 0.38f, 6.0f, Color(1, 0.6f, 0.4f, 0.6f));
    });
}

engine::Prefab TimeBomb() {
    return engine::Prefab("TimeBomb", [](GameObject& root) {
        Throwable(root, names::kTagBall, art::TimeBomb(), 0.32f, 3.0f, Color(1, 0.5f, 0.5f, 0.6f));
        engine::Scene& scene = root.scene();
        // The count display: first child, a small canvas over the clock face.
        GameObject* count = scene.CreateObject("TimeCount", &root);
        // Must match the default size in TimeCountLook, which rewrites the scale on every update;
        // a change made only here would be lost. At 0.01 the 56-unit canvas is 0.56 wide and fits
        // the bomb's 0.64 diameter.
        count->transform().SetLocalScale(Vec3(0.01f, 0.01f, 1));
        count->AddComponent<engine::RectTransform>()->sizeDelta = {56, 56};
        auto* canvas = count->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
        // One above the bomb's own picture at 5, so the digits are drawn over it.
        canvas->sortingOrder = 6;
        GameObject* label = ui::Fill(scene, count, "Count");
        root.GetComponent<BallController>()->timeCountText =
            ui::AddText(label, "", 40, Color::Hex(0xb00020), true);
        count->AddComponent<TimeCountLook>()->bomb = root.GetComponent<BallController>();
    });
}

// Carries its own tag, which sets it apart from the bombs, and is the smallest and lightest of the
// four.
engine::Prefab Scissors() {
    return engine::Prefab("Scissors", [](GameObject& root) {
        Throwable(root, names::kTagScissors, art::Scissors(), 0.25f, 1.5f, Color(0.85f, 0.9f, 1, 0.6f));
    });
}

}  // namespace

// The clips are built once, on the first call, and live until the program ends, so callers may
// keep the reference. Every caller gets the same objects.
const ThrowClips& SharedThrowClips() {
    static const ThrowClips clips = [] {
        ThrowClips c;
        c.threwTiming = kThrewTiming;
        auto doorOpen = std::make_shared<engine::AnimationClip>("DoorOpen", kDoorOpenLength, false,
                                                             [](GameObject& r, float t) {
                                                                 // Begins in the Idle pose and ends with the arm at
                                                                 // -30 degrees, exactly where the throwing clip takes
                                                                 // over. Changing either end alone would make the arm
                                                                 // jump.
                                                                 const float k = t / kDoorOpenLength;
                                                                 Pose(r, k, k, -90 + 60 * k);
                                                             });
        // The door creaks as it starts to open and the glass gives way as it is flung wide.
        doorOpen->AddEvent(0.0f, [](GameObject& r) {
            if (StartPipeController* w = r.GetComponent<StartPipeController>()) w->PlaySEDoor();
        });
        doorOpen->AddEvent(kDoorOpenLength * 0.8f, [](GameObject& r) {
            if (StartPipeController* w = r.GetComponent<StartPipeController>()) w->PlaySEGlass();
        });
        c.doorOpen = doorOpen;
        auto throwing = std::make_shared<engine::AnimationClip>(
            "Throwing", kThrowingLength, false, [](GameObject& r, float t) {
                // Wind up behind the head, then whip forward through the release.
                const float k = t / kThrowingLength;
                // From -30 the arm goes back to -90 at k = 0.5, then forward to 60 at k = 1; k =
                // 0.75 gives -90 + 150 * 0.5 = -15. Both formulas meet at -90, so the motion has
                // no break there.
                const float swing = k < kThrewTiming ? -30 - 60 * (k / kThrewTiming)
                                                     : -90 + 150 * ((k - kThrewTiming) / (1 - kThrewTiming));
                Pose(r, 1, 1, swing);
            });
        // The whoosh peaks at the release.
        throwing->AddEvent(kThrowingLength * kThrewTiming - 0.2f, [](GameObject& r) {
            if (StartPipeController* w = r.GetComponent<StartPipeController>()) w->PlaySESwing();
        });
        // Uses the same constant as threwTiming, so the throw at 0.4 s and the timing given to
        // other code cannot drift apart.
        throwing->AddEvent(kThrowingLength * kThrewTiming, [](GameObject& r) {
            if (VillanAnimController* v = VillainOf(r)) v->ThrowBomb();
        });
        // Just before the end, so the exit to the closing pose cannot skip it.
        throwing->AddEvent(kThrowingLength * 0.99f, [](GameObject& r) {
            if (VillanAnimController* v = VillainOf(r)) v->Threw();
        });
        c.throwing = throwing;
        return c;
    }();
    return clips;
}

namespace templates {

engine::Prefab StartPipe() {
    return engine::Prefab("StartPipe", [](GameObject& root) {
        engine::Scene& scene = root.scene();
        root.layer = names::kLayerIgnoreBall;
        auto* area = root.AddComponent<engine::BoxCollider2D>();
        area->SetSize({1.6f, 1.6f});
        // A trigger reports overlaps without pushing bodies away, so the window area does not
        // block what passes through it.
        area->SetIsTrigger(true);
        root.AddComponent<engine::Animator>()->SetController(WindowAnimator());

        // The window is set in a tower that stands behind the street's houses, in the level's look.
        GameObject* wall = scene.CreateObject("Wall", &root);
        wall->transform().SetLocalPosition(Vec3(0, 1.45f, 0));
        // The stage number is read while the builder runs, so it has to be set before a window is
        // built.
        Picture(wall, art::Facade(art::LookOfStage(GameMaster::stageNo)), 0, "Background");
        GameObject* frame = scene.CreateObject("Frame", &root);
        Picture(frame, art::WindowFrame(), -3);
        GameObject* shadow = scene.CreateObject("Shadow", &root);
        shadow->transform().SetLocalPosition(Vec3(0, -0.98f, 0));
        Picture(shadow, art::WindowShadow(), -2);

        GameObject* villain = scene.CreateObject("Villain", &root);
        // Equals the height WindowRig::Pose gives at rise 0, so the first pose does not shift the
        // villain.
        villain->transform().SetLocalPosition(Vec3(0, -0.55f, 0));
        Picture(villain, art::Villain(), -1);
        GameObject* arm = scene.CreateObject("Arm", villain);
        arm->transform().SetLocalPosition(Vec3(0.28f, 0.55f, 0));
        Picture(arm, art::VillainArm(), 0);
        // As a child of the arm, the hand follows its swing. At -90 degrees it hangs 0.72 straight
        // below the arm's pivot.
        GameObject* hand = scene.CreateObject("Hand", arm);
        hand->transform().SetLocalPosition(Vec3(0.72f, 0, 0));

        for (float side : {-1.0f, 1.0f}) {
            GameObject* door = scene.CreateObject(side < 0 ? "DoorL" : "DoorR", &root);
            door->transform().SetLocalPosition(Vec3(side * 0.6f, 0.06f, 0));
            // The right door is the same picture mirrored by a negative x scale. WindowRig::Pose
            // keeps these signs when it narrows the doors.
            door->transform().SetLocalScale(Vec3(-side, 1, 1));
            Picture(door, art::WindowDoor(), 1);
        }
        // Placed on the root and not on the arm, so this point stays still while the arm swings.
        GameObject* release = scene.CreateObject("InstantiatePoint", &root);
        release->transform().SetLocalPosition(Vec3(0.95f, 0.35f, 0));

        GameObject* gauge = WindowGauge(root);

        auto* spc = root.AddComponent<StartPipeController>();
        // Both lookups are used without a null check, so the gauge must already exist with its
        // slider on the child of that name.
        spc->slider = gauge->Find("Slider")->GetComponent<engine::Slider>();
        spc->humanShadowObj = shadow;
        spc->fakeballPoint = &hand->transform();
        spc->fallObjects = {NormalBomb(), HeavyBomb(), TimeBomb(), Scissors()};
        spc->fallObject = NormalBomb();
        auto* villainAnim = villain->AddComponent<VillanAnimController>();
        villainAnim->startPipe = spc;

        // Filled last, once all parts exist. The doors were made in a loop that kept no pointers,
        // so they are fetched by the names given there.
        auto* rig = root.AddComponent<WindowRig>();
        rig->doorL = root.Find("DoorL");
        rig->doorR = root.Find("DoorR");
        rig->villain = villain;
        rig->arm = arm;
        rig->villainAnim = villainAnim;
    });
}

}  // namespace templates

}  // namespace inkfuse
