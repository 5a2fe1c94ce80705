/*
 * Checks how a player places gimmicks by dragging before play, and how play and reset change that.
 * Simulated pointer events go through the engine's input one frame at a time, and the tests read
 * where the gimmick's root ends up. The movable component sits on a body below that root: drags
 * move the root, while play may disturb the body. SetStart freezes a gimmick and hides its handle,
 * and Initialize makes it placeable again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "gimmicks/DontMoveController.h"
#include "gimmicks/MoveObjectController.h"
#include "stage/GameMaster.h"
#include "support/EngineFixture.h"

using namespace engine;
using inkfuse::DontMoveController;
using inkfuse::GameMaster;
using inkfuse::GimmickInfo;
using inkfuse::MoveObjectController;
using GT = GimmickInfo::GIMMICK_TYPE;

namespace {

// A gimmick as the templates give it: root, body with the movable component and a 2 x 0.4 bar.
template <class C = MoveObjectController>
Prefab GimmickTemplate(GT type) {
    // The component's type is set while the prefab is built, so it is already there when the
    // component starts and picks its handle.
    return Prefab("Gimmick", [type](GameObject& root) {
        GameObject* body = root.scene().CreateObject("Body", &root);
        body->AddComponent<BoxCollider2D>()->SetSize({2, 0.4f});
        auto* m = body->AddComponent<C>();
        m->type = type;
        m->goalEffectObj = Prefab("GoalEffect", [](GameObject&) {});
    });
}

// A handle: a trigger big enough to press, so it never pushes a bomb.
Prefab HandleTemplate(const std::string& name) {
    return Prefab(name, [](GameObject& root) {
        auto* c = root.AddComponent<BoxCollider2D>();
        c->SetSize({0.8f, 0.8f});
        c->SetIsTrigger(true);
    });
}

class MoveObjectControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Boot([](Scene& s) {
            s.CreateObject("Camera")->AddComponent<Camera>();
            // The drawable area covers the whole playfield, gimmicks included.
            GameObject* area = s.CreateObject("CanTouch");
            auto* c = area->AddComponent<BoxCollider2D>();
            c->SetSize({9, 16});
            c->SetIsTrigger(true);
        });
        // The handle prefabs are looked up by kind when a gimmick starts, so they have to be
        // registered before a test runs its first frame.
        for (const char* n : {"Cross", "Lateral", "Vertical", "Rotate"})
            Resources::Register<Prefab>(std::string("GimmickController/") + n,
                                        std::make_shared<const Prefab>(HandleTemplate(n)));
    }

    // Builds a gimmick the way the stage builder does: placed, turned and sized before its start.
    template <class C = MoveObjectController>
    C* Build(GT type, float moveX, float moveY, Vec2 at = {0, 0}, Vec3 size = {1, 1, 1}) {
        // No frame runs in here, so the component has not started when this returns. A test can
        // still change the body's pose and have it taken as the built one.
        GameObject* root = scene().Instantiate(GimmickTemplate<C>(type));
        root->transform().SetPosition(at);
        auto* m = root->GetComponentInChildren<C>();
        m->moveX = moveX;
        m->moveY = moveY;
        root->transform().SetLocalScale(size);
        return m;
    }

    // 540 x 960 screen, half-height 8: 60 pixels per unit, world origin at the centre.
    static Vec2 Screen(Vec2 w) { return {270 + w.x * 60, 480 + w.y * 60}; }
    // These helpers queue one pointer event and run one frame to have it handled, so a whole Drag
    // takes three frames.
    void Press(Vec2 w) { engine().input().PointerDown(Screen(w)); Frames(1); }
    void MoveTo(Vec2 w) { engine().input().PointerMove(Screen(w)); Frames(1); }
    void Release(Vec2 w) { engine().input().PointerUp(Screen(w)); Frames(1); }
    void Drag(Vec2 from, Vec2 to) {
        Press(from);
        MoveTo(to);
        Release(to);
    }
    static Vec3 RootPos(const MoveObjectController* m) { return m->gameObject()->parent()->transform().position(); }
};

struct HandleCase {
    GT type;
    float moveX, moveY;
    const char* handle;  // null: none
};

// For most kinds the handle follows the axes that are not zero: x alone gives Lateral, y alone
// Vertical, both Cross and neither none. The swing kinds get Rotate whatever their axes are, and
// the windmill, cannon, block, fire and tutorial kinds get no handle even with axes set.
TEST_F(MoveObjectControllerTest, HandleFollowsKindAndAxes) {
    const HandleCase cases[] = {
        {GT::BOUNCE_ONE, 1, 0, "Lateral"},         {GT::BOUNCE_HALF, 0.5f, 2, "Cross"},
        {GT::NO_BOUNCE, 0, 1, "Vertical"},         {GT::SPRING, 0, 0, nullptr},
        {GT::SWING_BOUNCE_HALF, 0, 0, "Rotate"},   {GT::SWING_BOUNCE_ONE, 1, 1, "Rotate"},
        {GT::SWING_NO_BOUNCE, 0, 3, "Rotate"},     {GT::WINDMILL, 1, 1, nullptr},
        {GT::CANNON, 1, 0, nullptr},               {GT::DONT_MOVE, 0, 1, nullptr},
        {GT::FIRE, 1, 1, nullptr},                 {GT::TUTORIAL, 1, 1, nullptr},
    };
    std::vector<MoveObjectController*> built;
    float x = -4;
    for (const HandleCase& c : cases) {
        // A scaled, placed root: the handle keeps its own size and sits on the body.
        built.push_back(Build(c.type, c.moveX, c.moveY, {x, 3}, {2, 2, 1}));
        x += 0.7f;
    }
    // Handles appear when the components start, so nothing can be checked before this frame.
    Frames(1);
    for (size_t i = 0; i < built.size(); ++i) {
        const HandleCase& c = cases[i];
        MoveObjectController* m = built[i];
        SCOPED_TRACE(static_cast<int>(c.type));
        if (!c.handle) {
            EXPECT_EQ(m->gimmickCtrl, nullptr);
            continue;
        }
        ASSERT_NE(m->gimmickCtrl, nullptr);
        EXPECT_EQ(m->gimmickCtrl->name, c.handle);
        EXPECT_EQ(m->gimmickCtrl->parent(), m->gameObject());
        const Vec3 hp = m->gimmickCtrl->transform().position();
        const Vec3 bp = m->transform().position();
        EXPECT_NEAR(hp.x, bp.x, 1e-5);
        EXPECT_NEAR(hp.y, bp.y, 1e-5);
        // Under a root scaled by 2 the handle needs a local scale of 0.5 to come out at 1, so its
        // pressing area does not grow with the gimmick.
        EXPECT_NEAR(m->gimmickCtrl->transform().lossyScale().x, 1, 1e-5);
        EXPECT_TRUE(m->gimmickCtrl->activeInHierarchy());
    }
}

TEST_F(MoveObjectControllerTest, LateralDragBeforePlayThenFrozen) {
    auto* m = Build(GT::BOUNCE_ONE, 1, 0, {0, -2});
    Frames(1);
    // The handle reaches 0.4 from the centre and the bar 1, so 0.6 hits the bar alone.
    Press({0.6f, -2});  // on the bar, beside the handle
    EXPECT_TRUE(m->catchObj);
    MoveTo({2, 1});
    // The root goes to the pointer itself. The 0.6 between press point and centre is not kept, or
    // x would be 1.4 here.
    EXPECT_FLOAT_EQ(RootPos(m).x, 2);
    EXPECT_FLOAT_EQ(RootPos(m).y, -2) << "no vertical drag";
    MoveTo({-1.5f, 4});
    EXPECT_FLOAT_EQ(RootPos(m).x, -1.5f);
    Release({-1.5f, 4});
    EXPECT_FALSE(m->catchObj);

    m->SetStart();
    EXPECT_FALSE(m->gimmickCtrl->activeSelf()) << "no handle during play";
    // The press lands on the bar at its dragged position, so only the freeze can explain why
    // nothing moves.
    Drag({-1.5f, -2}, {3, -2});
    EXPECT_FLOAT_EQ(RootPos(m).x, -1.5f) << "frozen once play has started";
    EXPECT_FALSE(m->catchObj);
}

TEST_F(MoveObjectControllerTest, CrossHandleDragsOnBothAxes) {
    auto* m = Build(GT::BOUNCE_HALF, 0.5f, 2, {1, 1});
    Frames(1);
    // At 0.3 from the centre the press is within the handle's 0.4 but above the bar's 0.2, so the
    // handle itself must pass the grab on.
    Press({1.3f, 1.3f});  // inside the handle, above the bar
    MoveTo({-2, 3.5f});
    // The axis values 0.5 and 2 only allow movement and do not scale it, so the root reaches the
    // pointer exactly.
    EXPECT_FLOAT_EQ(RootPos(m).x, -2);
    EXPECT_FLOAT_EQ(RootPos(m).y, 3.5f);
    EXPECT_FLOAT_EQ(RootPos(m).z, 0);
    Release({-2, 3.5f});
}

TEST_F(MoveObjectControllerTest, KindsWithoutHandleAreStillDraggedByTheirBody) {
    auto* block = Build<DontMoveController>(GT::DONT_MOVE, 1, 0, {0, 0});
    auto* still = Build(GT::WINDMILL, 0, 0, {0, 4});
    Frames(1);
    EXPECT_EQ(block->gimmickCtrl, nullptr);
    Drag({0.5f, 0}, {2.5f, 1});
    EXPECT_FLOAT_EQ(RootPos(block).x, 2.5f);
    EXPECT_FLOAT_EQ(RootPos(block).y, 0);
    Drag({0, 4}, {-3, 2});
    EXPECT_FLOAT_EQ(RootPos(still).x, 0) << "no axis allowed: grabbed but never moved";
    EXPECT_FLOAT_EQ(RootPos(still).y, 4);
}

TEST_F(MoveObjectControllerTest, OnlyAPressOnThisGimmickGrabsAndEveryReleaseLetsGo) {
    auto* m = Build(GT::NO_BOUNCE, 1, 1, {0, 0});
    Frames(1);
    // Passing over the gimmick with the pointer down is not a grab. The press itself has to land
    // on it.
    Drag({3, 5}, {0.5f, 0.1f});  // starts off the gimmick, ends on it
    EXPECT_FLOAT_EQ(RootPos(m).x, 0);
    EXPECT_FLOAT_EQ(RootPos(m).y, 0);

    Drag({0.5f, 0}, {1, 2});
    ASSERT_FLOAT_EQ(RootPos(m).x, 1);
    // The pointer goes down and moves far from the gimmick. If the last release had left the grab
    // in place, this would pull the root along.
    Drag({-3, -5}, {-2, -4});  // the old grab does not come back
    EXPECT_FLOAT_EQ(RootPos(m).x, 1);
    EXPECT_FLOAT_EQ(RootPos(m).y, 2);

    // A tap pressed and lifted within one frame lets go as well.
    engine().input().PointerDown(Screen({1, 2}));
    engine().input().PointerUp(Screen({1, 2}));
    Frames(1);
    Drag({-3, -5}, {-2, -4});
    EXPECT_FLOAT_EQ(RootPos(m).x, 1);
    EXPECT_FLOAT_EQ(RootPos(m).y, 2);
}

TEST_F(MoveObjectControllerTest, HoldThroughTheStartDoesNotCarryIntoTheNextPlacing) {
    auto* m = Build(GT::NO_BOUNCE, 1, 1, {0, 0});
    Frames(1);
    Press({0, 0});
    // Play starts while the pointer is still down, so the release arrives on a frozen gimmick. The
    // grab must be gone by the next placing, or the drag after Initialize would move the root.
    m->SetStart();
    MoveTo({1, 1});
    Release({1, 1});
    m->Initialize();
    Drag({-3, -5}, {-2, -4});
    EXPECT_FLOAT_EQ(RootPos(m).x, 0);
    EXPECT_FLOAT_EQ(RootPos(m).y, 0);
}

TEST_F(MoveObjectControllerTest, StackedGimmicksGiveOnlyTheTopOneToThePress) {
    auto* lower = Build(GT::BOUNCE_HALF, 1, 0, {0, 0});
    auto* upper = Build(GT::BOUNCE_ONE, 1, 0, {0, 0});
    Frames(1);
    // A press at 0.7 misses both handles and hits both bars. The gimmick built last is the one on
    // top, and it alone must follow.
    Drag({0.7f, 0}, {3, 0});
    EXPECT_FLOAT_EQ(RootPos(upper).x, 3);
    EXPECT_FLOAT_EQ(RootPos(lower).x, 0);
    // The upper bar now spans 2 to 4 and no longer covers 0.7, so the same press reaches the lower
    // one.
    Drag({0.7f, 0}, {-3, 0});
    EXPECT_FLOAT_EQ(RootPos(lower).x, -3);
    EXPECT_FLOAT_EQ(RootPos(upper).x, 3);
}

TEST_F(MoveObjectControllerTest, ResetKeepsTheDraggedRootAndRestoresTheBuiltBodyPose) {
    auto* m = Build(GT::SPRING, 0, 1, {0, 0});
    // The builder turns the body's template pose before the start; that is the pose kept.
    m->transform().SetLocalEulerAngles({0, 0, 30});
    Frames(1);
    // The pose is recorded at the start, after the turn above, so it is the built angle and not
    // the template's.
    EXPECT_FLOAT_EQ(m->startRotate.z, 30);
    Drag({0, 0}, {0, 3});
    m->SetStart();
    // Play disturbs the body (a subclass turning or shifting it).
    m->transform().SetLocalPosition(Vec3(0.5f, 0.2f, 0));
    m->transform().SetLocalEulerAngles({0, 0, 75});

    m->Initialize();
    EXPECT_FALSE(m->isStarted);
    EXPECT_TRUE(m->gimmickCtrl->activeSelf());
    EXPECT_FLOAT_EQ(RootPos(m).y, 3) << "the root stays where it was dragged";
    // Only the body's local pose is put back. Restoring world values instead would undo the
    // player's drag.
    EXPECT_EQ(m->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_NEAR(m->transform().localEulerAngles().z, 30, 1e-4);
    Drag({0, 3}, {0, -1});
    EXPECT_FLOAT_EQ(RootPos(m).y, -1) << "placeable again";
}

TEST_F(MoveObjectControllerTest, GoalEffectThenHiddenUntilTheReset) {
    auto* m = Build(GT::BOUNCE_ONE, 1, 0, {1.5f, -3});
    Frames(1);
    m->SetStart();
    // Counted before the effect appears, so the later comparison shows that nothing of it stays in
    // the scene.
    const size_t before = scene().objectCount();
    m->PlayGoal();
    GameObject* effect = scene().Find("GoalEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), m->transform().position());
    // Hiding the root takes body and handle with it, while the effect must run on its own.
    EXPECT_FALSE(m->gameObject()->parent()->activeSelf());

    // One second is 60 frames. Checking at 57 and 63 leaves three frames of slack on both sides.
    Frames(57);
    EXPECT_NE(scene().Find("GoalEffect"), nullptr);
    Frames(6);
    EXPECT_EQ(scene().Find("GoalEffect"), nullptr) << "gone after 1 s";
    EXPECT_EQ(scene().objectCount(), before);

    // The reset has to work on a hidden gimmick, since it is what switches the root on again.
    m->Initialize();
    EXPECT_TRUE(m->gameObject()->activeInHierarchy());
    EXPECT_TRUE(m->gimmickCtrl->activeInHierarchy());
    EXPECT_FLOAT_EQ(RootPos(m).x, 1.5f);
}

TEST_F(MoveObjectControllerTest, PlayControllerFreezesTheGimmickWhenPlayStarts) {
    // Both values are static and may still hold what an earlier test left, so they are set before
    // the component is added.
    GameMaster::createStage = false;
    GameMaster::stageNo = 1;
    GameMaster* gm = scene().CreateObject("GameMaster")->AddComponent<GameMaster>();
    auto* m = Build(GT::BOUNCE_HALF, 1, 0, {0, 0});
    Frames(30);
    ASSERT_EQ(gm->status, GameMaster::STATUS::READY);
    Drag({0.5f, 0}, {2, 0});
    EXPECT_FLOAT_EQ(RootPos(m).x, 2) << "placeable while the stage gets ready";

    // 30 frames, 3 for the drag and 45 here make 78, past the 72 frames that 1.2 s takes.
    Frames(45);  // past 1.2 s
    ASSERT_EQ(gm->status, GameMaster::STATUS::START);
    EXPECT_TRUE(m->isStarted);
    EXPECT_FALSE(m->gimmickCtrl->activeSelf());
    // With the root at 2 the bar spans 1 to 3, so this press would grab the gimmick if it were not
    // frozen.
    Drag({2.5f, 0}, {-2, 0});
    EXPECT_FLOAT_EQ(RootPos(m).x, 2);
}

}  // namespace
