/*
 * Plays whole stages and checks that their outcome reaches the people in the street: a clear sets
 * off cheering and dancing, a failure burns the citizens and startles the dancers. Tests open a
 * stage, run frames until its report carries the wanted field, then let a little more game time
 * pass before reading animators and objects. The last test instead checks that values from the
 * stage record arrive in the moving gimmicks.
 */
#include <gtest/gtest.h>

#include <string>

#include "citizens/CitizenController.h"
#include "citizens/PerformController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "gimmicks/CannonController.h"
#include "gimmicks/SwingController.h"
#include "gimmicks/WindmillController.h"
#include "support/GameFixture.h"

namespace {

using inkfuse::CitizenController;
using inkfuse::PerformController;

class CrowdReactionsTest : public testing_support::GameFixture {
protected:
    // Runs until the report says `field`, for at most `seconds` of game time.
    bool RunUntilReported(const char* field, double seconds) {
        // The limit is compared with the game clock itself, not with time since the call, so
        // frames already run count towards it.
        while (engine::Time::timeAsDouble() < seconds) {
            Frames(1);
            // The report is fetched again after each frame, and the loop ends on the first frame
            // that shows the field.
            if (Stage()[field]) return true;
        }
        return false;
    }
};

TEST_F(CrowdReactionsTest, AClearMakesTheCrowdCheerAndTheDancersDance) {
    OpenStage(1);
    Frames(1);
    auto citizens = scene().FindAll<CitizenController>();
    ASSERT_EQ(citizens.size(), 2u);
    auto* pc = scene().FindFirst<PerformController>();
    ASSERT_NE(pc, nullptr);
    ASSERT_TRUE(RunUntilReported("cleared", 12.0));
    // The reactions are requested when the clear is reported; one more frame lets the animators
    // enter the new states.
    Frames(1);
    // Only the prefix is compared, because each citizen picks its own cheer, such as Happy0 or
    // Happy1.
    for (CitizenController* c : citizens)
        EXPECT_EQ(c->anim->currentStateName().rfind("Happy", 0), 0u) << c->anim->currentStateName();
    EXPECT_EQ(pc->anim->currentStateName(), "Samba");
    // This flag belongs to the startled reaction, so dancing must leave it off.
    EXPECT_FALSE(pc->isAnimating);
}

TEST_F(CrowdReactionsTest, TheFailingExplosionBurnsTheCrowdAndStartlesTheDancers) {
    OpenStage(3);  // nobody draws a line, so a bomb reaches the street
    Frames(2);
    auto* pc = scene().FindFirst<PerformController>();
    ASSERT_NE(pc, nullptr);
    // Guards the loops below, which would pass without checking anything if the stage had no
    // citizens.
    ASSERT_EQ(scene().FindAll<CitizenController>().size(), 1u);
    ASSERT_TRUE(RunUntilReported("failed", 16.0));
    const double failedAt = engine::Time::timeAsDouble();
    // The failure alone must not startle the dancers; that waits for the explosion.
    EXPECT_FALSE(pc->isAnimating);
    // The explosion comes one real second (a tenth of that in game time) after the failure.
    RunUntil(failedAt + 0.1 + 0.6);
    EXPECT_TRUE(pc->isAnimating);
    for (CitizenController* c : scene().FindAll<CitizenController>()) {
        // By now 0.6 seconds have passed since the explosion, beyond the latest smoke at 0.2 and
        // the hiding of the face at 0.5.
        EXPECT_TRUE(c->smokeObj->activeSelf());
        EXPECT_FALSE(c->face->activeSelf());
    }
    RunUntil(failedAt + 0.1 + 2.6);
    // The slowest burning takes 0.5 + 1.5 + 0.5 = 2.5 seconds, so at 2.6 the remains must be out
    // whatever delays were drawn.
    for (CitizenController* c : scene().FindAll<CitizenController>()) EXPECT_TRUE(c->burnedObj->activeSelf());
}

TEST_F(CrowdReactionsTest, TheBuilderHandsTheRecordsParametersToTheMovingGimmicks) {
    OpenStage(3);
    Frames(2);  // built during the first frame, started at the next
    auto* w = scene().FindFirst<inkfuse::WindmillController>();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->rotateSpeed, 2.0f);
    EXPECT_EQ(w->rotateDirect, inkfuse::WindmillController::ROTATE_DIRECT::RIGHT);  // 1.9 truncates to 1
    auto swings = scene().FindAll<inkfuse::SwingController>();
    // An ASSERT, because the swings are indexed below and a shorter list would be read past its
    // end.
    ASSERT_EQ(swings.size(), 3u);
    EXPECT_FLOAT_EQ(swings[0]->tilt, 30);
    EXPECT_FLOAT_EQ(swings[0]->swingSpeed, 1);
    EXPECT_EQ(swings[0]->rotateDirect, inkfuse::SwingController::ROTATE_DIRECT::LEFT);  // 0.5 truncates to 0
    EXPECT_EQ(swings[1]->rotateDirect, inkfuse::SwingController::ROTATE_DIRECT::RIGHT);
    auto* cannon = scene().FindFirst<inkfuse::CannonController>();
    ASSERT_NE(cannon, nullptr);
    EXPECT_FLOAT_EQ(cannon->tilt, 30);
    EXPECT_EQ(cannon->rotateDirect, inkfuse::CannonController::ROTATE_DIRECT::LEFT);
    EXPECT_NE(cannon->cc, nullptr);
}

}  // namespace
