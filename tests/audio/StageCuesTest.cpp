#include <gtest/gtest.h>

#include "audio/SeManager.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "platform/Device.h"
#include "stage/GameMaster.h"
#include "stage/LoadScene.h"
#include "stage/Nextload.h"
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

// The windmill whirr loops on the player, which outlives the stage: every way out ends it.
TEST_F(StageCuesTest, EveryWayOutOfAStageEndsTheWindmillLoop) {
    enum class Way { BACK_KEY, NEXT_STAGE, HOME_BUTTON };
    for (const Way way : {Way::BACK_KEY, Way::NEXT_STAGE, Way::HOME_BUTTON}) {
        SCOPED_TRACE(static_cast<int>(way));
        OpenStage(1);
        Frames(2);
        scene().FindFirst<SeManager>()->PlayWindmill();
        ASSERT_TRUE(scene().FindFirst<SeManager>()->audioSource->isPlaying());
        switch (way) {
            case Way::BACK_KEY: engine().input().BackKey(); break;
            case Way::NEXT_STAGE: scene().FindFirst<inkfuse::Nextload>(true)->LoadNext(); break;
            case Way::HOME_BUTTON: scene().FindFirst<inkfuse::LoadScene>(true)->LoadSceneExec(); break;
        }
        Frames(2);
        ASSERT_NE(scene().name(), "main");
        SeManager* se = scene().FindFirst<SeManager>();
        ASSERT_NE(se, nullptr);
        EXPECT_FALSE(se->audioSource->isPlaying());
    }
}

}  // namespace
}  // namespace audio_test
