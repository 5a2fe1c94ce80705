/*
 * Plays the real stage with a scripted pointer and checks a free-drawn line from press to release.
 * Tests first bring the stage into play, then feed Down, Move and Up in world units and let frames
 * pass, because the scene reacts to the pointer when a frame runs. While held, a line stretches
 * towards the pointer and the gauge shows its cost as a preview. The release either places it and
 * spends the ink, or drops it with its start anchor and gives the preview back. Length is clipped
 * by the drawable area and by the ink left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/BarPulse.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Slider.h"
#include "lines/LineFixture.h"
#include "lines/RopeCollisionController.h"

namespace lines_test {
namespace {

class FreeDrawTest : public LineFixture {};

// Serves both as ink per world unit and as the line's local y scale per world unit, so a 2 unit
// drag must give the same number, 2 * kPerUnit, in either place.
constexpr float kPerUnit = RopeBehavior::initLength;

TEST_F(FreeDrawTest, APressStartsALineOnlyInPlayAndInsideTheDrawableArea) {
    Open();
    Frames(1);
    Draw({-1, 0}, {1, 0});
    EXPECT_TRUE(Lines().empty()) << "READY";
    EXPECT_TRUE(Anchors().empty());
    // Play has to be running before the next press. Otherwise that press would be refused for the
    // status and would say nothing about the drawable area.
    RunUntil(1.25);

    Draw({0, 7.0f}, {2, 7.0f});  // over the HUD, outside "CanTouch"
    EXPECT_TRUE(Lines().empty());

    Draw({-1, 0}, {1, 0});
    RopeBehavior* first = OnlyLine();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isStretching);
    EXPECT_EQ(Anchors().size(), 2u);
    EXPECT_FLOAT_EQ(first->transform().localScale().y, 2 * kPerUnit);
    EXPECT_NEAR(first->transform().up().x, 1.0f, 1e-5) << "the bar runs along its local up axis";

    // On top of the placed line, a new one starts all the same.
    Draw({0, 0}, {0, 2});
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Stage()["linesPlaced"], 2);
    // The cue log was cleared when the stage opened, so a total of 2 also shows that the two
    // refused presses made no sound.
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayDrawStart"), 2);
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayDrawEnd"), 2);

    // The status is set by hand, without a win or a loss being played, so it is the one thing that
    // changed since the accepted presses.
    gm->status = GameMaster::STATUS::FINISHED;
    Draw({-1, -2}, {1, -2});
    EXPECT_EQ(Lines().size(), 2u) << "FINISHED";
}

TEST_F(FreeDrawTest, TheLineIsInvisibleUntilLongEnoughAndTheGaugePreviewsItsCost) {
    OpenPlaying();
    const float before = ink->slider->value();
    Down({0, 0});
    // The pointer has not moved, so the line has length 0 here. The preview already drops by the
    // fixed 10 of 100, from 1.0 to 0.9.
    Frames(3);
    RopeBehavior* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isStretching);
    EXPECT_EQ(line->color(), RopeBehavior::noAppearColor);
    EXPECT_NEAR(ink->slider->value(), before - ink->fixedInk / ink->inkLimit, 1e-5) << "the fixed cost first";
    EXPECT_TRUE(ink->isTouched);
    // Start marker without the start hint as soon as the line exists.
    engine::GameObject* start = line->startRC->gameObject();
    EXPECT_TRUE(Shown(start, 3));
    EXPECT_FALSE(Shown(start->GetChild(3), 0));

    Move({2, 0});
    Frames(1);
    EXPECT_EQ(line->color(), RopeBehavior::noColColor);
    // Two world units cost 6.24 on top of the fixed 10, so the preview stands at 83.76 of 100, or
    // 0.8376.
    EXPECT_NEAR(ink->slider->value(), (100 - 10 - 2 * kPerUnit) / 100, 1e-5);
    EXPECT_EQ(Stage()["linesDrawing"], 1);
    Up({2, 0});
    Frames(1);
    EXPECT_EQ(line->color(), RopeBehavior::colColor);
    EXPECT_FALSE(ink->isTouched);
    // The release turns the preview into a real cost: 83.76 left and 16.24 used.
    EXPECT_NEAR(ink->inkValue, 100 - 10 - 2 * kPerUnit, 1e-4);
    EXPECT_NEAR(Stage()["inkUsed"].get<float>(), 10 + 2 * kPerUnit, 1e-4);
    ASSERT_TRUE(line->endRC);
    EXPECT_TRUE(line->endRC->haveRope);
    EXPECT_TRUE(line->startRC->haveRope);
}

// A pointer position (screen pixels) whose line, measured as the line measures it, is exactly
// `target` ink units long; (-1, -1) when none is found near the +x direction.
Vec2 ScreenForInk(engine::Camera& cam, const engine::Vec3& start, float target) {
    // The ideal pixel for the wanted length; for a target of 3 it lies 3 / 3.12, about 0.96 world
    // units, right of the start. The search covers a small patch around it.
    const engine::Vec3 s0 = cam.WorldToScreenPoint(start + engine::Vec3(target / kPerUnit, 0, 0));
    for (float sy = s0.y; sy < s0.y + 0.05f; sy = std::nextafter(sy, 1e9f)) {
        // nextafter visits each float in the range. For x between 512 and 1024 these lie 2^-14
        // apart, so one row tries about 1,600 positions.
        for (float sx = s0.x - 0.05f; sx < s0.x + 0.05f; sx = std::nextafter(sx, 1e9f)) {
            engine::Vec3 w = cam.ScreenToWorldPoint(engine::Vec3(sx, sy, 0));
            // Lines are measured in the z = 0 plane; a depth left over from the camera conversion
            // would add to the length.
            w.z = 0;
            // Exact comparison is intended: the test needs the limit itself, and a value a hair
            // below 3 would be dropped.
            if (glm::length(start - w) * kPerUnit == target) return {sx, sy};
        }
    }
    return {-1, -1};
}

TEST_F(FreeDrawTest, AReleaseKeepsALineOfThreeInkUnitsAndDropsAShorterOne) {
    OpenPlaying();

    Down({0, 0});
    Frames(2);
    RopeBehavior* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    // 2.99 ink units are about 0.958 world units, just under the limit of 3.
    Move({2.99f / kPerUnit, 0});
    Frames(1);
    EXPECT_EQ(line->color(), RopeBehavior::noAppearColor);
    Up({2.99f / kPerUnit, 0});
    Frames(1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Anchors().empty()) << "the start anchor goes with it";
    EXPECT_FLOAT_EQ(ink->inkValue, 100);
    EXPECT_FLOAT_EQ(ink->slider->value(), 1.0f) << "the preview is reverted";
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayDrawEnd"), 0);

    Down({0, 0});
    Frames(2);
    line = OnlyLine();
    ASSERT_NE(line, nullptr);
    const Vec2 at = ScreenForInk(*engine::Camera::MainIn(scene()), line->anchorPosStart, 3.0f);
    // Stops here when the search failed, before the (-1, -1) marker could be used as a pointer
    // position.
    ASSERT_GE(at.x, 0) << "no pointer position gives exactly 3 ink units";
    // Sends the pixel position directly. Move would convert from world units again and could round
    // away the exact length.
    input().PointerMove(at);
    Frames(1);
    EXPECT_EQ(glm::length(line->anchorPosStart - line->mousePos) * kPerUnit, 3.0f);
    EXPECT_EQ(line->color(), RopeBehavior::noColColor);
    input().PointerUp(at);
    Frames(1);
    EXPECT_FALSE(line->isStretching);
    EXPECT_EQ(Lines().size(), 1u);
    // The limit counts as long enough, so the line is paid for: 10 fixed plus 3 for its length.
    EXPECT_NEAR(ink->inkValue, 100 - 13, 1e-4);
}

TEST_F(FreeDrawTest, APressAndReleaseInOneFrameIsDiscarded) {
    OpenPlaying();
    Down({0, 0});
    Move({3, 0});
    // No frame runs between press and release. The drag of 3 units is worth 9.36 ink, well above
    // the limit of 3, so shortness is not why the line is discarded.
    Up({3, 0});
    Frames(4);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Anchors().empty());
    EXPECT_FLOAT_EQ(ink->inkValue, 100);
    EXPECT_FALSE(ink->isTouched);
}

TEST_F(FreeDrawTest, OutsideTheDrawableAreaTheEndStopsAtTheLastStepInside) {
    OpenPlaying();
    // The area ends at y = 5.9; from (0, 0) to (0, 8) the 2 % steps are 0.16 apart.
    Down({0, 0});
    Frames(2);
    RopeBehavior* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    Move({0, 8});
    Frames(1);
    EXPECT_LE(line->mousePos.y, 5.9f);
    // 5.9 / 0.16 is 36.9, so step 36 at y = 5.76 is the last one inside. The tolerance is one step
    // plus a little for rounding.
    EXPECT_GT(line->mousePos.y, 5.9f - 0.17f);
    EXPECT_NEAR(line->mousePos.x, 0, 1e-5);
    EXPECT_NEAR(line->transform().localScale().y, line->mousePos.y * kPerUnit, 1e-4);
    Up({0, 8});
    Frames(1);
    EXPECT_FALSE(line->isStretching) << "kept at its clipped length";

    // With no drawable area under any sample the line shrinks to its start and is discarded.
    Down({-1, -1});
    Frames(2);
    // The first line is still there, so OnlyLine would return null; the new line is expected last
    // in the list.
    line = Lines().back();
    ASSERT_TRUE(line->isStretching);
    engine::GameObject* area = scene().Find("CanTouch");
    ASSERT_NE(area, nullptr);
    area->SetActive(false);
    Move({2, -1});
    Frames(1);
    EXPECT_EQ(line->mousePos, line->anchorPosStart);
    EXPECT_FLOAT_EQ(line->transform().localScale().y, 0);
    Up({2, -1});
    Frames(1);
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(FreeDrawTest, TheLineIsClippedToTheInkLeft) {
    struct Case {
        float inkLeft;
        float wantScale;  // ink units beyond the fixed cost
        bool kept;
    };
    const Case cases[] = {
        {25.0f, 15.0f, true},   // 10 + 15: the line stops where the ink runs out
        {10.0f, 0.0f, false},   // exactly the fixed cost: length 0
        {9.0f, 0.0f, false},    // not even the fixed cost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inkLeft);
        // Reopens the stage for each case, which gives a full budget, no lines, and new gm and ink
        // pointers.
        OpenPlaying();
        // Lowers what is left but not the limit, as if earlier lines had used the rest.
        ink->inkValue = c.inkLeft;
        Down({-3, -1});
        Frames(2);
        RopeBehavior* line = OnlyLine();
        ASSERT_NE(line, nullptr);
        Move({4, -1});  // 7 world units: 21.84 ink units
        Frames(1);
        EXPECT_NEAR(line->transform().localScale().y, c.wantScale, 1e-4);
        // With 25 left, 15 remain after the fixed cost, so the end stops 15 / 3.12, about 4.8
        // units, from the start instead of 7.
        EXPECT_NEAR(glm::length(line->mousePos - line->anchorPosStart), c.wantScale / kPerUnit, 1e-4);
        // This must hold at length 0 too, where start and end coincide and the direction can't be
        // taken from them.
        EXPECT_NEAR(line->transform().up().x, 1.0f, 1e-5) << "it still points at the finger";
        Up({4, -1});
        Frames(1);
        EXPECT_EQ(Lines().size(), c.kept ? 1u : 0u);
        EXPECT_NEAR(ink->inkValue, c.kept ? 0.0f : c.inkLeft, 1e-4);
    }
}

}  // namespace
}  // namespace lines_test


namespace lines_test {
namespace {

// A placed bar pulses once and is drawn wider than its collider, which keeps its width.
TEST_F(FreeDrawTest, APlacedBarPulsesOnceWithoutTouchingItsCollider) {
    OpenPlaying();
    Draw({-1, 0}, {1, 0});
    RopeBehavior* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    auto* pulse = line->gameObject()->GetComponentInChildren<inkfuse::BarPulse>();
    ASSERT_NE(pulse, nullptr);
    Frames(1);
    EXPECT_EQ(pulse->pulses(), 1);
    Frames(3);
    EXPECT_GT(pulse->transform().localScale().x, 1.05f) << "swelling";
    Frames(30);
    // Compared exactly, so the pulse has to finish by setting the scale to 1 and not merely come
    // close. The unchanged count then shows that it does not repeat.
    EXPECT_EQ(pulse->transform().localScale().x, 1.0f);
    EXPECT_EQ(pulse->pulses(), 1);
    engine::GameObject* collision = line->gameObject()->Find("Collision");
    ASSERT_NE(collision, nullptr);
    EXPECT_FLOAT_EQ(collision->GetComponent<engine::BoxCollider2D>()->size().x, 0.12f);
}

}  // namespace
}  // namespace lines_test
