/*
 * Drives the home screen through its buttons and the back key and checks which panels open, what
 * is stored and whether the parts fit on the screen. The tests load the scene through the fixture,
 * press buttons by name, run a frame or two and then read panels and preferences. Stage and
 * progress codes reach the screen by the clipboard or as typed text. The layout tests repeat at
 * two portrait sizes, turn UI elements into pixel boxes and compare those. A static flag on
 * HomeMaster picks the panel to open with, so it is set before the scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Image.h"
#include "engine/Preferences.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progress/HomeMaster.h"
#include "progress/StageSelector.h"
#include "stage/GameMaster.h"
#include "stage/ShareCode.h"
#include "stage/Stage.h"
#include "platform/Clipboard.h"
#include "support/GameFixture.h"

namespace {

using inkfuse::HomeMaster;

// Press and Back run frames themselves, so a test can check the screen right after calling them.
class HomeSceneTest : public testing_support::GameFixture {
protected:
    // The flag is static and outlives the scene; left true, it would carry over into the next
    // test.
    void TearDown() override {
        HomeMaster::isLevelSelect = false;
        GameFixture::TearDown();
    }
    HomeMaster* home() { return scene().FindFirst<HomeMaster>(); }
    // Which panels are open: "top", "levels", "settings", joined by '+'.
    std::string Open() {
        // Panels are added in a fixed order, so one string gives the whole state: settings opened
        // over the level selection read "levels+settings".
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
    // Calls the button's handler directly and not through a touch at its place, so it works even
    // if something covers the button. A failed ASSERT returns from this helper only, and the
    // calling test goes on.
    void Press(const char* name) {
        engine::GameObject* go = scene().Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->onClick();
        Frames(1);
    }
    void Back() {
        // The key goes through the input state, so it takes effect only while the frames below
        // run.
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
    // Three presses walk outwards one step at a time: settings close first, then the level
    // selection gives way to the top panel, and only the third asks to quit.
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

// "Play a code" pastes the clipboard: a bad code says why and stays home (with a card to type a
// code), a good one plays the shared stage outside the progress.
TEST_F(HomeSceneTest, PlayACodeRefusesABadCodeAndPlaysAGoodOne) {
    OpenStage(1, "home");
    Frames(2);
    inkfuse::Clipboard::Set("my code!");
    Press("PlayCodeButton");
    // Find takes a path from the top panel, so the card's names and nesting are part of what is
    // checked.
    engine::GameObject* message = home()->topPanel->Find("PlayCodeEntry/Card/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->activeInHierarchy()) << "the card to type a code opens and says why";
    // Only one word is matched, so the message can be reworded as long as it still speaks of
    // characters.
    EXPECT_NE(message->GetComponentInChildren<engine::Text>()->text.find("characters"), std::string::npos);
    EXPECT_EQ(scene().name(), "home");

    const std::shared_ptr<inkfuse::Stage> stage = inkfuse::StageRepository::Load(2);
    ASSERT_NE(stage, nullptr);
    // The code is made from a stage in the repository, which gives the played stage something to
    // be compared with.
    inkfuse::Clipboard::Set(inkfuse::ShareCode::EncodeStage(*stage));
    Press("PlayCodeButton");
    Frames(2);
    EXPECT_EQ(scene().name(), "main");
    EXPECT_TRUE(inkfuse::PlayMaster::playingCode());
    auto* gm = scene().FindFirst<inkfuse::GameMaster>();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->stage(), nullptr);
    // Compares what the two stages serialise to, not the objects, so a field counts here only if
    // StageToJson writes it.
    EXPECT_EQ(inkfuse::StageToJson(*gm->stage()), inkfuse::StageToJson(*stage));
    ASSERT_FALSE(gm->stageNoTxts.empty());
    EXPECT_EQ(gm->stageNoTxts[0]->text, "Shared stage");
    // Loads home directly and not through a button: arriving there must be enough to end the
    // shared stage.
    engine().LoadSceneNow("home");
    Frames(1);
    EXPECT_FALSE(inkfuse::PlayMaster::playingCode()) << "the home screen ends the shared stage";
}

// Loading a progress code from the settings: a bad code changes nothing, a good one asks first
// and replaces the progress only on the second tap.
TEST_F(HomeSceneTest, LoadingAProgressCodeAsksBeforeReplacing) {
    OpenStage(1, "home");
    Frames(2);
    // The two progress strings differ in both fields, so comparing the whole string shows which
    // one is stored.
    const std::string mine = R"({"clearStageNos":[1],"stars":[0,2,0,0]})";
    engine::Preferences::SetString("ClearStage", mine);
    Press("SettingButton");
    // This code is packed properly but as the wrong kind, so it has to be refused for being a
    // stage and not for being damaged.
    inkfuse::Clipboard::Set(inkfuse::ShareCode::Pack(inkfuse::ShareCode::Kind::STAGE, "{}"));
    Press("ImportProgressButton");
    EXPECT_EQ(engine::Preferences::GetString("ClearStage"), mine);

    const std::string theirs = R"({"clearStageNos":[2,1],"stars":[0,3,3,0]})";
    inkfuse::Clipboard::Set(inkfuse::ShareCode::Pack(inkfuse::ShareCode::Kind::PROGRESS, theirs));
    Press("ImportProgressButton");
    EXPECT_EQ(engine::Preferences::GetString("ClearStage"), mine) << "replaced without asking";
    // The question is asked on the button itself: its label changes, and the next press of the
    // same button is the answer.
    engine::GameObject* button = home()->settingPanel->Find("Card/ImportProgressButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponentInChildren<engine::Text>()->text, "Yes, replace my progress");
    Press("ImportProgressButton");
    EXPECT_EQ(engine::Preferences::GetString("ClearStage"), theirs);
}

// Without a progress code on the clipboard the settings open a card to type one: a typo is
// refused there, backspace mends it, paste (ctrl+V) adds the clipboard, and enter hands a good
// code to the same question as a pasted one.
TEST_F(HomeSceneTest, AProgressCodeCanBeTypedAndStillAsksBeforeReplacing) {
    OpenStage(1, "home");
    Frames(2);
    const std::string mine = R"({"clearStageNos":[1],"stars":[0,2,0,0]})";
    engine::Preferences::SetString("ClearStage", mine);
    Press("SettingButton");
    inkfuse::Clipboard::Set("");
    Press("ImportProgressButton");
    engine::GameObject* entry = home()->settingPanel->Find("ProgressCodeEntry");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->activeInHierarchy());
    Back();
    EXPECT_FALSE(entry->activeInHierarchy()) << "the back key closes the card first";
    EXPECT_TRUE(home()->settingPanel->activeSelf());
    // The entry found above is checked again after reopening, so the card has to be hidden and
    // shown, not destroyed and rebuilt.
    Press("ImportProgressButton");
    ASSERT_TRUE(entry->activeInHierarchy());

    const std::string theirs = R"({"clearStageNos":[2,1],"stars":[0,3,3,0]})";
    const std::string code = inkfuse::ShareCode::Pack(inkfuse::ShareCode::Kind::PROGRESS, theirs);
    // The code goes in by two routes, the first half typed and the rest pasted. With 21
    // characters, half is 10, so 10 are typed and 11 pasted.
    const size_t half = code.size() / 2;
    engine::InputState& in = engine().input();
    // At this Enter the text is wrong twice over: its second half is missing and it ends in a
    // stray character.
    in.TypeText(code.substr(0, half) + "#");
    in.Key(engine::InputState::EditKey::Enter);
    Frames(1);
    EXPECT_TRUE(entry->activeInHierarchy()) << "a damaged code keeps the card open";
    EXPECT_EQ(engine::Preferences::GetString("ClearStage"), mine);

    // Takes away just the '#', so the field holds exactly the first half again. One character too
    // many or too few would make the joined code fail at the last Enter.
    in.Key(engine::InputState::EditKey::Backspace);
    // From here each key gets a frame of its own, so the field has changed before the next key
    // arrives.
    Frames(1);
    inkfuse::Clipboard::Set(code.substr(half));
    in.Key(engine::InputState::EditKey::Paste);
    Frames(1);
    in.Key(engine::InputState::EditKey::Enter);
    Frames(1);
    EXPECT_FALSE(entry->activeInHierarchy());
    EXPECT_EQ(engine::Preferences::GetString("ClearStage"), mine) << "replaced without asking";
    engine::GameObject* button = home()->settingPanel->Find("Card/ImportProgressButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponentInChildren<engine::Text>()->text, "Yes, replace my progress");
    Press("ImportProgressButton");
    EXPECT_EQ(engine::Preferences::GetString("ClearStage"), theirs);
}

// A UI element's rect on the screen, in pixels.
struct Box {
    std::string name;
    // BoxOf puts the smaller values in x0, y0 and the larger in x1, y1, and both tests below rely
    // on that order.
    float x0, y0, x1, y1;
    // The comparisons are strict, so boxes that only share an edge are apart: x from 0 to 10 and x
    // from 10 to 20 don't overlap.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    // Equal edges count as inside, so a plate exactly as large as its number passes.
    bool Contains(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
};

// Spans the smallest and largest of the four corners, so a rotated or flipped element still gives
// an upright box around it. A null object, or one without a RectTransform or corners, gives a
// zero-size box with "(missing)" in its name, which ExpectApart then reports.
Box BoxOf(engine::GameObject* go, const std::string& name) {
    engine::Vec2 c[4];
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !rt->GetScreenCorners(c)) return {name + " (missing)", 0, 0, 0, 0};
    // Starts from a real corner and not from 0, or an element lying wholly at positive coordinates
    // would be stretched to the origin.
    Box b{name, c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vec2& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Compares each pair once, since j starts after i: four boxes make six comparisons.
void ExpectApart(const std::vector<Box>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A missing element is a zero-size box at 0, 0, which Overlaps can find clear of its
        // neighbours; this width check is what catches it.
        EXPECT_GT(boxes[i].x1, boxes[i].x0) << boxes[i].name;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << boxes[i].name << " overlaps " << boxes[j].name;
    }
}

// The home screen's panels at the two phone shapes: the level selection's parts and the
// settings card's controls never overlap, a locked button shows its padlock on a plate that
// covers its number, and the sheet hides the street behind it.
class HomeLayoutTest : public HomeSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HomeLayoutTest, NothingOverlaps) {
    // The size is set before the scene loads, so the layout is built for it from the start.
    UseScreen(GetParam().first, GetParam().second);
    HomeMaster::isLevelSelect = true;
    OpenStage(1, "home", "assets/Stage");  // a full page of nine
    Frames(2);
    engine::GameObject* sheet = home()->levelSelectPanel->Find("Sheet");
    ASSERT_NE(sheet, nullptr);
    // An unknown path ends up as a named missing box, so a renamed part shows in the failure text
    // and doesn't crash the test.
    auto part = [&](const char* path) { return BoxOf(sheet->Find(path), path); };

    // Ten fixed parts and the nine stage buttons added below make 19 boxes, or 171 pairs.
    std::vector<Box> levels = {part("LevelSelectBackButton"), part("LevelLabel"),  part("NowLevel"),
                               part("LevelSelectSettingButton"), part("TotalStars"), part("LevelStars"),
                               part("LockedImageForStars"), part("PrevButton"), part("NextButton"),
                               part("PageCircles")};
    ASSERT_EQ(home()->stageButtons.size(), 9u);
    for (engine::GameObject* b : home()->stageButtons)
        levels.push_back(BoxOf(b, "stage " + b->GetComponent<inkfuse::StageSelector>()->stageNoTxt->text));
    ExpectApart(levels);
    // The grid and the lock overlay are kept out of the list above because they are meant to lie
    // over the stage buttons.
    const Box grid = part("Content");
    const Box overlay = part("LockedImage");
    EXPECT_TRUE(overlay.Contains(grid)) << "the lock overlay covers the whole grid";
    for (const char* apart : {"TotalStars", "LevelStars", "LockedImageForStars", "LevelSelectBackButton"})
        EXPECT_FALSE(overlay.Overlaps(part(apart))) << "the lock overlay covers " << apart;
    const Box whole = BoxOf(sheet, "Sheet");
    for (const Box& b : levels) EXPECT_TRUE(whole.Contains(b)) << b.name << " sticks out of the sheet";
    EXPECT_EQ(sheet->GetComponent<engine::Image>()->color.a, 1.0f) << "the street shows through the sheet";

    int locked = 0;
    for (engine::GameObject* b : home()->stageButtons) {
        auto* sel = b->GetComponent<inkfuse::StageSelector>();
        if (!sel->lockPanel->activeSelf()) continue;
        ++locked;
        const Box plate = BoxOf(sel->lockPanel, "LockPanel");
        EXPECT_TRUE(plate.Contains(BoxOf(sel->stageNoTxt->gameObject(), "StageNo"))) << "the number peeks out";
        EXPECT_EQ(sel->lockPanel->GetComponent<engine::Image>()->color.a, 1.0f);
        // The child with the higher index is drawn later and so on top. If the plate is not a
        // direct child, lock stays -1 and the check below fails.
        int label = -1, lock = -1;
        for (int i = 0; i < b->childCount(); ++i) {
            if (b->GetChild(i) == sel->stageNoTxt->gameObject()) label = i;
            if (b->GetChild(i) == sel->lockPanel) lock = i;
        }
        EXPECT_GT(lock, label) << "the plate is drawn over the number";
    }
    EXPECT_EQ(locked, 6) << "stages 4 to 9 are locked on a first run";

    // INKFUSE_SHOTS=DIR saves what was measured, to look at.
    const char* shots = std::getenv("INKFUSE_SHOTS");
    const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    if (shots) {
        EXPECT_TRUE(engine().SaveScreenshot(std::string(shots) + "/levels-" + size + ".png"));
    }

    engine::GameObject* card = home()->settingPanel->Find("Card");
    ASSERT_NE(card, nullptr);
    auto control = [&](const char* path) { return BoxOf(card->Find(path), path); };
    // The card is measured while the settings panel is still closed; the panel is opened further
    // down only for the screenshot.
    const std::vector<Box> settings = {control("Title"), control("SoundButton"), control("SoundButtonLabel"),
                                       control("VibrationButton"), control("VibrationButtonLabel"),
                                       control("LeftHandedButton"), control("ReducedMotionButton"),
                                       control("LargerTextButton"), control("ExportProgressButton"),
                                       control("ImportProgressButton"), control("ProgressMessage"),
                                       control("CloseSettingButton")};
    ExpectApart(settings);
    const Box cardBox = BoxOf(card, "Card");
    for (const Box& b : settings) EXPECT_TRUE(cardBox.Contains(b)) << b.name << " sticks out of the card";
    if (shots) {
        home()->ToggleSettingButton();
        Frames(1);
        EXPECT_TRUE(engine().SaveScreenshot(std::string(shots) + "/settings-" + size + ".png"));
    }
}

// Left-handed play mirrors the play screen's retry button and the home screen's settings button
// across the screen's middle; the home screen's own buttons stay clear of each other either way.
TEST_P(HomeLayoutTest, LeftHandedMirrorsTheButtons) {
    UseScreen(GetParam().first, GetParam().second);
    const float width = static_cast<float>(GetParam().first);
    // Both lists are filled in the same order, retry button first and settings button second, so
    // one index compares the same button in both layouts.
    std::vector<Box> right, left;
    for (int leftHanded : {0, 1}) {
        std::vector<Box>& out = leftHanded ? left : right;
        OpenStage(1, "main");
        // Written between the two loads, so that the second one builds the play scene with the
        // preference already in place.
        engine::Preferences::SetInt("LeftHanded", leftHanded);
        engine().LoadSceneNow("main");
        Frames(1);
        // Measured where it shows (a while into play), whatever the stage does meanwhile.
        auto* gm = scene().FindFirst<inkfuse::GameMaster>();
        ASSERT_NE(gm, nullptr);
        gm->retryBtn->SetActive(true);
        out.push_back(BoxOf(gm->retryBtn, "RetryButton"));
        engine().LoadSceneNow("home");
        Frames(2);
        out.push_back(BoxOf(home()->topPanel->Find("SettingButton"), "SettingButton"));
        ExpectApart({BoxOf(home()->topPanel->Find("SettingButton"), "SettingButton"),
                     BoxOf(home()->topPanel->Find("PlayButton"), "PlayButton"),
                     BoxOf(home()->topPanel->Find("LevelSelectButton"), "LevelSelectButton"),
                     BoxOf(home()->topPanel->Find("PlayCodeButton"), "PlayCodeButton")});
    }
    for (size_t i = 0; i < right.size(); ++i) {
        SCOPED_TRACE(right[i].name);
        // A button centred on the screen would mirror onto itself and pass without moving, so the
        // right-handed one has to lie wholly in the right half.
        EXPECT_GT(right[i].x0, width / 2) << right[i].name;
        // Mirroring turns x into width - x and swaps the two edges: on a width of 1080, a button
        // from 900 to 1040 must come out from 40 to 180. Half a pixel is left for rounding.
        EXPECT_NEAR(left[i].x0, width - right[i].x1, 0.5f);
        EXPECT_NEAR(left[i].x1, width - right[i].x0, 0.5f);
        EXPECT_NEAR(left[i].y0, right[i].y0, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, HomeLayoutTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2340}),
                         [](const auto& info) {
                             // Names each case by its size, such as 1080x1920. GoogleTest accepts
                             // only letters, digits and underscores here, which is why the
                             // separator is a plain x.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
