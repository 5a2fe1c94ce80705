#include <gtest/gtest.h>

#include "audio/SoundController.h"
#include "audio/VibrationController.h"
#include "bombs/BallController.h"
#include "content/SoundBank.h"
#include "content/Templates.h"
#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "platform/Device.h"
#include "platform/VibrateScript.h"
#include "support/EngineFixture.h"

namespace audio_test {
namespace {

using engine::GameObject;
using engine::Preferences;
using inkfuse::Device;

// A toggle button with its off icon, as the settings panel places it.
template <class Toggle>
class ToggleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Device::ClearVibrationLog();
    }
    void TearDown() override {
        Device::SetCanVibrate(std::nullopt);
        engine::AudioSystem::SetMasterVolume(1.0f);
        EngineFixture::TearDown();
    }
    // Builds the button; its start-up runs in the next frame.
    Toggle* Place(bool iconShownInScene = true) {
        GameObject* button = scene().CreateObject("Button");
        icon = scene().CreateObject("OffIcon", button);
        icon->SetActive(iconShownInScene);
        Toggle* t = button->AddComponent<Toggle>();
        if constexpr (std::is_same_v<Toggle, inkfuse::SoundController>) t->soundOffIcon = icon;
        else t->vibrationOffIcon = icon;
        Frames(1);
        return t;
    }
    GameObject* icon = nullptr;
};

using SoundToggleTest = ToggleTest<inkfuse::SoundController>;
using VibrationToggleTest = ToggleTest<inkfuse::VibrationController>;

TEST_F(SoundToggleTest, FirstStartTurnsSoundOnAndHidesTheIcon) {
    ASSERT_FALSE(Preferences::HasKey("BgmVolume"));
    engine::AudioSystem::SetMasterVolume(0.3f);
    Place();
    EXPECT_EQ(Preferences::GetFloat("BgmVolume", -1), 1.0f);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(engine::AudioSystem::masterVolume(), 1.0f);
}

TEST_F(SoundToggleTest, StoredOffMutesAndEachPressFlips) {
    Preferences::SetFloat("BgmVolume", 0.0f);
    auto* t = Place(false);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(engine::AudioSystem::masterVolume(), 0.0f);

    t->ChangeVolume();
    EXPECT_EQ(Preferences::GetFloat("BgmVolume", -1), 1.0f);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(engine::AudioSystem::masterVolume(), 1.0f);

    t->ChangeVolume();
    EXPECT_EQ(Preferences::GetFloat("BgmVolume", -1), 0.0f);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(engine::AudioSystem::masterVolume(), 0.0f);
}

TEST_F(VibrationToggleTest, FirstStartDependsOnTheDevice) {
    struct Case {
        bool canVibrate;
        int stored;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.canVibrate ? "device vibrates" : "device cannot vibrate");
        Boot();
        Preferences::DeleteAll();
        Device::SetCanVibrate(c.canVibrate);
        auto* t = Place();
        EXPECT_EQ(Preferences::GetInt("BgmVibration", -1), c.stored);
        EXPECT_FALSE(icon->activeSelf());
        // Three presses: off, on, off again, with the icon shown for off; without vibration the
        // button changes nothing.
        t->ChangeVibration();
        t->ChangeVibration();
        t->ChangeVibration();
        EXPECT_EQ(Preferences::GetInt("BgmVibration", -1), 0);
        EXPECT_EQ(icon->activeSelf(), c.canVibrate);
    }
}

// The off icon shows exactly while vibration is off: at start-up from the stored value, and
// after every press.
TEST_F(VibrationToggleTest, PressesFlipTheSettingAndTheOffIconFollowsIt) {
    Device::SetCanVibrate(true);
    Preferences::SetInt("BgmVibration", 0);
    auto* t = Place(false);
    EXPECT_TRUE(icon->activeSelf());
    t->ChangeVibration();
    EXPECT_EQ(Preferences::GetInt("BgmVibration", -1), 1);
    EXPECT_FALSE(icon->activeSelf());
    t->ChangeVibration();
    EXPECT_EQ(Preferences::GetInt("BgmVibration", -1), 0);
    EXPECT_TRUE(icon->activeSelf());
}

// The failing bomb's explosion vibrates while the setting is on (and when nothing is stored yet).
// The line-break pulse obeys it too (LineContactTest).
TEST_F(VibrationToggleTest, TheExplosionObeysTheSetting) {
    struct Case {
        int stored;  // -1: absent
        bool explosionVibrates;
    };
    for (const Case c : {Case{-1, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.stored);
        Boot([](engine::Scene& s) { inkfuse::sound::AddSePlayer(s); });
        Preferences::DeleteAll();
        if (c.stored >= 0) Preferences::SetInt("BgmVibration", c.stored);
        Device::ClearVibrationLog();
        GameObject* bomb = scene().CreateObject("Bomb");
        auto* b = bomb->AddComponent<inkfuse::BallController>();
        b->explosionObj = inkfuse::templates::ExplosionEffect();
        Frames(1);
        b->Explode();
        const std::vector<long> expected = c.explosionVibrates ? std::vector<long>{Device::kStandard}
                                                               : std::vector<long>{};
        EXPECT_EQ(Device::vibrations(), expected);
    }
}

// The stored sound choice holds from the first frame, before any settings panel is opened.
TEST_F(SoundToggleTest, TheStoredChoiceHoldsAsSoonAsThePlayerIsUp) {
    for (const float stored : {0.0f, 1.0f}) {
        SCOPED_TRACE(stored);
        Preferences::SetFloat("BgmVolume", stored);
        Boot([](engine::Scene& s) { inkfuse::sound::AddSePlayer(s); });
        EXPECT_EQ(engine::AudioSystem::masterVolume(), stored);
    }
}

}  // namespace
}  // namespace audio_test
