#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/BgmManager.h"
#include "audio/SeManager.h"
#include "content/Music.h"
#include "content/SoundBank.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

using inkfuse::BgmManager;

class BgmManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        inkfuse::music::ForgetTracks();
        Boot([](engine::Scene& s) {
            inkfuse::sound::AddSePlayer(s);
            inkfuse::sound::AddBgmPlayer(s, 2);
        });
    }
    BgmManager* bgm() { return scene().FindFirst<BgmManager>(); }
};

}  // namespace

// The track is made over a few dozen frames, never in one, then loops on its own source.
TEST_F(BgmManagerTest, MusicIsMadeOverSeveralFramesThenLoops) {
    Frames(1);
    EXPECT_FALSE(bgm()->playing()) << "a whole track in the first frame";
    int frames = 1;
    while (!bgm()->playing() && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(bgm()->playing());
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 360) << "music should start within a few seconds";
    EXPECT_EQ(engine::AudioSystem::CountInLog("bgm3", engine::AudioEventKind::Play), 1);
    auto* source = bgm()->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source->loop());
    EXPECT_NEAR(source->clip()->length(), inkfuse::music::LoopSeconds(2), 1e-3f);
    EXPECT_NEAR(source->volume(), BgmManager::kVolume, 1e-5f);
}

// Under the clear and fail jingles the music steps back, then fades in again.
TEST_F(BgmManagerTest, DuckedUnderTheClearAndFailJingles) {
    while (!bgm()->playing()) Frames(1);
    auto* se = scene().FindFirst<inkfuse::SeManager>();
    auto* source = bgm()->GetComponent<engine::AudioSource>();
    for (void (inkfuse::SeManager::*cue)() : {&inkfuse::SeManager::PlayClear, &inkfuse::SeManager::PlayFail}) {
        (se->*cue)();
        EXPECT_NEAR(source->volume(), BgmManager::kDuckedVolume, 1e-5f);
        Frames(30);
        EXPECT_NEAR(source->volume(), BgmManager::kDuckedVolume, 1e-5f) << "still under the jingle";
        Frames(static_cast<int>((2.0f + BgmManager::kFade) * 60) + 2);
        EXPECT_NEAR(source->volume(), BgmManager::kVolume, 1e-5f);
    }
}

// Every look has its own loop; each joins its end to its start without a click and stays below
// full scale; a second request of the same look hands over the same clip at once.
TEST(MusicTest, EveryLookHasASeamlessLoop) {
    inkfuse::music::ForgetTracks();
    std::shared_ptr<const engine::AudioClip> first;
    for (int look = 0; look < 6; ++look) {
        SCOPED_TRACE(look);
        auto track = inkfuse::music::LevelTrack(look);
        int steps = 0;
        while (!track->Step()) ++steps;
        EXPECT_GT(steps, 5);
        const auto clip = track->clip();
        ASSERT_NE(clip, nullptr);
        const auto& s = clip->samples();
        float peak = 0, step = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            step = std::max(step, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 0.81f);
        EXPECT_LE(std::fabs(s.back() - s.front()), step);
        if (look == 0) first = clip;
        EXPECT_GT(clip->length(), 12.0f);
    }
    auto again = inkfuse::music::LevelTrack(0);
    EXPECT_TRUE(again->Step());
    EXPECT_EQ(again->clip(), first);
}
