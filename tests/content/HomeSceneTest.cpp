#include <gtest/gtest.h>

#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "progress/HomeMaster.h"
#include "support/GameFixture.h"

namespace {

using inkfuse::HomeMaster;

class HomeSceneTest : public testing_support::GameFixture {
protected:
    void TearDown() override {
        HomeMaster::isLevelSelect = false;
        GameFixture::TearDown();
    }
    HomeMaster* home() { return scene().FindFirst<HomeMaster>(); }
    // Which panels are open: "top", "levels", "settings", joined by '+'.
    std::string Open() {
        std::string s;
        auto add = [&](engine::GameObject* panel, const char* name) {
            if (!panel->activeSelf()) return;
            if (!s.empty()) s += '+';
            s += name;
        };
        add(home()->topPanel, "top");
        add(home()->levelSelectPanel, "levels");
        add(home()->settingPanel, "settings");
        return s;
    }
    void Press(const char* name) {
        engine::GameObject* go = scene().Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->onClick();
        Frames(1);
    }
    void Back() {
        engine().input().BackKey();
        Frames(2);
    }
};

// A return from a stage opens the level selection: settings must be reachable from there, and
// the back key closes the innermost panel first and quits only from the top panel.
TEST_F(HomeSceneTest, SettingsAndBackWorkFromTheLevelSelection) {
    HomeMaster::isLevelSelect = true;
    OpenStage(1, "home");
    Frames(2);
    ASSERT_EQ(Open(), "levels");

    Press("LevelSelectSettingButton");
    EXPECT_EQ(Open(), "levels+settings");
    Back();
    EXPECT_EQ(Open(), "levels");
    EXPECT_FALSE(engine().quitRequested());
    Back();
    EXPECT_EQ(Open(), "top");
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(scene().name(), "home");
    Back();
    EXPECT_TRUE(engine().quitRequested());

    // The level selection's own back button does what the key does.
    HomeMaster::isLevelSelect = true;
    OpenStage(1, "home");
    Frames(2);
    Press("LevelSelectBackButton");
    EXPECT_EQ(Open(), "top");
}

}  // namespace
