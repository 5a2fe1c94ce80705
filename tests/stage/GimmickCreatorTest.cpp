/*
 * Feeds stage records to a GimmickCreator and checks which objects appear, where they stand and
 * which values reach their components. Make boots a scene with the builder, a template for each of
 * its slots, the goal and the ink gauge. A test then takes one of two routes: Build with a Stage
 * made in code, which also admits values the loader refuses, or WriteStage and then CreateGimmick,
 * which looks the record up by number and returns false when there is none. MinimalStage supplies
 * a valid base, and the tests change the parts they are about.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bombs/StartPipeController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "gimmicks/GoalController.h"
#include "gimmicks/MoveObjectController.h"
#include "lines/InkController.h"
#include "lines/RopeController.h"
#include "stage/GimmickCreator.h"
#include "stage/Stage.h"
#include "StageTestSupport.h"

using namespace engine;
using inkfuse::BombArray;
using inkfuse::GimmickCreator;
using inkfuse::GimmickInfo;
using inkfuse::GoalInfo;
using inkfuse::Stage;
using inkfuse::StartPipeController;
using Kind = GimmickInfo::GIMMICK_TYPE;
using Fall = inkfuse::StartPipeTypes::FALL_OBJECT;

namespace {

// Differs from the sizes given in the parameter lists below, so an untouched template can be told
// from a resized one. Both values are exact in binary, so plain equality works.
constexpr Vec2 kTemplateSize{0.5f, 0.25f};

// A gimmick template: root (placed by the builder) and a body with the movable-gimmick
// component, a sprite and a box, as the real templates have them.
Prefab Gimmick(const std::string& name, Kind ownKind, Vec3 angles = {0, 0, 0}) {
    // Captures by value because the builder runs this template later, when the parameters of this
    // function no longer exist.
    return Prefab(name, [=](GameObject& root) {
        root.transform().SetLocalEulerAngles(angles);
        GameObject* body = root.scene().CreateObject("Body", &root);
        body->AddComponent<SpriteRenderer>()->size = kTemplateSize;
        body->AddComponent<BoxCollider2D>()->SetSize(kTemplateSize);
        body->AddComponent<inkfuse::MoveObjectController>()->type = ownKind;
    });
}

GimmickInfo Floor(Kind kind, Vec2 pos = {0, 0}, std::optional<std::vector<float>> params = std::nullopt,
                  float rotateZ = 0) {
    return GimmickInfo(kind, pos, rotateZ, 0, 0, 0, 0, Vec3(1, 1, 1), std::move(params));
}

// A base record with an ink limit, three rising star thresholds, a goal that stands still and one
// window with a single bomb.
Stage MinimalStage() {
    Stage s;
    s.limitLength = 100;
    s.evaluLength = std::array<float, 3>{30, 50, 70};
    s.goal = GoalInfo({0, -6}, {1, 1, 1}, 0, false, 0, 0, 0);
    // One scheduled bomb: a record without one is refused.
    auto bombs = std::make_shared<BombArray>(1);
    (*bombs)[0] = {3, Fall::BOMB_NORMAL, {0, 0}, 0, 0, false};
    s.windows.emplace_back(Vec2{0, 5}, Vec3{1, 1, 1}, bombs);
    return s;
}

class GimmickCreatorTest : public stage_test::StageFixture {
protected:
    // The stage scene as far as the builder sees it: the builder, the goal and the ink gauge.
    void Make(Vec3 templateAngles = {0, 0, 0}, Vec3 goalAngles = {0, 0, 0}) {
        Boot([=, this](Scene& s) {
            creator = s.CreateObject("GameMaster")->AddComponent<GimmickCreator>();
            // kinds and slots run in parallel, and the index must also equal the enum's numeric
            // value: the list-order test casts 0 to 11 to Kind and expects the templates kind0 to
            // kind11. A new kind needs an entry in both arrays and a higher loop bound.
            const Kind kinds[] = {Kind::BOUNCE_HALF, Kind::BOUNCE_ONE, Kind::NO_BOUNCE, Kind::WINDMILL,
                                  Kind::SPRING,      Kind::SWING_BOUNCE_HALF, Kind::SWING_BOUNCE_ONE,
                                  Kind::SWING_NO_BOUNCE, Kind::CANNON, Kind::DONT_MOVE, Kind::FIRE,
                                  Kind::TUTORIAL};
            Prefab* slots[] = {&creator->bounceHalfObj,   &creator->bounce1Obj,        &creator->noBounceObj,
                               &creator->windmillObj,     &creator->springObj,         &creator->swingBounceHalfObj,
                               &creator->swingBounce1Obj, &creator->swingNoBounceObj,  &creator->cannonObj,
                               &creator->dontMoveObj,     &creator->fireObject,        &creator->tutorialObject};
            for (int i = 0; i < 12; ++i) *slots[i] = Gimmick("kind" + std::to_string(i), kinds[i], templateAngles);
            creator->ropePointObj = Prefab("Anchor", [](GameObject& root) {
                root.AddComponent<inkfuse::RopeController>()->isStartPoint = true;
            });
            creator->citizenObject = Prefab("Citizen", [](GameObject&) {});
            creator->startPipe = Prefab("Window", [](GameObject& root) {
                root.AddComponent<StartPipeController>();
                root.scene().CreateObject("InstantiatePoint", &root);
            });

            GameObject* goal = s.CreateObject("Goal");
            goal->transform().SetLocalEulerAngles(goalAngles);
            GameObject* trigger = s.CreateObject("Trigger", goal);
            trigger->tag = "Goal";
            goalCtrl = trigger->AddComponent<inkfuse::GoalController>();
            s.CreateObject("Caster", goal);
            creator->goal = goal;

            ink = stage_test::BuildInkGauge(s);
        });
        UseStageDir();
    }

    // The gimmicks the builder made, in creation order.
    std::vector<inkfuse::MoveObjectController*> Built() {
        // The component is on Body, so callers go up to the parent for the name, position and
        // scale of the whole gimmick.
        return scene().FindAll<inkfuse::MoveObjectController>(true);
    }

    GimmickCreator* creator = nullptr;
    inkfuse::GoalController* goalCtrl = nullptr;
    inkfuse::InkController* ink = nullptr;
};

TEST_F(GimmickCreatorTest, EveryKindComesFromItsTemplateInListOrder) {
    Stage s = MinimalStage();
    for (int k = 0; k <= 11; ++k) s.floors.push_back(Floor(static_cast<Kind>(k), {float(k), 0}));
    s.floors.push_back(Floor(static_cast<Kind>(12), {12, 0}));
    s.floors.push_back(Floor(static_cast<Kind>(-1), {13, 0}));
    // Shares x = 13 with the entry before it, which is why the position check caps the index at
    // 13. As the last entry, it alone carries movement values and a scale.
    s.floors.push_back(Floor(Kind::SPRING, {13, 0}));
    s.floors.back().moveSpeedX = 0.5f;
    s.floors.back().moveSpeedY = 0.75f;
    s.floors.back().moveX = 1;
    s.floors.back().moveY = 2;
    s.floors.back().size = {2, 3, 1};
    Make();
    // Kinds outside the table never come from a record (the loader refuses them); the builder
    // still makes a fixed block of a code-made one.
    creator->Build(std::make_shared<Stage>(s));
    const auto built = Built();
    ASSERT_EQ(built.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        // Entry 14 is the second SPRING, kind 4. Entries 12 and 13 hold the kinds 12 and -1 and
        // become kind 9.
        const int kind = i <= 11 ? i : i == 14 ? 4 : 9;  // outside the table: the fixed block
        GameObject* root = built[i]->gameObject()->parent();
        EXPECT_EQ(root->name, "kind" + std::to_string(kind));
        EXPECT_EQ(static_cast<int>(built[i]->type), kind) << "the template keeps its own kind";
        EXPECT_EQ(root->transform().position(), Vec3(std::min(i, 13), 0, 0));
    }
    // The movement values go onto the gimmick's component, the size onto the whole gimmick.
    const auto* last = built.back();
    EXPECT_EQ(last->speedX, 0.5f);
    EXPECT_EQ(last->speedY, 0.75f);
    EXPECT_EQ(last->moveX, 1);
    EXPECT_EQ(last->moveY, 2);
    EXPECT_EQ(last->gameObject()->parent()->transform().localScale(), Vec3(2, 3, 1));
    // The first gimmick still has no movement, so the values set for the last entry reached that
    // instance alone.
    EXPECT_EQ(built[0]->moveX, 0);
}

TEST_F(GimmickCreatorTest, FixedBlockTakesItsSizeOnlyFromTwoParameters) {
    struct Case {
        int kind;
        std::optional<std::vector<float>> params;
        Vec2 size;
    };
    // Two values are needed and further ones are ignored: {2} leaves the template's size, while
    // {2.5, 0.5, 9} gives 2.5 by 0.5. The last row shows another kind ignoring the same
    // parameters.
    const Case cases[] = {
        {9, std::nullopt, kTemplateSize},
        {9, std::vector<float>{}, kTemplateSize},
        {9, std::vector<float>{2}, kTemplateSize},
        {9, std::vector<float>{2, 3}, {2, 3}},
        {9, std::vector<float>{2.5f, 0.5f, 9}, {2.5f, 0.5f}},
        {12, std::vector<float>{2, 3}, kTemplateSize},  // built as a fixed block, but not sized
        {2, std::vector<float>{2, 3}, kTemplateSize},
    };
    Stage s = MinimalStage();
    for (const Case& c : cases) s.floors.push_back(Floor(static_cast<Kind>(c.kind), {0, 0}, c.params));
    Make();
    creator->Build(std::make_shared<Stage>(s));
    const auto built = Built();
    ASSERT_EQ(built.size(), std::size(cases));
    for (size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(i);
        // Sprite and box have to change together, or the visible block would not match the one
        // that collides.
        EXPECT_EQ(built[i]->GetComponent<SpriteRenderer>()->size, cases[i].size);
        EXPECT_EQ(built[i]->GetComponent<BoxCollider2D>()->size(), cases[i].size);
    }
}

TEST_F(GimmickCreatorTest, OnlyTheZAngleComesFromTheRecord) {
    struct Case {
        Vec3 templateAngles;
        float rotateZ;
        Vec3 expected;
    };
    // The record's angle replaces the template's Z and is not added to it: 10 with 30 gives 30,
    // not 40. A template turned by 180 about Y keeps that turn. An angle of -45 reads back as 315,
    // since -45 + 360 = 315.
    for (const Case& c : {Case{{0, 0, 10}, 30, {0, 0, 30}}, Case{{0, 180, 10}, 30, {0, 180, 30}},
                          Case{{20, 0, 0}, -45, {20, 0, 315}}}) {
        SCOPED_TRACE(c.rotateZ);
        Stage s = MinimalStage();
        s.goal->rotateZ = c.rotateZ;
        s.floors.push_back(Floor(Kind::BOUNCE_ONE, {1, 2}, std::nullopt, c.rotateZ));
        WriteStage(1, s);
        Make(c.templateAngles, c.templateAngles);

        ASSERT_TRUE(creator->CreateGimmick(1));
        const Vec3 floor = Built()[0]->gameObject()->parent()->transform().localEulerAngles();
        const Vec3 goal = creator->goal->transform().localEulerAngles();
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(floor[a], c.expected[a], 1e-3f) << "floor axis " << a;
            EXPECT_NEAR(goal[a], c.expected[a], 1e-3f) << "goal axis " << a;
        }
    }
}

TEST_F(GimmickCreatorTest, PlacesTheGoalAndSetsUpTheInkGauge) {
    Stage s = MinimalStage();
    s.limitLength = 80;
    s.evaluLength = std::array<float, 3>{20, 40, 60};
    s.goal = GoalInfo({1.5f, -5}, {1.2f, 0.8f, 1}, 0, true, -2, 4, 3);
    WriteStage(2, s);
    Make();

    ASSERT_TRUE(creator->CreateGimmick(2));
    EXPECT_EQ(creator->goal->transform().position(), Vec3(1.5f, -5, 0));
    EXPECT_EQ(creator->goal->transform().localScale(), Vec3(1.2f, 0.8f, 1));
    EXPECT_TRUE(goalCtrl->isMove);
    EXPECT_EQ(goalCtrl->limitLeftX, -2);
    EXPECT_EQ(goalCtrl->limitRightX, 4);
    EXPECT_EQ(goalCtrl->frequency, 3);
    // The record has no speed of its own. The expected value fits the distance between the limits
    // over the frequency: (4 - (-2)) / 3 = 2.
    EXPECT_FLOAT_EQ(goalCtrl->speed, 2);
    EXPECT_TRUE(creator->goal->Find("Caster")->activeSelf());

    EXPECT_EQ(ink->inkLimit, 80);
    EXPECT_EQ(ink->inkValue, 80);
    std::vector<float> keys;
    // The markers are keyed by threshold, so the keys must be the record's three values in rising
    // order. With the full 80 left, all three stars still count.
    for (const auto& [k, marker] : ink->starUIs) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<float>{20, 40, 60}));
    EXPECT_EQ(ink->GetStarCount(), 3);
}

TEST_F(GimmickCreatorTest, AnchorsAndCitizensArePlacedFromTheirEntries) {
    Stage s = MinimalStage();
    s.ropes.emplace_back(Vec2{1, 1}, false);
    s.ropes.emplace_back(Vec2{2, 2}, true);
    // The negative x scale mirrors the figure, so the sign has to survive the placement.
    s.citizens.emplace_back(Vec2{-3, -7}, Vec3{-0.8f, 0.8f, 1});
    WriteStage(3, s);
    Make();

    ASSERT_TRUE(creator->CreateGimmick(3));
    const auto anchors = scene().FindAll<inkfuse::RopeController>();
    ASSERT_EQ(anchors.size(), 2u);
    EXPECT_FALSE(anchors[0]->isStartPoint) << "the record overrides the template";
    EXPECT_TRUE(anchors[1]->isStartPoint);
    EXPECT_EQ(anchors[1]->transform().position(), Vec3(2, 2, 0));
    GameObject* citizen = scene().Find("Citizen");
    ASSERT_NE(citizen, nullptr);
    EXPECT_EQ(citizen->transform().position(), Vec3(-3, -7, 0));
    EXPECT_EQ(citizen->transform().localScale(), Vec3(-0.8f, 0.8f, 1));
}

TEST_F(GimmickCreatorTest, WindowsGetTheirModeAndTheRecordsOwnSchedule) {
    Stage s = MinimalStage();
    s.windows.clear();
    // This form, with delay, frequency and launch values, makes a PERIOD window; the form below
    // that takes a bomb list makes a LIST window.
    s.windows.emplace_back(Vec2{-3, 5}, Vec3{-1, 1, 1}, 2, 3, 0, Vec2{2, 1}, -30, Fall::BOMB_TIME, 5);
    auto bombs = std::make_shared<BombArray>(2);
    (*bombs)[0] = {3, Fall::BOMB_NORMAL, {1, 0}, 0, 0, false};
    (*bombs)[1] = {6, Fall::SCISSORS, {-1, 0}, 0, 0, false};
    s.windows.emplace_back(Vec2{3, 5}, Vec3{1, 1, 1}, bombs);
    inkfuse::WindowInfo unknown;
    unknown.mode = static_cast<inkfuse::StartPipeTypes::MODE>(5);
    // Not zero, so the zero read from the component at the end shows that the value was not passed
    // on.
    unknown.delay = 9;
    s.windows.push_back(unknown);
    Make();
    // A mode outside the two never comes from a record; a code-made one is only placed.
    creator->Build(std::make_shared<Stage>(s));
    const auto windows = scene().FindAll<StartPipeController>();
    ASSERT_EQ(windows.size(), 3u);

    const StartPipeController& periodic = *windows[0];
    EXPECT_EQ(periodic.transform().position(), Vec3(-3, 5, 0));
    EXPECT_EQ(periodic.transform().localScale(), Vec3(-1, 1, 1));
    EXPECT_EQ(periodic.mode, StartPipeController::MODE::PERIOD);
    EXPECT_EQ(periodic.delay, 2);
    EXPECT_EQ(periodic.frequency, 3);
    EXPECT_EQ(periodic.bomNum, 0);
    EXPECT_EQ(periodic.initVelo, Vec2(2, 1));
    EXPECT_EQ(periodic.initAngVelo, -30);
    EXPECT_EQ(periodic.villanItem, Fall::BOMB_TIME);
    EXPECT_EQ(periodic.limitForTimeBomb, 5);

    StartPipeController& listed = *windows[1];
    EXPECT_EQ(listed.mode, StartPipeController::MODE::LIST);
    ASSERT_TRUE(listed.bombs);
    ASSERT_EQ(listed.bombs->size(), 2u);
    // The window holds the played record's own entries: a flag set through it shows in the record.
    const auto& record = *creator->stage();
    // Compares addresses, not contents: a copied list would hold equal entries but keep the flag
    // set below to itself.
    EXPECT_EQ(listed.bombs.get(), record.windows[1].bombs.get());
    (*listed.bombs)[1].isThrew = true;
    EXPECT_TRUE((*record.windows[1].bombs)[1].isThrew);

    EXPECT_EQ(windows[2]->delay, 0) << "a window of unknown mode is only placed";
}

TEST_F(GimmickCreatorTest, MissingRecordAsksForTheHomeScreenAndBuildsNothing) {
    // Number 1 is the one record written, so 0, 2 and -1 all miss.
    WriteStage(1, MinimalStage());
    for (int n : {0, 2, -1}) {
        SCOPED_TRACE(n);
        Make();
        // Make boots a new scene on each pass, so home is registered again after it. The change of
        // scene does not happen inside CreateGimmick, which is why the old scene's objects can
        // still be counted after the call.
        engine().RegisterScene("home", 1, [](Scene& s) { s.CreateObject("HomeMarker"); });
        const size_t before = scene().objectCount();
        EXPECT_FALSE(creator->CreateGimmick(n));
        EXPECT_EQ(scene().objectCount(), before);
        EXPECT_EQ(creator->stage(), nullptr);
        Frames(1);
        EXPECT_EQ(scene().name(), "home");
    }
}

TEST(GimmickCreatorDirection, TruncatesTowardsZero) {
    // -1.5 gives -1, where rounding down would give -2, and both 0.5 and -0.5 give 0. 1e20 is held
    // at 2147483520, the largest float below 2 to the power 31, because C++ leaves the conversion
    // of an out-of-range float to an integer undefined. The same goes for NaN, which gives 0.
    const std::pair<float, int32_t> cases[] = {{1.9f, 1},  {0.5f, 0},   {1, 1},       {0, 0},
                                               {-0.5f, 0}, {2.7f, 2},   {-1.5f, -1},
                                               {1e20f, std::numeric_limits<int32_t>::max() - 127},
                                               {std::nanf(""), 0}};
    for (const auto& [p, d] : cases) EXPECT_EQ(GimmickCreator::Direction(p), d) << p;
}

}  // namespace
