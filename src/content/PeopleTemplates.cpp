// The townspeople and the samba dancers: their parts, skins, poses and the celebration object.
#include <cmath>
#include <memory>
#include <string>

#include "content/Picture.h"
#include "citizens/CitizenController.h"
#include "citizens/PerformController.h"
#include "citizens/SpriteMesh.h"
#include "citizens/SpriteMeshAnimation.h"
#include "citizens/SpriteMeshInstance.h"
#include "content/Art.h"
#include "content/Templates.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace inkfuse::templates {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Color;
using engine::GameObject;
using engine::IntCompare;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

// One full turn in radians, so sin(kTau * t / P) repeats every P seconds. Looping clips whose P
// divides their length evenly end in the pose they began with.
constexpr float kTau = 6.2831853f;
constexpr Color kInk = Color::Hex(0x23263a);
constexpr Vec2 kHead{0, 1.1f};  // the head of the citizen drawings, radius 0.2

// Mesh names, the same in every skin folder.
const char* const kBody = "body";
const char* const kShadow = "shadow";
const char* const kBodyBurnt = "body_burnt";
const char* const kScorch = "shadow_burnt";
const char* const kFace = "face";
const char* const kDancer = "dancer";

// Call this last: the pointer it returns is const, so no further shapes can be added through it.
std::shared_ptr<const Sprite> Built(std::shared_ptr<Sprite> s) {
    s->vertices();  // make the mesh once, before the drawing is shared
    return s;
}

SpriteMeshPtr Mesh(const char* name, std::shared_ptr<const Sprite> sprite) {
    return std::make_shared<const SpriteMesh>(SpriteMesh{name, std::move(sprite)});
}

// Charred: every colour goes to a dark ash of about its own lightness, so hair, clothes and the
// face all sink into one soot-black figure with a few embers.
std::shared_ptr<const Sprite> BurntFigure() {
    // The figure comes from citizen 1 whatever the skin, and RegisterPeopleMeshes shares it among
    // all the skin folders.
    auto s = std::make_shared<Sprite>(art::Citizen(1)->Recolored([](const Color& c) {
        // The weights add up to 1, so white gives lum 1 and v 0.26 while black gives v 0.1. Red is
        // then raised by a tenth and blue lowered a little for a warm tint, and alpha is kept so
        // the outline of the figure does not change.
        const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        const float v = 0.1f + 0.16f * lum;
        return Color(v * 1.1f, v, v * 0.95f, c.a);
    }));
    // The embers are added after the recolouring, which would otherwise turn them to ash as well.
    for (Vec2 at : {Vec2(-0.1f, 0.75f), Vec2(0.12f, 0.6f), Vec2(0.05f, 1.18f), Vec2(-0.16f, 0.35f)})
        s->Circle(at, 0.025f, Color::Hex(0xff7b29));
    // A smaller, yellow core at the same spot as the third ember, the one on the head.
    s->Circle({0.05f, 1.18f}, 0.012f, Color::Hex(0xffd23f));
    return Built(s);
}

// Both variants use the same canvas, so the shadow object can change from one to the other without
// being moved. The scorch mark is wider and far more opaque than the plain shadow.
std::shared_ptr<const Sprite> FeetShadow(bool scorched) {
    auto s = std::make_shared<Sprite>(Vec2(0.8f, 0.2f), Vec2(0.5f, 0.5f));
    if (scorched)
        s->Ellipse({0, 0}, {0.45f, 0.09f}, Color(0.05f, 0.04f, 0.04f, 0.75f));
    else
        s->Ellipse({0, 0}, {0.32f, 0.06f}, Color(0.08f, 0.09f, 0.16f, 0.3f));
    return Built(s);
}

// Bright eyes and brows over the drawing's own: the look that goes out when a citizen burns.
std::shared_ptr<const Sprite> Face() {
    auto s = std::make_shared<Sprite>(Vec2(0.4f, 0.4f), Vec2(0.5f, 0.5f));
    // Eyes and brows are mirrored through side, but the -0.007 is not: the bright dots sit at x
    // -0.082 and 0.068, both shifted to the left as if lit from one direction. The brow is the 60
    // to 120 degree piece of a circle, a short arch centred over the eye.
    for (float side : {-1.0f, 1.0f}) {
        s->Circle(Vec2(side * 0.075f - 0.007f, 0.022f), 0.009f, Color::Hex(0xfdfcf7));
        s->Arc(Vec2(side * 0.075f, 0.02f), 0.05f, 60, 120, 0.016f, kInk);
    }
    return Built(s);
}

std::shared_ptr<const Sprite> Ashes() {
    // The heap is drawn upwards from y = 0, so it rests on the ground at the citizen's own
    // position.
    auto s = std::make_shared<Sprite>(Vec2(0.9f, 0.4f), Vec2(0.5f, 0.0f));
    s->Polygon({{-0.42f, 0.0f}, {-0.3f, 0.1f}, {-0.12f, 0.16f}, {0.08f, 0.14f}, {0.28f, 0.09f}, {0.42f, 0.0f}},
               Color::Hex(0x3b3a40))
        .Outline(kInk, 0.02f);
    s->Polygon({{-0.22f, 0.02f}, {-0.1f, 0.1f}, {0.06f, 0.09f}, {0.2f, 0.03f}}, Color::Hex(0x56545c));
    for (Vec2 at : {Vec2(-0.18f, 0.06f), Vec2(0.02f, 0.1f), Vec2(0.22f, 0.05f)})
        s->Circle(at, 0.022f, Color::Hex(0xff7b29));
    // A thin curl of smoke still rising.
    s->Polyline({{0.0f, 0.14f}, {0.05f, 0.22f}, {-0.02f, 0.3f}, {0.04f, 0.38f}}, 0.03f, Color(0.6f, 0.6f, 0.65f, 0.6f),
                false, engine::LineCap::Round);
    return Built(s);
}

// Poses move the root's first child, the figure, so the placed root stays put.
void Pose(GameObject& root, Vec2 at, float deg, Vec2 scale) {
    // The first child must be the figure. BuildCitizen therefore creates it before the shadow,
    // smoke and ashes, which stay on the ground while the figure jumps.
    if (root.childCount() == 0) return;
    engine::Transform& t = root.GetChild(0)->transform();
    // Position, angle and scale are set together on each call, so nothing of the previous state's
    // pose is left over when the animator changes state.
    t.SetLocalPosition(Vec3(at, 0));
    t.SetLocalEulerAngles(Vec3(0, 0, deg));
    t.SetLocalScale(Vec3(scale, 1));
}

std::shared_ptr<const AnimationClip> Clip(const char* name, float length, bool loop, AnimationClip::Pose pose) {
    return std::make_shared<const AnimationClip>(name, length, loop, std::move(pose));
}

std::shared_ptr<const AnimatorController> CitizenAnimator() {
    // Built on the first call and then shared by every citizen. That works because the pose
    // functions capture nothing and are handed the root they should move.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        // Idle poses: breathing, a slow sway, tapping a foot.
        c->AddState("Idle0", Clip("Breathe", 2.0f, true, [](GameObject& r, float t) {
            Pose(r, {0, 0}, 0, {1, 1 + 0.018f * std::sin(kTau * t / 2.0f)});
        }));
        c->AddState("Idle1", Clip("Sway", 2.4f, true, [](GameObject& r, float t) {
            Pose(r, {0, 0}, 3.0f * std::sin(kTau * t / 2.4f), {1, 1});
        }));
        c->AddState("Idle2", Clip("Tap", 1.0f, true, [](GameObject& r, float t) {
            // The negative half of the wave is cut off, so the figure lifts and tilts during the
            // first half second and rests during the second.
            const float up = std::fmax(0.0f, std::sin(kTau * t));
            Pose(r, {0, 0.03f * up}, -2.0f * up, {1, 1});
        }));
        // Cheers: jumping for joy, or bouncing from side to side.
        c->AddState("Happy0", Clip("Jump", 0.6f, true, [](GameObject& r, float t) {
            // Half a wave per clip: h is 0 at the start, 1 at 0.3 s and 0 again at 0.6 s, so each
            // loop is one jump.
            const float h = std::sin(kTau * 0.5f * t / 0.6f);
            // Squash only near the ground: 0.08 at h = 0, 0.04 at h = 0.075 and nothing from 0.15
            // up. Width grows by what height loses, and the fade to zero avoids a visible snap.
            const float squash = h < 0.15f ? 0.08f * (1 - h / 0.15f) : 0.0f;
            Pose(r, {0, 0.4f * h}, 0, {1 + squash, 1 - squash});
        }));
        c->AddState("Happy1", Clip("Bounce", 0.8f, true, [](GameObject& r, float t) {
            // The sign of s picks the side to lean to and its absolute value the height, so one
            // 0.8 s loop holds two hops, leaning 12 degrees each way.
            const float s = std::sin(kTau * t / 0.8f);
            Pose(r, {0, 0.18f * std::fabs(s)}, 12.0f * s, {1, 1});
        }));
        // Caught by the blast: shaking and coughing.
        c->AddState("Dead", Clip("Shudder", 1.0f, true, [](GameObject& r, float t) {
            // Whole numbers of shakes per one second loop, six sideways and three in tilt, keep
            // the seam hidden. The tilt runs from 1 to 9 degrees, so the figure never stands quite
            // upright.
            Pose(r, {0.03f * std::sin(kTau * 6 * t), -0.04f}, 5.0f + 4.0f * std::sin(kTau * 3 * t), {1.04f, 0.94f});
        }));
        // Trigger and number must both match: "default" with num 1 enters Idle1, while a num
        // outside 0 to 2 enters none of these. Allowing the transition to self lets the same pose
        // start over.
        for (int k = 0; k < 3; ++k)
            c->AddAnyStateTransition("Idle" + std::to_string(k))
                .WhenTrigger("default")
                .WhenInt("num", IntCompare::Equals, k)
                .AllowTransitionToSelf();
        // The same num parameter serves here, but only 0 and 1 have a cheer.
        for (int k = 0; k < 2; ++k)
            c->AddAnyStateTransition("Happy" + std::to_string(k))
                .WhenTrigger("happy")
                .WhenInt("num", IntCompare::Equals, k)
                .AllowTransitionToSelf();
        // Needs num 3, which no idle or cheer accepts. Unlike those, it is not given leave to
        // enter itself again.
        c->AddAnyStateTransition("Dead").WhenTrigger("dead").WhenInt("num", IntCompare::Equals, 3);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// The order of frames matters: callers put the unharmed mesh first and the burnt one second, for
// body and shadow alike, so one index means the same state on each part.
SpriteMeshAnimation* Part(GameObject* go, std::shared_ptr<const Sprite> picture, int order,
                          std::initializer_list<SpriteMeshPtr> frames) {
    Picture(go, std::move(picture), order);
    auto* part = go->AddComponent<SpriteMeshAnimation>();
    part->frames = frames;
    return part;
}

// Dancers: the figure in place, then three dances.
std::shared_ptr<const AnimatorController> DancerAnimator() {
    // One controller shared by all the dancers. No transition leads back to Stand, so once a dance
    // has been triggered a dancer stays among the three dances.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Stand", Clip("Stand", 1.0f, true, [](GameObject& r, float t) {
            Pose(r, {0, 0}, 0, {1, 1 + 0.02f * std::sin(kTau * t)});
        }));
        // Hips to the beat.
        c->AddState("Dance1", Clip("Hips", 0.5f, true, [](GameObject& r, float t) {
            const float s = std::sin(kTau * t / 0.5f);
            Pose(r, {0.08f * s, 0.03f * std::fabs(s)}, -9.0f * s, {1, 1});
        }));
        // Hop and turn to face the other way on every other beat.
        c->AddState("Dance2", Clip("Hop", 1.0f, true, [](GameObject& r, float t) {
            // beat runs from 0 to 1 twice per clip, giving two hops that peak at 0.25 s and 0.75
            // s. The mirroring changes at 0.5 s, when the figure is on the ground.
            const float beat = std::fmod(t, 0.5f) / 0.5f;
            Pose(r, {0, 0.3f * std::sin(kTau * 0.5f * beat)}, 0, {t < 0.5f ? 1.0f : -1.0f, 1});
        }));
        // A twirl.
        c->AddState("Dance3", Clip("Twirl", 1.2f, true, [](GameObject& r, float t) {
            // The width follows a cosine: full at 0 s, edge-on at 0.3 s, mirrored at 0.6 s and
            // back at 1.2 s, which reads as a turn on a flat drawing. Four small lifts fall within
            // each twirl.
            Pose(r, {0, 0.05f * std::fabs(std::sin(kTau * t / 0.6f))}, 0, {std::cos(kTau * t / 1.2f), 1});
        }));
        // Dances count from 1 and use the parameter "number", not the citizens' "num".
        for (int k = 1; k <= 3; ++k)
            c->AddAnyStateTransition("Dance" + std::to_string(k))
                .WhenTrigger("dance")
                .WhenInt("number", IntCompare::Equals, k)
                .AllowTransitionToSelf();
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// The celebration: at rest the dancers wait below the street; "samba" brings them up to dance
// for a while, "crash" has them peek up in a fright and duck away again.
// Below: out of sight under the street on every screen, the banner's strip included.
constexpr float kBelow = -11.8f, kStreet = -6.85f, kPeek = -8.75f;
// Seconds. The samba's fade-out is reckoned back from its length, but the crash clip has its own
// fixed times, so a shorter kCrashLength could cut off its descent.
constexpr float kSambaLength = 8.0f, kCrashLength = 1.6f;

// Moves the root's first child, which holds both groups, so they rise together and the root keeps
// its place.
void PlaceGroups(GameObject& root, float y, float shake) {
    if (root.childCount() == 0) return;
    engine::Transform& t = root.GetChild(0)->transform();
    t.SetLocalPosition(Vec3(shake, y, 0));
}

// Smooth step from 0 to 1, level at both ends: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp
// is essential, as callers pass times far outside the range to hold a value before or after a
// move.
float Ease(float x) {
    x = x < 0 ? 0 : (x > 1 ? 1 : x);
    return x * x * (3 - 2 * x);
}

std::shared_ptr<const AnimatorController> PerformAnimator() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Rest", Clip("Rest", 1.0f, true, [](GameObject& r, float) { PlaceGroups(r, kBelow, 0); }));
        c->AddState("Samba", Clip("Samba", kSambaLength, false, [](GameObject& r, float t) {
            // Rises in the first 0.5 s, holds, then sinks from 7.4 s to 8 s. At 0.25 s up is 0.5,
            // which puts the groups at -9.325, halfway to the street.
            const float up = Ease(t / 0.5f) * (1 - Ease((t - (kSambaLength - 0.6f)) / 0.6f));
            PlaceGroups(r, kBelow + (kStreet - kBelow) * up, 0);
        }));
        // Made directly and not through Clip(), whose result is const and would not accept the
        // event added below.
        auto crash = std::make_shared<AnimationClip>("Crash", kCrashLength, false, [](GameObject& r, float t) {
            // Up within 0.25 s and down between 1.1 s and 1.5 s, so the last 0.1 s is spent out of
            // sight. The shake is scaled by up as well and dies away with the descent.
            const float up = Ease(t / 0.25f) * (1 - Ease((t - 1.1f) / 0.4f));
            PlaceGroups(r, kBelow + (kPeek - kBelow) * up, 0.06f * std::sin(kTau * 9 * t) * up);
        });
        // Once the fright is over the celebration may react to the next failure.
        crash->AddEvent(kCrashLength, [](GameObject& r) {
            if (auto* pc = r.GetComponent<PerformController>()) pc->EndAnim();
        });
        c->AddState("Crash", crash);
        // Either trigger cuts in from any state, its own included, so a repeated one plays the
        // clip from the start.
        c->AddAnyStateTransition("Samba").WhenTrigger("samba").AllowTransitionToSelf();
        c->AddAnyStateTransition("Crash").WhenTrigger("crash").AllowTransitionToSelf();
        // Both clips end with the groups back at kBelow, the height Rest holds, so the return
        // shows no jump.
        c->AddTransition("Samba", "Rest").AfterExitTime();
        c->AddTransition("Crash", "Rest").AfterExitTime();
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// Place and facing go on the dancer, while the dances move its child figure. On a single object
// Pose would overwrite both.
void BuildDancer(GameObject& group, Vec2 at, float facing) {
    GameObject* dancer = group.scene().CreateObject("Samba", &group);
    dancer->transform().SetLocalPosition(Vec3(at, 0));
    dancer->transform().SetLocalScale(Vec3(facing, 1, 1));
    dancer->AddComponent<engine::Animator>()->SetController(DancerAnimator());
    GameObject* figure = group.scene().CreateObject("Figure", dancer);
    // Behind the townspeople and the bin, so the crowd still shows in front of the dance.
    Picture(figure, nullptr, 0);
    // Each dancer starts with the mesh of skin 1, found by the folder and name that
    // RegisterPeopleMeshes uses.
    figure->AddComponent<SpriteMeshInstance>()->spriteMesh =
        LoadSpriteMesh(PerformController::SkinFolder(1), kDancer);
}

}  // namespace

void BuildCitizen(GameObject& root) {
    engine::Scene& scene = root.scene();
    const std::string skin1 = CitizenController::SkinFolder(1);

    // Has to stay the first child of the root, because Pose moves child 0.
    GameObject* figure = scene.CreateObject("Figure", &root);
    GameObject* body = scene.CreateObject("body", figure);
    Part(body, nullptr, 2, {LoadSpriteMesh(skin1, kBody), LoadSpriteMesh(skin1, kBodyBurnt)});
    GameObject* face = scene.CreateObject("Face", figure);
    // Face() is drawn around its own centre, so this offset lays it over the head. As a child of
    // the figure it follows every pose.
    face->transform().SetLocalPosition(Vec3(kHead, 0));
    GameObject* face0 = scene.CreateObject("face_0", face);
    const SpriteMeshPtr faceMesh = LoadSpriteMesh(skin1, kFace);
    // The face has no burnt drawing. The same mesh fills both frames, so an index that suits the
    // body and shadow is valid here too.
    Part(face0, nullptr, 3, {faceMesh, faceMesh});

    GameObject* shadow = scene.CreateObject("shadow", &root);
    shadow->transform().SetLocalPosition(Vec3(0, 0.02f, 0));
    Part(shadow, nullptr, 1, {LoadSpriteMesh(skin1, kShadow), LoadSpriteMesh(skin1, kScorch)});

    GameObject* smoke = scene.CreateObject("Smoke", &root);
    smoke->transform().SetLocalPosition(Vec3(0, 1.25f, 0));
    smoke->transform().SetLocalScale(Vec3(1.1f, 1.1f, 1));
    Picture(smoke, art::Smoke(), 5)->color = Color(1, 1, 1, 0.85f);
    // Smoke and ashes start hidden and are handed to the CitizenController below. Their orders, 5
    // and 4, draw them over shadow, body and face at 1, 2 and 3.
    smoke->SetActive(false);

    GameObject* burned = scene.CreateObject("Burned", &root);
    Picture(burned, Ashes(), 4);
    burned->SetActive(false);

    auto* anim = root.AddComponent<engine::Animator>();
    anim->SetController(CitizenAnimator());
    auto* cc = root.AddComponent<CitizenController>();
    cc->anim = anim;
    cc->face = face;
    cc->smokeObj = smoke;
    cc->burnedObj = burned;
}

engine::Prefab Celebration() {
    return engine::Prefab("Perform", [](GameObject& root) {
        engine::Scene& scene = root.scene();
        GameObject* sambas = scene.CreateObject("Sambas", &root);
        // Starts at the resting height, so the dancers are out of sight even before the animator
        // has set a pose.
        sambas->transform().SetLocalPosition(Vec3(0, kBelow, 0));
        GameObject* right = scene.CreateObject("Sambas_R", sambas);
        GameObject* left = scene.CreateObject("Sambas_L", sambas);
        // Three dancers a side, at 1.75, 2.70 and 3.65 from the middle, with the left group
        // mirroring the right.
        for (int i = 0; i < 3; ++i) {
            const float x = 1.75f + 0.95f * static_cast<float>(i);
            BuildDancer(*right, {x, 0}, -1);  // facing the middle
            BuildDancer(*left, {-x, 0}, 1);
        }
        root.AddComponent<engine::Animator>()->SetController(PerformAnimator());
        root.AddComponent<PerformController>();
    });
}

// Only the body differs between skins. The burnt figure, both shadows and the face are made once
// and registered in all 14 folders, so changing one of them changes it for every skin.
void RegisterPeopleMeshes() {
    const SpriteMeshPtr burnt = Mesh(kBodyBurnt, BurntFigure());
    const SpriteMeshPtr shadow = Mesh(kShadow, FeetShadow(false));
    const SpriteMeshPtr scorch = Mesh(kScorch, FeetShadow(true));
    const SpriteMeshPtr face = Mesh(kFace, Face());
    for (int s = 1; s <= 14; ++s) {
        const std::string folder = CitizenController::SkinFolder(s);
        RegisterSpriteMesh(folder, Mesh(kBody, art::Citizen(s)));
        RegisterSpriteMesh(folder, shadow);
        RegisterSpriteMesh(folder, burnt);
        RegisterSpriteMesh(folder, scorch);
        RegisterSpriteMesh(folder, face);
    }
    for (int s = 1; s <= 3; ++s) RegisterSpriteMesh(PerformController::SkinFolder(s), Mesh(kDancer, art::Dancer(s)));
}

}  // namespace inkfuse::templates
