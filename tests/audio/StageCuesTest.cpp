#include <gtest/gtest.h>

#include "audio/SeManager.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "platform/Device.h"
#include "stage/GameMaster.h"
#include "support/GameFixture.h"

namespace audio_test {
namespace {

using inkfuse::Device;
using inkfuse::GameMaster;
using inkfuse::SeManager;

class StageCuesTest : public testing_support::GameFixture {
protected:
    GameMaster* gm() { return scene().FindFirst<GameMaster>(); }
    // Runs until the stage has finished, then returns the game time of that frame.
    double RunUntilFinished(double limit) {
        while (engine::Time::timeAsDouble() < limit && gm()->status != GameMaster::STATUS::FINISHED) Frames(1);
        return engine::Time::timeAsDouble();
    }
};

// Stage 1 drops its bombs straight into the goal: every throw sounds the door, the glass and
// the swing; the clear sounds at once and the crowd when the panel shows a second later.
TEST_F(StageCuesTest, AClearPlaysTheFanfareAtOnceAndTheCrowdWithThePanel) {
    OpenStage(1);
    const double at = RunUntilFinished(30);
    ASSERT_TRUE(gm()->cleared());
    EXPECT_EQ(SeManager::CueCount("PlayClear"), 1);
    EXPECT_EQ(SeManager::CueCount("PlayPeople"), 0);
    RunUntil(at + 1.05);
    EXPECT_EQ(SeManager::CueCount("PlayPeople"), 1);
    const int throws = SeManager::CueCount("PlayDoor");
    EXPECT_GE(throws, 1);
    EXPECT_EQ(SeManager::CueCount("PlayGlassBreak"), throws);
    EXPECT_EQ(SeManager::CueCount("PlaySwing"), throws);
    EXPECT_EQ(SeManager::CueCount("PlayFail"), 0);
    EXPECT_TRUE(Device::vibrations().empty());
}

// Stage 2's bomb lands on the ground: it explodes with its sound and, with nothing stored, the
// standard vibration; the fail cue plays once per failure however often the reset is asked for.
TEST_F(StageCuesTest, AFailureExplodesWithVibrationAndTheResetSoundsTheFailOnce) {
    OpenStage(2);
    const double at = RunUntilFinished(30);
    ASSERT_TRUE(gm()->failed());
    RunUntil(at + 1.5);  // one real second of slow motion, then the explosion
    EXPECT_EQ(SeManager::CueCount("PlayExplode"), 1);
    EXPECT_EQ(Device::vibrations(), std::vector<long>{Device::kStandard});
    gm()->GameOver();
    gm()->GameOver();
    EXPECT_EQ(SeManager::CueCount("PlayFail"), 1);
    RunUntil(engine::Time::timeAsDouble() + 2.5);  // back to READY and playing again
    gm()->GameOver();
    EXPECT_EQ(SeManager::CueCount("PlayFail"), 2);
}

}  // namespace
}  // namespace audio_test
