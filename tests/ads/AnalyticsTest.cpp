/*
 * Checks what GAManager sends to the analytics SDK, reading it back from the log file as JSON, one
 * object per line. The fixture builds a scene with one GAManager and runs a frame, which writes a
 * screen entry before the test body starts. The tests then call the manager's event methods and
 * compare names and parameters. The last test is separate and covers the mapping from locale to
 * language name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/GAManager.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "platform/AnalyticsSdk.h"
#include "platform/SystemLanguage.h"
#include "progress/Const.h"
#include "stage/GameMaster.h"
#include "support/EngineFixture.h"

using inkfuse::GAManager;
using inkfuse::GameMaster;
using inkfuse::SystemLanguage;
using inkfuse::analytics::Analytics;

namespace {

class AnalyticsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // Entries are static and outlive a fixture, so they are cleared before the engine starts
        // and again after it ends; otherwise the line counts would include another test's events.
        Analytics::ClearEntries();
        EngineFixture::SetUp();
        scene().Build([&] { ga = scene().CreateObject("GA")->AddComponent<GAManager>(); });
        // The component starts on this frame and logs the screen. In the tests below index 0 is
        // therefore that entry, and events begin at index 1.
        Frames(1);
    }
    void TearDown() override {
        // The stage number and the language override are static as well and would carry over into
        // later tests.
        GameMaster::stageNo = 0;
        SystemLanguage::SetOverride("");
        EngineFixture::TearDown();
        Analytics::ClearEntries();
    }
    // The lines the SDK wrote to the data folder.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        std::ifstream f(Analytics::LogPath());
        // A partly written or malformed line makes parse throw, which fails the test.
        for (std::string line; std::getline(f, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    GAManager* ga = nullptr;
};

TEST_F(AnalyticsTest, TheSceneStartSetsTheScreenAndEachEventIsOneLine) {
    // Stage numbers count from zero here, while the log counts from one: 12 is logged as Stage
    // 0013.
    GameMaster::stageNo = 12;
    ga->GaPlayStageLog(true);
    ga->GaPlayStageLog(false);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"screen", "test"}, {"screenClass", "test"}}));
    EXPECT_EQ(lines[1]["event"], inkfuse::analytics::kEventSelectContent);
    // The flag is logged as the text True or False, not as a JSON boolean.
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"content_type", "Stage 0013"}, {"item_id", "True"}}));
    EXPECT_EQ(lines[2]["params"], (nlohmann::json{{"content_type", "Stage 0013"}, {"item_id", "False"}}));
    EXPECT_EQ(Analytics::entries().size(), 3u);
}

TEST_F(AnalyticsTest, ContentTypesPadToFourDigitsAndGrowPastThem) {
    // Four digits is a minimum width: 1 gains three zeros, while 10000 keeps its five digits
    // uncut.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "Stage 0001"}, {13, "Stage 0013"}, {9999, "Stage 9999"}, {10000, "Stage 10000"}, {123456, "Stage 123456"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(GAManager::StageContentType(n), text);
}

TEST_F(AnalyticsTest, TheOtherEventsCarryTheirNamesAsWritten) {
    SystemLanguage::SetOverride("Japanese");
    ga->GaRankingViewLog();
    ga->GaShareLog();
    ga->GaBrisalPageLog();
    // Storing 41 between two identical calls shows that the count is read at the time of the call.
    engine::Preferences::SetInt(inkfuse::Const::prefPlayCount, 41);
    ga->GaBrisalPageLog();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], (nlohmann::json{{"event", "RankignVew"}, {"params", nlohmann::json::object()}}));
    EXPECT_EQ(lines[2]["event"], inkfuse::analytics::kEventShare);
    EXPECT_EQ(lines[2]["params"], (nlohmann::json{{"content_type", "Japanese"}}));
    EXPECT_EQ(lines[3]["event"], "Brisal_Page");
    EXPECT_EQ(lines[3]["params"], (nlohmann::json{{"Langage", "Japanese"}, {"Play_Count", 0}})) << "nothing stored";
    EXPECT_EQ(lines[4]["params"]["Play_Count"], 41);
    // The JSON library treats 41 and 41.0 as equal, so the integer type needs its own check.
    EXPECT_TRUE(lines[4]["params"]["Play_Count"].is_number_integer());
}

TEST(SystemLanguageTest, LocalesBecomeOneEnglishWord) {
    // Chinese is split by the second value, which may be a region or a script: TW and Hant both
    // give the traditional form. PT with br shows that letter case does not matter, and unknown or
    // empty languages give Unknown.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"en", "US", "English"},           {"ja", "", "Japanese"},           {"zh", "CN", "ChineseSimplified"},
        {"zh", "TW", "ChineseTraditional"}, {"zh", "Hant", "ChineseTraditional"}, {"PT", "br", "Portuguese"},
        {"nb", "NO", "Norwegian"},         {"sr", "RS", "SerboCroatian"},    {"iw", "", "Hebrew"},
        {"xx", "", "Unknown"},             {"", "", "Unknown"}};
    for (const auto& [lang, country, name] : cases) EXPECT_EQ(SystemLanguage::FromLocale(lang, country), name) << lang;
}

}  // namespace
