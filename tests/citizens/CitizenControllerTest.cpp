/*
 * Runs citizens made from the game's template and checks the skin they draw, their poses and the
 * timeline of their burning. The tests share one static value, the stage number: Crowd sets it,
 * spawns the citizens and runs a frame, and TearDown puts it back. Looks are recognised by
 * comparing sprite pointers and animation by reading the animator's "num" parameter, speed and
 * state name. Because the animator changes state during a frame, tests run one between calling a
 * reaction and reading the state it leads to.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "citizens/CitizenController.h"
#include "citizens/SpriteMeshAnimation.h"
#include "content/Art.h"
#include "content/Templates.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "stage/GameMaster.h"
#include "support/EngineFixture.h"

using namespace engine;
using inkfuse::CitizenController;
using inkfuse::GameMaster;
using inkfuse::SpriteMeshAnimation;

namespace {

class CitizenControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        inkfuse::templates::RegisterResources();
    }
    void TearDown() override {
        // The stage number is static and outlives the scene, so without this reset the next test
        // would start with this one's stage.
        GameMaster::stageNo = 0;
        EngineFixture::TearDown();
    }

    // Returns just the citizens made by this call. Those from an earlier call in the same test
    // stay in the scene but are not in the result.
    std::vector<CitizenController*> Crowd(int stageNo, int count) {
        // Set before anything is instantiated, so the stage is in place whenever a citizen's
        // startup draws a skin.
        GameMaster::stageNo = stageNo;
        std::vector<CitizenController*> crowd;
        for (int i = 0; i < count; ++i)
            crowd.push_back(scene().Instantiate(inkfuse::templates::Citizen())->GetComponent<CitizenController>());
        // One frame lets the new citizens start up before a test reads their skin or pose.
        Frames(1);
        return crowd;
    }

    // The path is relative to the citizen's root and must exist, as the result of Find is used at
    // once.
    static SpriteMeshAnimation* PartOf(CitizenController* c, const char* path) {
        return c->gameObject()->Find(path)->GetComponent<SpriteMeshAnimation>();
    }
    // The skin a citizen's body shows, by its drawing; 0 for none of the fourteen.
    static int SkinOf(CitizenController* c) {
        const auto& sprite = c->gameObject()->Find("Figure/body")->GetComponent<SpriteRenderer>()->sprite;
        // Comparing pointers is enough because the art functions hand back the same shared sprite
        // on each call with the same number.
        for (int s = 1; s <= 14; ++s)
            if (sprite == inkfuse::art::Citizen(s)) return s;
        return 0;
    }
};

TEST_F(CitizenControllerTest, SkinRangeGrowsWithTheStageNumber) {
    const struct {
        // Where hi is above lo it is exclusive: stage 27 gives 3 and 9, and the draw test below
        // allows skins 3 to 8. Where both are equal, as in 14 and 14, that one skin is meant.
        int stage, lo, hi;
    } cases[] = {{1, 1, 1}, {8, 1, 2}, {9, 1, 3}, {11, 1, 3}, {27, 3, 9}, {42, 4, 14}, {125, 13, 14},
                 {126, 14, 14}, {130, 14, 14}, {0, 1, 1}};
    for (const auto& k : cases) {
        const CitizenController::SkinRange r = CitizenController::SkinRangeFor(k.stage);
        EXPECT_EQ(r.lo, k.lo) << k.stage;
        EXPECT_EQ(r.hi, k.hi) << k.stage;
    }
    // Folder numbers are padded to two digits, so 3 becomes 03 while 14 stays as it is.
    EXPECT_EQ(CitizenController::SkinFolder(3), "Citizens/03");
    EXPECT_EQ(CitizenController::SkinFolder(14), "Citizens/14");
}

TEST_F(CitizenControllerTest, EachCitizenDrawsItsOwnSkinFromTheStagesRange) {
    const struct {
        int stage;
        std::set<int> allowed;
    } cases[] = {{1, {1}}, {10, {1, 2}}, {27, {3, 4, 5, 6, 7, 8}}, {42, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}, {130, {14}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stage);
        std::set<int> seen;
        // Each pass adds thirty citizens to the same scene, but only the new ones are inspected,
        // so skins from the previous stage do not leak into the set.
        for (CitizenController* c : Crowd(k.stage, 30)) {
            const int s = SkinOf(c);
            EXPECT_TRUE(k.allowed.count(s)) << s;
            seen.insert(s);
        }
        // Thirty draws over a range of several skins do not all land on one.
        if (k.allowed.size() > 1) {
            // For stage 10 there are two skins; were they equally likely, thirty equal draws would
            // have a chance of about two in a billion.
            EXPECT_GT(seen.size(), 1u);
        }
    }
}

TEST_F(CitizenControllerTest, SkinReplacesNormalLooksOnlyAndTheFaceKeepsItsMeshes) {
    CitizenController* c = Crowd(1, 1)[0];
    SpriteMeshAnimation* face = PartOf(c, "Figure/Face/face_0");
    SpriteMeshAnimation* body = PartOf(c, "Figure/body");
    // A copy, not a reference, so the later comparison is with the state before any skin was
    // applied.
    const auto faceFrames = face->frames;
    const auto burnt = body->frames[1];

    // Stage 1 allows only skin 1, so this also shows that a skin passed in directly is not held to
    // the stage's range.
    c->DefineSkin(7);
    EXPECT_EQ(SkinOf(c), 7);
    // The replaced look must keep its mesh name, since the next DefineSkin uses it to find the
    // part again.
    EXPECT_EQ(body->frames[0]->name, "body");
    EXPECT_EQ(body->frames[1], burnt);
    EXPECT_EQ(face->frames, faceFrames);
    // A second skin still finds the part by its mesh's name.
    c->DefineSkin(12);
    EXPECT_EQ(SkinOf(c), 12);
}

TEST_F(CitizenControllerTest, IdlesAndCheersWithARandomPose) {
    std::set<int> idle, cheer;
    for (CitizenController* c : Crowd(1, 20)) {
        const int num = c->anim->GetInteger("num");
        // Read before Happy, which overwrites the same parameter with a cheering pose.
        idle.insert(num);
        EXPECT_TRUE(c->face->activeSelf());
        c->Happy();
        cheer.insert(c->anim->GetInteger("num"));
    }
    // Set equality demands both that no other pose turns up and that the twenty citizens between
    // them cover each listed one.
    EXPECT_EQ(idle, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(cheer, (std::set<int>{0, 1}));
    Frames(1);
    for (CitizenController* c : scene().FindAll<CitizenController>())
        EXPECT_EQ(c->anim->currentStateName(), "Happy" + std::to_string(c->anim->GetInteger("num")));
}

TEST_F(CitizenControllerTest, BurningRunsItsStepsAtEachCitizensOwnMoments) {
    std::vector<CitizenController*> two = Crowd(1, 2);
    struct Seen {
        // Seconds since the explosion at which each step was first seen; -1 means not yet.
        double smoke = -1, burnt = -1, moving = -1, remains = -1;
    };
    Seen seen[2];
    const double t0 = Time::timeAsDouble();
    for (CitizenController* c : two) c->Exploding();
    // At sixty frames a second this covers about 3.3 seconds, more than the slowest course of 0.5
    // + 1.5 + 0.5 = 2.5 seconds.
    for (int f = 0; f < 200; ++f) {
        Frames(1);
        const double t = Time::timeAsDouble() - t0;
        for (int i = 0; i < 2; ++i) {
            CitizenController* c = two[static_cast<size_t>(i)];
            if (seen[i].smoke < 0 && c->smokeObj->activeSelf()) seen[i].smoke = t;
            // A stopped animator marks the burnt moment. The looks are checked in that same frame:
            // face hidden, pose 3, which lies outside the idle range 0 to 2, and frame 1, the
            // burnt look, on body and shadow.
            if (seen[i].burnt < 0 && c->anim->speed() == 0) {
                seen[i].burnt = t;
                EXPECT_FALSE(c->face->activeSelf());
                EXPECT_EQ(c->anim->GetInteger("num"), 3);
                EXPECT_EQ(PartOf(c, "Figure/body")->frame, 1);
                EXPECT_EQ(PartOf(c, "shadow")->frame, 1);
            }
            // Waits for the burnt moment first, because a speed of 1 before the pause must not be
            // taken for the restart.
            if (seen[i].burnt >= 0 && seen[i].moving < 0 && c->anim->speed() == 1) seen[i].moving = t;
            if (seen[i].remains < 0 && c->burnedObj->activeSelf()) seen[i].remains = t;
        }
    }
    // Steps are noticed only at frame ends, so a time may be off by one frame; the small extra
    // absorbs rounding.
    const double frame = 1.0 / 60.0 + 1e-6;
    for (const Seen& s : seen) {
        EXPECT_GE(s.smoke, 0);
        EXPECT_LE(s.smoke, 0.2 + frame);
        EXPECT_NEAR(s.burnt, 0.5, frame);
        // The pause is random between 1.2 and 1.5 seconds, while the steps around it are fixed. A
        // pause of 1.3 gives burnt at 0.5, moving at 1.8 and remains at 2.3.
        EXPECT_GE(s.moving - s.burnt, 1.2 - frame);
        EXPECT_LE(s.moving - s.burnt, 1.5 + frame);
        EXPECT_NEAR(s.remains - s.moving, 0.5, frame);
    }
    // Each draws its own delays.
    EXPECT_NE(seen[0].smoke, seen[1].smoke);
    EXPECT_NE(seen[0].remains, seen[1].remains);
    EXPECT_EQ(two[0]->anim->currentStateName(), "Dead");
}

}  // namespace
