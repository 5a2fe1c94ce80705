/*
 * Checks drawing between fixed anchors: a line starts at a start anchor, snaps to a free end
 * anchor when the pointer comes near, and is kept on release only if it is snapped. Snapping and
 * letting go happen while frames run, so the tests wait a frame after each move before reading
 * `endRC`. `haveRope` marks an anchor as taken, and its child markers show that state to the
 * player. The first test calls Grab on single anchors, without the play scene.
 */
#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "lines/LineFixture.h"
#include "support/EngineFixture.h"

namespace lines_test {
namespace {

using Mode = GameMaster::MODE;

// Markers of an anchor, by child: connected, free, start, and the start hint under the start.
struct Look {
    bool connected, free, start, hint;
};

Look LookOf(const engine::GameObject* a) {
    // The order has to match the fields of Look. activeSelf reads an object's own flag, so the
    // hint can be reported as on while the start marker above it is off.
    return {a->GetChild(1)->activeSelf(), a->GetChild(2)->activeSelf(), a->GetChild(3)->activeSelf(),
            a->GetChild(3)->GetChild(0)->activeSelf()};
}

// Needs no stage, since Grab works on a single anchor made from its template.
class GrabTest : public testing_support::EngineFixture {};

TEST_F(GrabTest, MarkersFollowTheAnchorKindAndWhetherALineIsAttached) {
    struct Row {
        bool isStart, b;
        // `before` is the opposite of `want` for each marker that Grab has to set, so one it
        // forgot shows up as a failure. The hint in the two end rows is equal in both, because
        // there it must stay untouched.
        Look before, want;
    };
    // The end anchor leaves the start hint as it was: once hidden, once shown.
    const Row rows[] = {
        {true, false, {true, true, false, false}, {false, false, true, true}},
        {true, true, {true, true, false, true}, {false, false, true, false}},
        {false, false, {true, false, true, false}, {false, true, false, false}},
        {false, true, {false, true, true, true}, {true, false, false, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.isStart ? "start" : "end") + (r.b ? " true" : " false"));
        engine::GameObject* go = scene().Instantiate(inkfuse::templates::RopePoint(r.isStart));
        auto* rc = go->GetComponent<RopeController>();
        go->GetChild(1)->SetActive(r.before.connected);
        go->GetChild(2)->SetActive(r.before.free);
        go->GetChild(3)->SetActive(r.before.start);
        go->GetChild(3)->GetChild(0)->SetActive(r.before.hint);
        rc->Grab(r.b);
        const Look got = LookOf(go);
        EXPECT_EQ(got.connected, r.want.connected);
        EXPECT_EQ(got.free, r.want.free);
        EXPECT_EQ(got.start, r.want.start);
        EXPECT_EQ(got.hint, r.want.hint);
    }
}

class SnapDrawTest : public LineFixture {
protected:
    void SetUpAnchors(Mode mode) {
        // The stage is opened first, as anchors belong to its scene and are placed after its
        // start-up.
        OpenPlaying(mode);
        from = PlaceAnchor({-2, 0}, true);
        to = PlaceAnchor({2, 0}, false);
        // A second free end, 3 units below the first, lets a held line change its target.
        other = PlaceAnchor({2, -3}, false);
        Frames(1);
    }
    RopeController* from = nullptr;
    RopeController* to = nullptr;
    RopeController* other = nullptr;
};

TEST_F(SnapDrawTest, ALineSnapsOntoAFreeAnchorAndIsPlacedThereWithoutInk) {
    SetUpAnchors(Mode::SNAP_DRAW);
    EXPECT_TRUE(LookOf(to->gameObject()).free);
    Down({-2, 0});
    Frames(2);
    RopeBehavior* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    // The line uses the anchor that was pressed and does not make one of its own as in free draw.
    EXPECT_EQ(line->startRC.get(), from);
    EXPECT_FALSE(LookOf(from->gameObject()).hint);

    // About 0.14 units away from the anchor at (2, 0), close enough to snap.
    Move({1.9f, 0.1f});
    Frames(1);
    EXPECT_EQ(line->endRC.get(), to) << "snapped";
    EXPECT_TRUE(to->haveRope);
    EXPECT_TRUE(LookOf(to->gameObject()).connected);
    EXPECT_EQ(line->color(), RopeBehavior::okColor);
    // The distance between the anchors is 4, which gives a scale of 12.48. Measured to the pointer
    // it would be shorter.
    EXPECT_NEAR(line->transform().localScale().y, 4 * RopeBehavior::initLength, 1e-4) << "to the anchor itself";

    Move({2.0f, -3.0f});  // on to another free anchor: the first is let go
    Frames(1);
    EXPECT_EQ(line->endRC.get(), other);
    EXPECT_FALSE(to->haveRope);
    EXPECT_TRUE(LookOf(to->gameObject()).free);

    Move({0.5f, 2.0f});  // into the open: no end anchor, and a release there discards the line
    Frames(1);
    EXPECT_FALSE(line->endRC);
    EXPECT_FALSE(other->haveRope);
    Move({2, 0});
    // The line has to snap again before the release, since it had no end anchor after the move
    // into the open.
    Frames(1);
    Up({2, 0});
    Frames(1);
    EXPECT_FALSE(line->isStretching);
    EXPECT_TRUE(from->haveRope);
    EXPECT_TRUE(to->haveRope);
    EXPECT_FLOAT_EQ(ink->inkValue, 100) << "snap lines cost no ink";

    // A connected anchor starts no second line.
    Draw({-2, 0}, {2, -3});
    // The end at (2, -3) was free, so the refusal comes from the start anchor being taken.
    EXPECT_EQ(Lines().size(), 1u);

    // A tap on the placed line's removal target takes it away; the anchors stay, free again.
    Down({0, 0});
    // The line runs from x = -2 to 2, so the tap at (0, 0) hits its middle.
    Frames(1);
    Up({0, 0});
    Frames(1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Anchors().size(), 3u);
    EXPECT_FALSE(from->haveRope);
    EXPECT_TRUE(LookOf(from->gameObject()).hint);
    EXPECT_TRUE(LookOf(to->gameObject()).free);
}

TEST_F(SnapDrawTest, AReleaseAwayFromAnAnchorDiscardsTheLine) {
    SetUpAnchors(Mode::SNAP_DRAW);
    // The release point is about 2.8 units from the nearest end anchor, too far to snap.
    Draw({-2, 0}, {0, 2});
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(from->haveRope);
    EXPECT_TRUE(LookOf(from->gameObject()).hint);
}

TEST_F(SnapDrawTest, PressesCountInReadyButNotOnceFinished) {
    // Open without running on to START: snap drawing accepts a press in READY, where free drawing
    // refuses it.
    Open(Mode::SNAP_DRAW);
    Frames(1);
    RopeController* a = PlaceAnchor({-2, 0}, true);
    PlaceAnchor({2, 0}, false);
    Frames(1);
    ASSERT_EQ(gm->status, GameMaster::STATUS::READY);
    Draw({-2, 0}, {2, 0});
    EXPECT_EQ(Lines().size(), 1u) << "READY";
    EXPECT_TRUE(a->haveRope);

    // In READY a tap on the line does not remove it.
    Down({0, 0});
    Frames(1);
    Up({0, 0});
    Frames(1);
    EXPECT_EQ(Lines().size(), 1u);

    gm->status = GameMaster::STATUS::FINISHED;
    // A new pair of anchors is needed. The first pair is taken and would refuse the press whatever
    // the status.
    PlaceAnchor({-2, -3}, true);
    PlaceAnchor({2, -3}, false);
    Frames(1);
    Draw({-2, -3}, {2, -3});
    EXPECT_EQ(Lines().size(), 1u) << "FINISHED";
}

TEST_F(SnapDrawTest, ALineTouchingAGimmickCannotSnapAndShowsRed) {
    SetUpAnchors(Mode::SNAP_DRAW);
    // A block between the anchors.
    engine::GameObject* block = scene().CreateObject("Block");
    block->tag = "Gimmick";
    block->transform().SetPosition(Vec2(0, 0));
    // Covers x from -0.3 to 0.3, right across the straight path between the anchors.
    block->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
    Frames(1);
    Down({-2, 0});
    Frames(2);
    Move({1, 0});  // across the block: the contact is known before the anchor is reached
    // The end waits a full unit short of the anchor, so the contact is registered while there is
    // nothing to snap to.
    Frames(2);
    Move({2, 0});
    Frames(1);
    RopeBehavior* line = OnlyLine();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->endRC);
    EXPECT_FALSE(to->haveRope);
    EXPECT_EQ(line->color(), RopeBehavior::ngColor);
    // The release is exactly on the anchor, yet the line goes, because what counts is `endRC` and
    // not the pointer position.
    Up({2, 0});
    Frames(1);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SnapDrawTest, AnAnchorWhoseLineIsBreakingStartsANewOneAndTheOldEffectStillFreesIt) {
    SetUpAnchors(Mode::SNAP_DRAW);
    Draw({-2, 0}, {2, 0});
    RopeBehavior* old = OnlyLine();
    ASSERT_NE(old, nullptr);
    // Broken directly, without a bomb, so the moment is known and the stage is still in play.
    old->Broken(true, false);
    // No frame has run since the call: the anchor is given free at once, not at the end of the
    // effect. The next press depends on this.
    EXPECT_FALSE(from->haveRope);
    Down({-2, 0});
    Frames(2);
    ASSERT_EQ(Lines().size(), 2u) << "a new line at once";
    EXPECT_TRUE(old->isBreaking) << "the old line keeps playing its effect";
    EXPECT_FALSE(LookOf(from->gameObject()).hint);
    // Counted from two frames after the break, so the end of the anchor part of the effect at 0.5
    // s is surely past.
    RunUntil(engine::Time::timeAsDouble() + 0.5);
    // The second line is still held from this anchor while the hint is back, so the markers alone
    // don't tell whether an anchor is in use.
    EXPECT_TRUE(LookOf(from->gameObject()).hint) << "the old effect resets the markers to the free look";
}

}  // namespace
}  // namespace lines_test
