/*
 * Tests the ink gauge alone, on a small hand-built panel, by calling InkController directly. A
 * line costs a fixed 10 plus its length in ink units. A preview moves just the `slider` bar, while
 * a commit also lowers `inkValue` and puts out stars whose threshold the total used has passed;
 * `sliderVision` then catches up over the following frames. The budget and star markers come from
 * Initialized, so the ink tests call it before anything else.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "lines/InkController.h"
#include "support/EngineFixture.h"

using namespace engine;
using inkfuse::InkController;

namespace {

// Marker positions follow from this width: a threshold of 30 in a budget of 100 sits 0.3 * 600 =
// 180 left of the full end.
constexpr float kBarWidth = 600;
constexpr float kPerUnit = 3.12f;  // ink units per world unit of line

// A marker anchored at the full (right) end of the bar, lit star shown, lost star hidden.
Prefab StarMarker() {
    return Prefab("StarMarker", [](GameObject& root) {
        // Anchored at the right end, so a marker's x offset is zero or negative: 0 at the full
        // end, -600 at the empty one.
        root.AddComponent<RectTransform>()->Place({1, 0.5f}, {0, 0}, {60, 60});
        // The two child names matter, as Lit and Shadowed find the children by them.
        GameObject* star = root.scene().CreateObject("Star", &root);
        star->AddComponent<RectTransform>()->Stretch();
        GameObject* shadow = root.scene().CreateObject("Star_shadow", &root);
        shadow->AddComponent<RectTransform>()->Stretch();
        shadow->SetActive(false);
    });
}

class InkControllerTest : public testing_support::EngineFixture {
protected:
    // Can be called again inside a test to get a gauge without markers; `ink` and `animator` then
    // point into the new scene.
    void SetUp() override {
        Boot([this](Scene& s) {
            GameObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
            GameObject* panel = s.CreateObject("InkPanel", canvas);
            panel->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -100}, {700, 120});
            auto controller = std::make_shared<AnimatorController>();
            controller->AddState("Hidden", nullptr);
            // The panel tests read this bool directly, so the single state needs no animation
            // behind it.
            controller->AddParameter("show", AnimatorParamType::Bool);
            panel->AddComponent<Animator>()->SetController(controller);

            GameObject* vision = s.CreateObject("SliderVision", panel);
            vision->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {kBarWidth, 40});
            auto* sv = vision->AddComponent<Slider>();
            sv->interactable = false;
            // Both bars start full here because Initialized leaves bar values as they are.
            sv->SetValueWithoutNotify(1);
            GameObject* preview = s.CreateObject("Slider", panel);
            preview->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {kBarWidth, 40});
            auto* sp = preview->AddComponent<Slider>();
            sp->interactable = false;
            sp->SetValueWithoutNotify(1);

            GameObject* gauge = s.CreateObject("InkGauge", panel);
            ink = gauge->AddComponent<InkController>();
            // The bars and the marker prefab have to be set before Init, which creates the markers
            // below the preview bar.
            ink->sliderVision = sv;
            ink->slider = sp;
            ink->starObj = StarMarker();
            animator = panel->GetComponent<Animator>();
        });
    }

    void Init(float limit, std::vector<float> evalu) { ink->Initialized(limit, evalu); }
    // Commits a line of world length `len`.
    std::pair<bool, float> Draw(float len) { return ink->SetInkVisionUI(len * kPerUnit, true); }
    // Thresholds are the float keys of the map. Whole numbers such as 30 are exact as floats, so
    // looking them up by value works, and at() refuses a threshold without a marker.
    bool Lit(float threshold) { return ink->starUIs.at(threshold)->Find("Star")->activeSelf(); }
    bool Shadowed(float threshold) { return ink->starUIs.at(threshold)->Find("Star_shadow")->activeSelf(); }

    InkController* ink = nullptr;
    Animator* animator = nullptr;
};

TEST_F(InkControllerTest, WorkedExampleTwoLinesCostOneStar) {
    Init(100, {30, 50, 70});
    ASSERT_EQ(ink->starUIs.size(), 3u);
    EXPECT_EQ(ink->GetStarCount(), 3) << "every threshold lit before any line";
    // Markers sit under the preview bar, measured leftwards from its full end.
    for (auto [k, x] : std::array<std::pair<float, float>, 3>{{{30, -180}, {50, -300}, {70, -420}}}) {
        GameObject* m = ink->starUIs.at(k).get();
        EXPECT_EQ(m->parent(), ink->slider->gameObject());
        EXPECT_FLOAT_EQ(m->GetComponent<RectTransform>()->anchoredPosition.x, x) << k;
        EXPECT_FLOAT_EQ(m->GetComponent<RectTransform>()->anchoredPosition.y, 0);
    }

    auto [ok1, used1] = Draw(5);
    EXPECT_TRUE(ok1);
    // The returned amount is the length's share alone, 5 * 3.12 = 15.6. The gauge loses 25.6,
    // since the fixed 10 comes on top.
    EXPECT_FLOAT_EQ(used1, 15.6f);
    EXPECT_NEAR(ink->inkValue, 74.4f, 1e-4);
    EXPECT_NEAR(ink->slider->value(), 0.744f, 1e-6);
    EXPECT_EQ(ink->GetStarCount(), 3);

    // Adds 9.36 + 10, which brings the total used from 25.6 to 44.96: past 30 but not 50, so one
    // star goes out.
    auto [ok2, used2] = Draw(3);
    EXPECT_TRUE(ok2);
    EXPECT_FLOAT_EQ(used2, 9.36f);
    EXPECT_NEAR(ink->inkLimit - ink->inkValue, 44.96f, 1e-4);
    EXPECT_EQ(ink->GetStarCount(), 2);
    EXPECT_FALSE(Lit(30));
    EXPECT_TRUE(Shadowed(30));
    EXPECT_TRUE(Lit(50));
    EXPECT_FALSE(Shadowed(50));
    EXPECT_TRUE(Lit(70));
}

// What one call does to a fresh gauge whose whole budget is `limit`.
struct AffordCase {
    const char* name;
    float limit;
    // Ink asked for by the length alone, without the fixed cost.
    float useInk;
    bool commit;
    // False when the request can't be paid in full, even if a shorter line could be.
    bool ok;
    // The longest length the ink left can pay for, up to the one requested; 0 when not even the
    // fixed cost is covered.
    float allowed;
    float inkAfter;
    float previewAfter;  // the preview bar starts full
};

TEST_F(InkControllerTest, AffordabilityAndClipping) {
    // A refused call changes nothing, even with commit set: with 30 left and 50 asked, it returns
    // 30 - 10 = 20 and leaves both ink and preview alone. To place the shortened line, a caller
    // has to ask again with 20, as the next row does, and that uses up the budget exactly.
    const AffordCase cases[] = {
        {"preview of an affordable line", 100, 20, false, true, 20, 100, 0.7f},
        {"commit of an affordable line", 100, 20, true, true, 20, 70, 0.7f},
        {"clipped to the ink left beyond the fixed cost", 30, 50, true, false, 20, 30, 1},
        {"spending exactly the rest", 30, 20, true, true, 20, 0, 0},
        {"exactly the fixed cost left: length 0 only", 10, 0, false, true, 0, 10, 0},
        {"exactly the fixed cost left: nothing beyond it", 10, 5, false, false, 0, 10, 1},
        {"less than the fixed cost", 8, 0, true, false, 0, 8, 1},
        {"less than the fixed cost, any length", 8, 40, false, false, 0, 8, 1},
    };
    for (const AffordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Thresholds far above each budget keep the stars out of these cases.
        Init(c.limit, {1000, 2000, 3000});
        // Init does not refill the bars, so without this a refused case would be compared with the
        // value left by the case before.
        ink->slider->SetValue(1);
        auto [ok, allowed] = ink->SetInkVisionUI(c.useInk, c.commit);
        EXPECT_EQ(ok, c.ok);
        EXPECT_FLOAT_EQ(allowed, c.allowed);
        EXPECT_FLOAT_EQ(ink->inkValue, c.inkAfter);
        EXPECT_NEAR(ink->slider->value(), c.previewAfter, 1e-6);
    }
}

// A star goes out when the ink used is greater than its threshold, not when it is equal.
TEST_F(InkControllerTest, ThresholdEqualToInkUsedKeepsItsStarUntilTheNextLine) {
    Init(100, {20, 50, 80});
    ink->SetInkVisionUI(40, true);  // used: 10 + 40 = 50
    EXPECT_EQ(ink->GetStarCount(), 2);
    EXPECT_FALSE(Lit(20));
    EXPECT_TRUE(Lit(50));
    // A line of length 0 still costs 10, so the total goes from 50 to 60, past 50 but below 80.
    ink->SetInkVisionUI(0, true);  // the fixed cost alone passes it
    EXPECT_FALSE(Lit(50));
    EXPECT_TRUE(Lit(80));
    EXPECT_EQ(ink->GetStarCount(), 1);
    // A preview never puts a star out.
    ink->SetInkVisionUI(15, false);
    // Committed, that line would have brought the total to 60 + 25 = 85 and put out the star at
    // 80.
    EXPECT_EQ(ink->GetStarCount(), 1);
}

TEST_F(InkControllerTest, PreviewRevertAndSmoothedInkBar) {
    Init(100, {30, 50, 70});
    ink->SetInkVisionUI(20, false);
    EXPECT_FLOAT_EQ(ink->inkValue, 100);
    EXPECT_NEAR(ink->slider->value(), 0.7f, 1e-6);
    // Puts the preview bar back to the ink really left, here the full 100.
    ink->RevertInk();
    EXPECT_FLOAT_EQ(ink->slider->value(), 1);

    Draw(5);  // ink left 74.4
    EXPECT_FLOAT_EQ(ink->sliderVision->value(), 1) << "the ink bar follows on the next frames";
    Frames(1);
    // The gap of 0.256 shrinks to four fifths on each frame: the bar goes from 1 to 0.9488, then
    // to 0.90784.
    EXPECT_NEAR(ink->sliderVision->value(), 0.744f + 0.8f * 0.256f, 1e-5) << "a fifth of the way";
    Frames(1);
    EXPECT_NEAR(ink->sliderVision->value(), 0.744f + 0.64f * 0.256f, 1e-5);
    // By now the remaining gap is far smaller than the tolerance, so the bar has in effect
    // arrived.
    Frames(120);
    EXPECT_NEAR(ink->sliderVision->value(), 0.744f, 1e-4);
}

TEST_F(InkControllerTest, SecondInitializedRebuildsMarkersAndRefillsTheBudget) {
    Init(100, {30, 50, 70});
    Draw(5);
    Draw(3);
    // Lets the ink bar settle near 0.55, so that its later rise can come from nothing but the new
    // budget.
    Frames(60);
    ASSERT_EQ(ink->GetStarCount(), 2);
    const float preview = ink->slider->value();
    const float vision = ink->sliderVision->value();

    Init(120, {40, 60, 90});
    EXPECT_FLOAT_EQ(ink->inkLimit, 120);
    EXPECT_FLOAT_EQ(ink->inkValue, 120);
    EXPECT_EQ(ink->GetStarCount(), 3);
    for (float k : {40.0f, 60.0f, 90.0f}) {
        EXPECT_TRUE(Lit(k));
        EXPECT_FALSE(Shadowed(k));
    }
    EXPECT_FLOAT_EQ(ink->slider->value(), preview) << "the bars keep their values";
    EXPECT_FLOAT_EQ(ink->sliderVision->value(), vision);
    Frames(1);
    // Three and not six: markers of the first call must not stay next to those of the second.
    EXPECT_EQ(ink->slider->gameObject()->childCount(), 3) << "the old markers are gone";
    EXPECT_GT(ink->sliderVision->value(), vision) << "the ink bar heads back to full";
}

// Markers are made once per gauge: retries reuse them, and a repeated threshold gets none of
// its own (it would only hide under the first).
TEST_F(InkControllerTest, RetriesAndRepeatedThresholdsMakeNoExtraMarkers) {
    struct Case {
        std::vector<float> evalu;
        int markers;
    };
    for (const Case& c : {Case{{30, 50, 70}, 3}, Case{{40, 40, 70}, 2}, Case{{0, 0, 0}, 1}}) {
        SCOPED_TRACE(c.evalu[0]);
        // Without a new scene, markers made for the previous case would be counted in this one.
        SetUp();  // a fresh gauge
        for (int retry = 0; retry < 3; ++retry) {
            Init(100, c.evalu);
            Frames(1);
            int shown = 0;
            // Counts the active children, because a marker that is not needed may stay under the
            // bar, hidden.
            for (int i = 0; i < ink->slider->gameObject()->childCount(); ++i)
                shown += ink->slider->gameObject()->GetChild(i)->activeSelf() ? 1 : 0;
            // This bound catches growth: three retries that each added their markers would end
            // with up to nine.
            EXPECT_LE(ink->slider->gameObject()->childCount(), 3) << "retry " << retry;
            EXPECT_EQ(shown, c.markers) << "retry " << retry;
            // With thresholds {0, 0, 0} the one marker stays lit, since 0 used is not greater than
            // 0.
            EXPECT_EQ(ink->GetStarCount(), c.markers);
        }
    }
    Init(100, {30, 50, 70});
    Init(100, {20});
    Frames(1);
    EXPECT_EQ(ink->slider->gameObject()->childCount(), 3) << "a stage with fewer thresholds hides the rest";
    // The hidden markers must not count as stars, although they are still children of the bar.
    EXPECT_EQ(ink->GetStarCount(), 1);
}

TEST_F(InkControllerTest, EmptyBudgetGivesEmptyBarsNotGarbage) {
    // With a limit of 0, ink divided by limit is 0 / 0, which as a float is NaN. Bar values and
    // marker positions have to come out as 0 instead.
    Init(0, {30, 50, 70});
    EXPECT_EQ(ink->SetInkVisionUI(0, false), std::make_pair(false, 0.0f));
    ink->RevertInk();
    // Gives the ink bar time to sink from full to empty at a fifth of the gap per frame.
    Frames(120);
    EXPECT_FLOAT_EQ(ink->slider->value(), 0);
    EXPECT_NEAR(ink->sliderVision->value(), 0, 1e-6);
    for (auto& [k, m] : ink->starUIs) EXPECT_FLOAT_EQ(m->GetComponent<RectTransform>()->anchoredPosition.x, 0);
}

TEST_F(InkControllerTest, PanelShownAtStartAndHiddenByTheDelayOnlyWhenNotDrawing) {
    Frames(1);
    EXPECT_FALSE(animator->GetBool("show"));
    ink->GameStart();
    EXPECT_TRUE(animator->GetBool("show"));

    ink->MoveDown();
    ink->StartCoroutine(ink->MovingDelay());
    // 240 frames are longer than the delay, which the second half of the test places between 180
    // and 211 frames. So the panel is still shown because of MoveDown, not because time was short.
    Frames(4 * 60);
    EXPECT_TRUE(animator->GetBool("show")) << "kept while the player draws";

    ink->MoveUp();
    ink->StartCoroutine(ink->MovingDelay());
    Frames(3 * 60);
    EXPECT_TRUE(animator->GetBool("show"));
    // Together with the 180 frames before, this makes 211, about 3.5 seconds at 60 frames per
    // second.
    Frames(31);
    EXPECT_FALSE(animator->GetBool("show"));
}

}  // namespace
