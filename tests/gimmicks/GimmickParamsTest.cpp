/*
 * Checks how the optional number list of a stage record ends up in the gimmick controllers. A
 * hand-made stage goes through the creator's Build, and the resulting controllers are looked up in
 * the scene and compared with the record, or with the template where the record gives no value.
 * One frame then starts them, which shows that the values arrive early enough to set their first
 * pose.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/Templates.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "gimmicks/CannonController.h"
#include "gimmicks/SwingController.h"
#include "gimmicks/WindmillController.h"
#include "stage/GimmickCreator.h"
#include "stage/Stage.h"
#include "../stage/StageTestSupport.h"

using namespace engine;
using inkfuse::CannonController;
using inkfuse::GimmickCreator;
using inkfuse::GimmickInfo;
using inkfuse::SwingController;
using inkfuse::WindmillController;
using Kind = GimmickInfo::GIMMICK_TYPE;

namespace {

// Position and parameters are what the records here vary. An empty optional means that the record
// has no parameters at all, which is not the same as a list of zeros.
GimmickInfo Entry(Kind kind, float x, std::optional<std::vector<float>> params) {
    return GimmickInfo(kind, {x, 0}, 0, 0, 0, 0, 0, Vec3(1, 1, 1), std::move(params));
}

class GimmickParamsTest : public stage_test::StageFixture {};

TEST_F(GimmickParamsTest, RecordValuesReachTheControllersAndMissingOnesKeepTheTemplates) {
    inkfuse::Stage s;
    s.limitLength = 100;
    // The second number picks a direction after losing its fraction: 1.9 becomes 1 and selects
    // RIGHT, where rounding would give 2.
    s.floors = {Entry(Kind::WINDMILL, -3, std::vector<float>{3, 1.9f}),
                Entry(Kind::WINDMILL, -1, std::nullopt),
                Entry(Kind::CANNON, 1, std::vector<float>{45}),
                Entry(Kind::SWING_NO_BOUNCE, 3, std::vector<float>{10, 20, -0.5f})};
    GimmickCreator* creator = nullptr;
    // The lambda fills creator by reference while booting. Its template fields must be set before
    // Build, which makes its objects from them.
    Boot([&](Scene& sc) {
        creator = sc.CreateObject("GameMaster")->AddComponent<GimmickCreator>();
        creator->windmillObj = inkfuse::templates::Windmill();
        creator->cannonObj = inkfuse::templates::Cannon();
        creator->swingNoBounceObj = inkfuse::templates::Swing(2);
    });
    // Missing parameters never come from a record (the loader refuses them); a code-made record
    // keeps the template's values.
    creator->Build(std::make_shared<inkfuse::Stage>(s));

    // The checks by index count on the mills coming back in the order of their records, the one
    // with parameters first.
    const auto mills = scene().FindAll<WindmillController>(true);
    ASSERT_EQ(mills.size(), 2u);
    EXPECT_FLOAT_EQ(mills[0]->rotateSpeed, 3);
    EXPECT_EQ(mills[0]->rotateDirect, WindmillController::ROTATE_DIRECT::RIGHT);
    EXPECT_FLOAT_EQ(mills[1]->rotateSpeed, 0);
    EXPECT_EQ(mills[1]->rotateDirect, WindmillController::ROTATE_DIRECT::LEFT);

    auto* cannon = scene().FindFirst<CannonController>(true);
    ASSERT_NE(cannon, nullptr);
    EXPECT_FLOAT_EQ(cannon->tilt, 45);
    // The cannon's list holds the tilt alone, so the direction stays the template's.
    EXPECT_EQ(cannon->rotateDirect, CannonController::ROTATE_DIRECT::LEFT);

    auto* swing = scene().FindFirst<SwingController>(true);
    ASSERT_NE(swing, nullptr);
    EXPECT_FLOAT_EQ(swing->tilt, 10);
    EXPECT_FLOAT_EQ(swing->swingSpeed, 20);
    EXPECT_EQ(swing->rotateDirect, SwingController::ROTATE_DIRECT::LEFT);  // -0.5 truncates to 0

    // Started with those values: the swing's bar and the cannon's rest angle follow them.
    Frames(1);
    EXPECT_NEAR(swing->transform().localEulerAngles().z, 20, 1e-3);
    // For LEFT the barrel rests at minus the tilt, and -45 reads back as 315.
    EXPECT_NEAR(cannon->transform().localEulerAngles().z, 315, 1e-3);
}

}  // namespace
