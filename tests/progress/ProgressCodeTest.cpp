/*
 * Checks that progress can be carried from one data folder to another as a text code. Export packs
 * the stored record, Check unpacks and judges a code without storing anything, and Apply writes
 * the text that Check handed back. The refusal cases pack hand-written records with ShareCode,
 * which gets them past the packing and on to the checks of the content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Preferences.h"
#include "progress/ClearStageController.h"
#include "progress/ProgressCode.h"
#include "progress/ProgressTestSupport.h"
#include "stage/ShareCode.h"

namespace {

using inkfuse::ProgressCode;
using inkfuse::ShareCode;
namespace fs = std::filesystem;

class ProgressCodeTest : public progress_test::ProgressFixture {};

TEST_F(ProgressCodeTest, ExportThenImportOnAFreshDataFolderRestoresTheSameText) {
    UseStages(4);
    {
        inkfuse::ClearStageController cs;
        cs.SaveClearStage(4);
        cs.SaveStarNum(4, 2);
        cs.SaveClearStage(1);
        cs.SaveStarNum(1, 3);
    }
    const std::string before = Stored();
    // Stage 4 was cleared first and stays first in the list, while the stars sit in the slots of
    // their stages. The code has to carry both orders.
    ASSERT_EQ(before, R"({"clearStageNos":[4,1],"stars":[0,3,0,0,2]})");
    const std::string code = ProgressCode::Export();
    const std::optional<std::string> file = ProgressCode::WriteFile(dataDir(), code);
    ASSERT_TRUE(file);

    const fs::path fresh = fs::path(dataDir()) / "other-device";
    fs::create_directories(fresh);
    // Reopening Preferences on an empty folder plays the part of a second device. The check for
    // "<absent>" matters: if the old store were still open, the final comparison would pass
    // without an import.
    engine::Preferences::Close();
    engine::Preferences::Open(fresh.string());
    ASSERT_EQ(Stored(), "<absent>");
    const ProgressCode::Checked checked = ProgressCode::Check(code);
    ASSERT_TRUE(checked.text) << checked.error;
    ProgressCode::Apply(*checked.text);
    EXPECT_EQ(Stored(), before);

    // The file a desktop player carries holds the same code.
    std::ifstream in(*file);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, code);
}

TEST_F(ProgressCodeTest, NothingStoredExportsAFreshRecord) {
    UseStages(2);
    const ProgressCode::Checked c = ProgressCode::Check(ProgressCode::Export());
    // Two stages give three star slots. An empty result would not equal this text, so the line
    // also proves that the code was accepted.
    EXPECT_EQ(c.text, R"({"clearStageNos":[],"stars":[0,0,0]})");
}

TEST_F(ProgressCodeTest, CodesOfProgressThisGameCouldNotHaveSavedAreRefused) {
    // "says" is a piece of the expected message, not the whole of it. An array of two slots covers
    // stage 1 alone, so clears of 2 and 0 fall outside it. The last case is a valid record whose
    // extra space makes it differ from the compact text a save writes.
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"[1,2]", "no progress"},
        // The progress reader itself refuses stars outside 0 to 3.
        {R"({"clearStageNos":[1],"stars":[0,4]})", "no progress"},
        {R"({"clearStageNos":[1],"stars":[0,-1]})", "no progress"},
        {R"({"clearStageNos":[2],"stars":[0,3]})", "does not exist"},
        {R"({"clearStageNos":[0],"stars":[0,3]})", "does not exist"},
        {R"({"clearStageNos":[1,1],"stars":[0,3]})", "twice"},
        {R"({"clearStageNos":[],"stars":[]})", "number of stages"},
        {R"({"clearStageNos":[],"stars":[1,0]})", "number of stages"},
        {R"({ "clearStageNos":[],"stars":[0]})", "unknown form"},
    };
    // Valid progress is stored first, so the last line can show that no refused code has touched
    // it.
    Store(R"({"clearStageNos":[1],"stars":[0,3]})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ProgressCode::Checked checked = ProgressCode::Check(ShareCode::Pack(ShareCode::Kind::PROGRESS, c.text));
        EXPECT_FALSE(checked.text);
        EXPECT_NE(checked.error.find(c.says), std::string::npos) << checked.error;
    }
    // The code is well packed but of the other kind, and the message should tell the player which
    // kind it is.
    const ProgressCode::Checked stage = ProgressCode::Check(ShareCode::Pack(ShareCode::Kind::STAGE, "{}"));
    EXPECT_NE(stage.error.find("stage code"), std::string::npos) << stage.error;
    EXPECT_EQ(Stored(), R"({"clearStageNos":[1],"stars":[0,3]})");
}

}  // namespace
