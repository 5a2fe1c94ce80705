/*
 * Checks what happens when bombs, scissors and gimmicks touch a line, for lines that are placed,
 * still being drawn or already breaking. The bomb comes from the stage itself and falls at kDropX,
 * so most tests put a line across that spot and let the game clock run. UntilBreaking returns the
 * moment of the break, and later effects are measured from it. The game mode and status decide
 * whether a contact breaks the line, bounces the body off or is ignored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bombs/BallController.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Preferences.h"
#include "engine/Rigidbody2D.h"
#include "lines/LineFixture.h"
#include "lines/RopeCollisionController.h"
#include "stage/RetryButton.h"
#include "stage/SceneNames.h"

namespace lines_test {
namespace {

using Mode = GameMaster::MODE;

class LineContactTest : public LineFixture {
protected:
    // A line across the window's drop, placed in free-draw mode.
    RopeBehavior* PlaceUnderDrop(float y = -2.0f) {
        // 2.4 units long, so it costs about 7.5 + 10 ink and several such lines fit into one
        // budget.
        Draw({kDropX - 1.2f, y}, {kDropX + 1.2f, y});
        auto l = Lines();
        // The newest line is expected last. If the press was refused and no other line exists, the
        // result is null, which callers check.
        return l.empty() ? nullptr : l.back();
    }
    // Runs until the line starts breaking; returns the game time then, or -1.
    double UntilBreaking(RopeBehavior* line, double until) {
        // Steps one frame at a time, so the returned time is at most a frame late. If `until` has
        // already passed, no frame runs and the result is -1.
        while (engine::Time::timeAsDouble() < until) {
            Frames(1);
            if (line->isBreaking) return engine::Time::timeAsDouble();
        }
        return -1;
    }
    // A body with the given tag dropped from above at x.
    engine::GameObject* Drop(const char* tag, float x, float y) {
        engine::GameObject* go = scene().CreateObject(tag);
        // The tag tells the line what hit it: "Ball" acts as a bomb and "Scissors" cuts. Both
        // share the ball layer, so they collide alike.
        go->tag = tag;
        go->layer = inkfuse::names::kLayerBall;
        go->transform().SetPosition(Vec2(x, y));
        go->AddComponent<engine::Rigidbody2D>()->SetMass(1.5f);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
        return go;
    }
};

TEST_F(LineContactTest, ABombBreaksAPlacedLineWithTheBreakEffectOnItsTimeline) {
    OpenPlaying();
    RopeBehavior* line = PlaceUnderDrop();
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->isStretching);
    engine::GameObject* go = line->gameObject();
    const double hit = UntilBreaking(line, 9.0);
    // An earlier break would have some other cause, since play is under way by 1.25 s and the
    // throw comes 4 s into it.
    ASSERT_GT(hit, 5.2) << "the bomb is thrown at 4 s of play";
    // Children are addressed by index: 0 holds the collision, 1 the visible body, 2 the break
    // effect and 4 the cut effect.
    EXPECT_FALSE(Shown(go, 1)) << "body hidden at once";
    EXPECT_TRUE(Shown(go, 2)) << "break effect";
    EXPECT_FALSE(Shown(go, 4));
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayCannonShoot"), 1);
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayRopeCut"), 0);
    ASSERT_FALSE(inkfuse::Device::vibrations().empty());
    EXPECT_EQ(inkfuse::Device::vibrations().front(), 30);
    EXPECT_EQ(Stage()["linesBreaking"], 1);
    // A breaking line stops counting as placed at once, although its object lives on for another
    // 1.5 s.
    EXPECT_EQ(Stage()["linesPlaced"], 0);

    // Three moments are checked from both sides: collision off at 0.2 s, effect and anchors gone
    // at 0.5 s, the line itself gone at 1.5 s. The margin of 0.02 s is a little over one frame at
    // 60 per second.
    RunUntil(hit + 0.18);
    EXPECT_TRUE(Shown(go, 0)) << "still colliding";
    RunUntil(hit + 0.22);
    EXPECT_FALSE(Shown(go, 0));
    RunUntil(hit + 0.48);
    EXPECT_EQ(Anchors().size(), 2u);
    EXPECT_TRUE(Shown(go, 2));
    RunUntil(hit + 0.52);
    EXPECT_TRUE(Anchors().empty()) << "free-draw anchors go with the effect";
    EXPECT_FALSE(Shown(go, 2));
    RunUntil(hit + 1.48);
    EXPECT_EQ(Lines().size(), 1u);
    RunUntil(hit + 1.52);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(LineContactTest, ABombPassesThroughALineBeingDrawn) {
    OpenPlaying();
    Down({kDropX - 1.2f, -2});
    Frames(2);
    // There is no release in this test, so the line is still being drawn when the bomb arrives.
    Move({kDropX + 1.2f, -2});
    RopeBehavior* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    bool sawBomb = false;
    while (engine::Time::timeAsDouble() < 7.5) {
        Frames(1);
        for (auto* b : scene().FindAll<inkfuse::BallController>())
            if (b->transform().position().y < -3) sawBomb = true;
        if (sawBomb) break;
    }
    EXPECT_TRUE(sawBomb) << "the bomb fell through";
    EXPECT_TRUE(line->isStretching);
    EXPECT_FALSE(line->isBreaking);
}

TEST_F(LineContactTest, ScissorsCutALineEvenAfterTheStageIsFinishedAndABombThenDoesNot) {
    OpenPlaying();
    RopeBehavior* cut = PlaceUnderDrop(-1.0f);
    Draw({0.5f, -4}, {3, -4});
    RopeBehavior* kept = Lines().back();
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(cut, kept);
    // Has to come after both draws, because a press in FINISHED starts no line.
    gm->status = GameMaster::STATUS::FINISHED;
    Drop("Scissors", kDropX, 0.0f);
    // The stage's own bomb is not due until after 5 s, so a break within this short wait must come
    // from the scissors.
    const double at = UntilBreaking(cut, engine::Time::timeAsDouble() + 1.5);
    ASSERT_GT(at, 0);
    EXPECT_TRUE(Shown(cut->gameObject(), 4)) << "cut effect";
    EXPECT_FALSE(Shown(cut->gameObject(), 2));
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayRopeCut"), 1);

    // Starts one unit above the second line and inside its span from x = 0.5 to 3.
    engine::GameObject* bomb = Drop("Ball", 1.7f, -3.0f);
    Frames(60);
    EXPECT_FALSE(kept->isBreaking) << "a bomb after the clear or failure leaves lines alone";
    EXPECT_GT(bomb->transform().position().y, -4.5f) << "it rests on the line";
    // Covers the scissors as well: a cut gives no vibration, unlike a bomb's break.
    EXPECT_TRUE(inkfuse::Device::vibrations().empty());
}

TEST_F(LineContactTest, WithVibrationSwitchedOffABreakDoesNotPulse) {
    OpenPlaying();
    // Changed after the stage has started, so the setting must be read when the line breaks and
    // not just at start-up.
    engine::Preferences::SetInt("BgmVibration", 0);
    RopeBehavior* line = PlaceUnderDrop();
    ASSERT_NE(line, nullptr);
    ASSERT_GT(UntilBreaking(line, 9.0), 0);
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayCannonShoot"), 1) << "the break itself still sounds";
    EXPECT_TRUE(inkfuse::Device::vibrations().empty());
}

TEST_F(LineContactTest, InTheNotDestroyedModeABombBouncesOffAndScissorsDoNotCut) {
    OpenPlaying(Mode::SNAP_DRAW_NOTDESTROYED);
    // This mode joins anchors, so a line needs one at either end; a release in the open would
    // discard it.
    RopeController* from = PlaceAnchor({kDropX - 1.2f, -2}, true);
    RopeController* to = PlaceAnchor({kDropX + 1.2f, -2}, false);
    Frames(1);
    Draw({kDropX - 1.2f, -2}, {kDropX + 1.2f, -2});
    RopeBehavior* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->isStretching);
    EXPECT_EQ(line->endRC.get(), to);
    EXPECT_TRUE(from->haveRope);
    // Falls on the right half of the line, beside the bomb's path, so both bodies meet the same
    // line.
    Drop("Scissors", kDropX + 0.6f, 0.0f);
    bool bounced = false;
    // Runs to the end even after a bounce, so that the check for breaking covers the whole time.
    while (engine::Time::timeAsDouble() < 7.5) {
        Frames(1);
        for (auto* b : scene().FindAll<inkfuse::BallController>()) {
            const auto* rb = b->GetComponent<engine::Rigidbody2D>();
            // A falling bomb has a negative y velocity. Moving upwards near the line at y = -2
            // therefore means it bounced.
            if (b->transform().position().y > -2.6f && b->transform().position().y < 0 && rb->velocity().y > 0.5f)
                bounced = true;
        }
    }
    EXPECT_TRUE(bounced) << "the bomb bounces off the unbreakable line";
    EXPECT_FALSE(line->isBreaking);
    const auto& v = inkfuse::Device::vibrations();
    // 30 is the pulse a breaking line gives in the first test; pulses of another length are not
    // ruled out here.
    EXPECT_EQ(std::count(v.begin(), v.end(), 30L), 0);
}

TEST_F(LineContactTest, InTheAlwaysCollisionModeALineBeingDrawnDeflectsTheBombAndBreaks) {
    OpenPlaying(Mode::SNAP_DRAW_ALWAYSCOLLISION);
    // There is no end anchor, so the line can't snap and stays in the drawing state.
    PlaceAnchor({kDropX - 1.2f, -2}, true);
    Frames(1);
    Down({kDropX - 1.2f, -2});
    Frames(2);
    // The end lies 0.6 lower than the start, so the bar slopes and pushes a bomb that falls
    // straight down to the side. Under kDropX the line is at about y = -2.28.
    Move({kDropX + 1.4f, -2.6f});  // held: not snapped, still stretching
    RopeBehavior* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    const double hit = UntilBreaking(line, 8.0);
    ASSERT_GT(hit, 0) << "the bomb met the line being drawn";
    bool deflected = false;
    for (auto* b : scene().FindAll<inkfuse::BallController>())
        if (std::abs(b->transform().position().x - kDropX) > 0.05f || b->GetComponent<engine::Rigidbody2D>()->velocity().x != 0)
            deflected = true;
    EXPECT_TRUE(deflected);
    EXPECT_EQ(inkfuse::Device::vibrations().size(), 1u);
}

TEST_F(LineContactTest, IsHitFollowsTheLastGimmickContactNotACount) {
    OpenPlaying();
    RopeBehavior* line = PlaceUnderDrop();
    ASSERT_NE(line, nullptr);
    auto* rcc = line->gameObject()->GetChild(0)->GetComponent<inkfuse::RopeCollisionController>();
    ASSERT_NE(rcc, nullptr);
    engine::GameObject* a = scene().CreateObject("A");
    engine::GameObject* b = scene().CreateObject("B");
    a->tag = b->tag = "Gimmick";
    // The contacts are made by hand and passed straight to the handlers, which fixes their order
    // without running the physics.
    engine::Collision2D ca, cb;
    ca.gameObject = a;
    cb.gameObject = b;
    rcc->OnCollisionEnter2D(ca);
    rcc->OnCollisionEnter2D(cb);
    EXPECT_TRUE(rcc->isHit);
    rcc->OnCollisionExit2D(ca);
    // `isHit` is a plain flag: with two entered and one left, a count would still be 1, but the
    // flag is already false.
    EXPECT_FALSE(rcc->isHit) << "leaving one of two gimmicks clears it";
    engine::GameObject* ignored = scene().CreateObject("I");
    ignored->tag = "BallIgnoreGimick";
    engine::Collision2D ci;
    ci.gameObject = ignored;
    rcc->OnCollisionEnter2D(ci);
    EXPECT_FALSE(rcc->isHit);
    EXPECT_FALSE(line->isBreaking);
}

TEST_F(LineContactTest, RetryRemovesEveryLineAtOnceWhileABreakingOneFinishesItsEffect) {
    OpenPlaying();
    RopeBehavior* breaking = PlaceUnderDrop();
    ASSERT_NE(breaking, nullptr);
    const double hit = UntilBreaking(breaking, 9.0);
    ASSERT_GT(hit, 0);
    // From here the test builds one line in each state: breaking, placed and held. It takes 11
    // frames, about 0.18 s, so the first line is still in its effect and has its anchors.
    RopeBehavior* placed = PlaceUnderDrop(-5.0f);
    Down({1, 3});
    Frames(2);
    Move({3, 3});
    Frames(1);
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Stage()["linesDrawing"], 1);
    ASSERT_NE(placed, nullptr);

    auto* retry = scene().FindFirst<inkfuse::RetryButton>(true);
    ASSERT_NE(retry, nullptr);
    retry->Click();
    Frames(1);
    ASSERT_EQ(Lines().size(), 1u) << "only the breaking line is left";
    EXPECT_EQ(Lines()[0], breaking);
    // The one cue is from the bomb's hit, which came before the retry.
    EXPECT_EQ(inkfuse::SeManager::CueCount("PlayCannonShoot"), 1) << "no effect for the others";
    EXPECT_EQ(Anchors().size(), 2u) << "the breaking line's own anchors, until its effect disposes of them";
    // Just past the 1.5 s life of a breaking line; the retry has neither shortened nor restarted
    // it.
    RunUntil(hit + 1.55);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Anchors().empty());
}

}  // namespace
}  // namespace lines_test
