/*
 * Builds in code the scene, prefabs and bomb schedules that the bomb tests play through, so a test
 * knows its timings and positions beforehand. The clips from MakeThrowClips go both to the
 * windows' animator and to the timeline, which keeps the computed lead time in step with the
 * animation. A test calls Make to boot the scene, adding windows from the callback, then
 * timeline->InitTime() if it uses the schedule, and PlayUntilStart before it steps frames. The
 * counting helpers then look through the live scene for thrown objects and effects.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "bombs/BallController.h"
#include "bombs/BombTimeLineController.h"
#include "bombs/LifeController.h"
#include "bombs/StartPipeController.h"
#include "bombs/VillanAnimController.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Canvas.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TrailRenderer.h"
#include "stage/GameMaster.h"
#include "stage/TimeManager.h"
#include "support/EngineFixture.h"

namespace bombs_test {

using engine::GameObject;
using engine::Prefab;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using inkfuse::BallController;
using inkfuse::BombData;
using inkfuse::GameMaster;
using inkfuse::StartPipeController;
using Fall = StartPipeController::FALL_OBJECT;

// Length in seconds the tests take for one step of Frames(1). Checks on a clock allow for it: a
// throw due at 1.4 s is first seen at up to 1.4 + kFrame.
constexpr double kFrame = 1.0 / 60.0;

// The two parts of the throw: door 1.0 s, throwing 1.2 s, release half way through the throwing.
struct ThrowClips {
    std::shared_ptr<engine::AnimationClip> door;
    std::shared_ptr<engine::AnimationClip> throwing;
    // Fraction of the throwing clip at which the bomb leaves the hand: 1.2 * 0.5 = 0.6 s into it,
    // 1.6 s after the trigger. The event is placed when the clips are made, so a later change here
    // would reach only the timeline.
    float threwTiming = 0.5f;
    std::shared_ptr<const engine::AnimatorController> controller;
};

// Clips are shared by several windows, so their events can't hold one villain's pointer and look
// it up from the animated root each time. Null if the root has no Villain or the child lacks the
// component.
inline inkfuse::VillanAnimController* VillainOf(GameObject& root) {
    GameObject* v = root.Find("Villain");
    return v ? v->GetComponent<inkfuse::VillanAnimController>() : nullptr;
}

inline ThrowClips MakeThrowClips() {
    ThrowClips c;
    c.door = std::make_shared<engine::AnimationClip>("DoorOpen", 1.0f);
    c.throwing = std::make_shared<engine::AnimationClip>("Throwing", 1.2f);
    c.throwing->AddEvent(1.2f * c.threwTiming, [](GameObject& r) {
        if (auto* v = VillainOf(r)) v->ThrowBomb();
    });
    // Fires at 1.188 s, just before the clip ends at 1.2 s and the state moves on to Idle. With
    // the 1.0 s door, a throw lasts 2.188 s from its trigger.
    c.throwing->AddEvent(1.2f * 0.99f, [](GameObject& r) {
        if (auto* v = VillainOf(r)) v->Threw();
    });
    auto ctrl = std::make_shared<engine::AnimatorController>();
    ctrl->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    ctrl->AddState("DoorOpen", c.door);
    ctrl->AddState("Throwing", c.throwing);
    ctrl->AddParameter("num", engine::AnimatorParamType::Int);
    // Only this step needs the trigger; the two after it follow from the clips' lengths.
    ctrl->AddAnyStateTransition("DoorOpen").WhenTrigger("throw");
    ctrl->AddTransition("DoorOpen", "Throwing").AfterExitTime();
    ctrl->AddTransition("Throwing", "Idle").AfterExitTime();
    c.controller = ctrl;
    return c;
}

// Effects are empty objects; tests count them by name.
inline Prefab Effect(const char* name) {
    return Prefab(name, [](GameObject&) {});
}

// The recipe runs at instantiation and captures the tag as a bare pointer, so pass a string
// literal or something else that outlives the prefab.
inline Prefab Throwable(const char* name, const char* tag, bool timeCount) {
    return Prefab(name, [tag, timeCount](GameObject& root) {
        root.tag = tag;
        root.layer = engine::Physics2D::NameToLayer("Ball");
        root.AddComponent<engine::Rigidbody2D>()->SetMass(3);
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        root.AddComponent<engine::SpriteRenderer>();
        root.AddComponent<engine::TrailRenderer>();
        auto* b = root.AddComponent<BallController>();
        b->hitEffectObj = Effect("HitFx");
        b->explosionObj = Effect("Explosion");
        b->goalEffectObj = Effect("GoalFx");
        if (timeCount) {
            // Keep this the object's first child: tests reach it through GetChild(0) to check its
            // mirrored scale, and by name to see it hidden.
            GameObject* count = root.scene().CreateObject("TimeCount", &root);
            count->AddComponent<engine::RectTransform>();
            count->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
            GameObject* label = root.scene().CreateObject("Count", count);
            label->AddComponent<engine::RectTransform>();
            b->timeCountText = label->AddComponent<engine::Text>();
        }
    });
}

// Normal and heavy bombs share tag, mass and radius here; just the name tells them apart, which is
// what CountThrown goes by.
inline Prefab NormalBomb() { return Throwable("Bomb", "Ball", false); }
inline Prefab HeavyBomb() { return Throwable("HeavyBomb", "Ball", false); }
inline Prefab TimeBomb() { return Throwable("TimeBomb", "Ball", true); }
inline Prefab Scissors() { return Throwable("Scissors", "Scissors", false); }

// A thrower window: animator, shadow, villain with its hand, release point at (0.5, 0.25), gauge.
inline Prefab Window(const ThrowClips& clips) {
    // A copy of the shared pointer goes into the recipe, so the prefab stays usable after `clips`
    // is gone.
    auto ctrl = clips.controller;
    return Prefab("StartPipe", [ctrl](GameObject& root) {
        Scene& s = root.scene();
        root.AddComponent<engine::Animator>()->SetController(ctrl);
        GameObject* shadow = s.CreateObject("Shadow", &root);
        GameObject* villain = s.CreateObject("Villain", &root);
        GameObject* hand = s.CreateObject("Hand", villain);
        hand->transform().SetLocalPosition(Vec3(0.3f, 0.6f, 0));
        s.CreateObject("InstantiatePoint", &root)->transform().SetLocalPosition(Vec3(0.5f, 0.25f, 0));
        GameObject* gauge = s.CreateObject("Gauge", &root);
        gauge->AddComponent<engine::RectTransform>();
        auto* spc = root.AddComponent<StartPipeController>();
        spc->slider = gauge->AddComponent<engine::Slider>();
        spc->humanShadowObj = shadow;
        spc->fakeballPoint = &hand->transform();
        // Order is normal, heavy, time, scissors. Tests schedule a kind and expect its template,
        // such as BOMB_HEAVY giving an object named HeavyBomb.
        spc->fallObjects = {NormalBomb(), HeavyBomb(), TimeBomb(), Scissors()};
        // The clip events call the villain, and this link is its way back to the window that
        // throws.
        villain->AddComponent<inkfuse::VillanAnimController>()->startPipe = spc;
    });
}

// The play scene as the bombs see it: stage controller, slow motion, the timeline with its tally
// on a 400 x 40 slider, and the windows each test adds.
class BombsFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The GameMaster settings below are static, so they outlive a scene and have to be in
        // place before Make creates the component.
        EngineFixture::SetUp();
        GameMaster::createStage = false;
        GameMaster::stageNo = 1;
    }
    void TearDown() override {
        GameMaster::stageNo = 0;
        EngineFixture::TearDown();
    }

    // `extra` adds the test's own objects inside the same scene build.
    template <class F>
    void Make(F&& extra) {
        // `extra` runs last, when gm, tm, timeline and tally are already set. Another Make points
        // these at the new scene's objects, so a test must fetch its own pointers again.
        Boot([this, extra](Scene& s) {
            gm = s.CreateObject("GameMaster")->AddComponent<GameMaster>();
            tm = s.CreateObject("TimeManager")->AddComponent<inkfuse::TimeManager>();
            GameObject* hud = s.CreateObject("Hud");
            hud->AddComponent<engine::RectTransform>();
            hud->AddComponent<engine::Canvas>();
            GameObject* bar = s.CreateObject("Clock", hud);
            // The icon positions expected in the tally tests follow from this 400 x 40 size.
            bar->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 40});
            auto* clockSlider = bar->AddComponent<engine::Slider>();
            GameObject* clock = s.CreateObject("BombTimeLine");
            timeline = clock->AddComponent<inkfuse::BombTimeLineController>();
            timeline->slider = clockSlider;
            timeline->doorOpenAnim = clips.door;
            timeline->bombThrowingAnim = clips.throwing;
            timeline->threwTiming = clips.threwTiming;
            tally = clock->AddComponent<inkfuse::LifeController>();
            tally->bombObj = Prefab("BombIcon", [](GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                for (const char* n : {"Bomb", "Bomb_shadow"}) {
                    GameObject* part = root.scene().CreateObject(n, &root);
                    part->AddComponent<engine::RectTransform>();
                    part->AddComponent<engine::Image>();
                }
                // An icon starts as not yet disposed of: picture shown, shadow hidden.
                root.Find("Bomb_shadow")->SetActive(false);
            });
            tally->slider = bar->GetComponent<engine::RectTransform>();
            extra(s);
        });
    }
    void Make() {
        Make([](Scene&) {});
    }

    // A window placed like the stage builder places one.
    StartPipeController* AddWindow(Scene& s, Vec2 pos, Vec3 scale = {1, 1, 1}) {
        // A scale of -1 in x mirrors the window along with its release point: at x = 1 the release
        // moves from 1.5 to 0.5.
        GameObject* w = s.Instantiate(Window(clips));
        w->transform().SetPosition(pos);
        w->transform().SetLocalScale(scale);
        return w->GetComponent<StartPipeController>();
    }

    // Runs frames until the stage controller's ready time is over and play has begun.
    void PlayUntilStart() {
        // Gives up after 600 frames, so a stage that never starts fails the check below instead of
        // hanging. That ASSERT leaves only this helper; the calling test carries on.
        for (int i = 0; i < 600 && gm->status != GameMaster::STATUS::START; ++i) Frames(1);
        ASSERT_EQ(gm->status, GameMaster::STATUS::START);
    }

    // A free object of a throwable as a window releases it (without a window).
    BallController* Release(const Prefab& p, Vec2 at, bool notBomb = false) {
        // No schedule entry is attached, unlike a throw that comes from the timeline.
        GameObject* obj = scene().Instantiate(p);
        obj->transform().SetPosition(at);
        auto* b = obj->GetComponent<BallController>();
        b->SetStart();
        b->SetInitialVelocity({0, 0}, 0);
        if (notBomb) b->NotBomb();
        return b;
    }

    // Objects waiting to be destroyed are left out. Children do count, so "Bomb" would also match
    // the picture inside a tally icon; use CountThrown for bombs.
    int CountNamed(std::string_view name) const {
        int n = 0;
        for (const auto& o : engine_scene().objects())
            if (o->name == name && !o->destroyPending()) ++n;
        return n;
    }
    GameObject* FirstNamed(std::string_view name) const {
        for (const auto& o : engine_scene().objects())
            if (o->name == name && !o->destroyPending()) return o.get();
        return nullptr;
    }
    // Thrown objects of one template still in the scene (held items not counted).
    int CountThrown(std::string_view name) const {
        int n = 0;
        engine_scene().ForEach<BallController>([&](BallController& b) {
            if (!b.isFake && !b.gameObject()->destroyPending() && b.gameObject()->name == name) ++n;
        });
        return n;
    }
    BallController* FirstThrown(std::string_view name) const {
        BallController* found = nullptr;
        engine_scene().ForEach<BallController>([&](BallController& b) {
            // ForEach visits the remaining objects too, so the check on `found` keeps the first
            // match.
            if (!found && !b.isFake && !b.gameObject()->destroyPending() && b.gameObject()->name == name) found = &b;
        });
        return found;
    }
    // Thrown objects in flight (held items not counted).
    int LiveThrown() const {
        // Status is not looked at: a DEAD bomb that stays in the scene still counts.
        int n = 0;
        engine_scene().ForEach<BallController>([&](BallController& b) {
            if (!b.isFake && !b.gameObject()->destroyPending()) ++n;
        });
        return n;
    }
    BallController* LastThrown() const {
        BallController* last = nullptr;
        engine_scene().ForEach<BallController>([&](BallController& b) {
            // Each match overwrites the one before, so the last one visited wins; null if nothing
            // was thrown.
            if (!b.isFake && !b.gameObject()->destroyPending()) last = &b;
        });
        return last;
    }

    // Lets the const helpers above reach scene(), which is not const. The fixture object itself is
    // not const, so the cast is well defined.
    Scene& engine_scene() const { return const_cast<BombsFixture*>(this)->scene(); }

    ThrowClips clips = MakeThrowClips();
    GameMaster* gm = nullptr;
    inkfuse::TimeManager* tm = nullptr;
    inkfuse::BombTimeLineController* timeline = nullptr;
    inkfuse::LifeController* tally = nullptr;
};

// Entries are identified by address, in mydata and in the tally's map, so a test keeps this
// pointer and compares with &(*bombs)[i].
inline inkfuse::BombArrayPtr Schedule(std::initializer_list<BombData> entries) {
    return std::make_shared<inkfuse::BombArray>(entries);
}

// `time` is the moment of release, not the start of the throw: an entry at 3 starts its animation
// at 3 - 1.6 = 1.4 s. Fields not set here, isThrew among them, keep BombData's defaults.
inline BombData Entry(float time, Fall obj = Fall::BOMB_NORMAL, Vec2 velo = {0, 0}, int32_t limit = 0) {
    BombData d;
    d.time = time;
    d.obj = obj;
    d.initVelocity = velo;
    d.limitForTimeBomb = limit;
    return d;
}

}  // namespace bombs_test
