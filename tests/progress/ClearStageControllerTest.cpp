/*
 * Tests the saved record of cleared stages and star counts, from its JSON text up to the searches,
 * sums and saves of the controller on top of it. The fixture tests run with four stage records, so
 * a new star array has five slots: slot n belongs to stage n and slot 0 to none. Text goes into
 * Preferences through Store and comes back through Stored, which lets a test compare what was
 * really persisted. A controller reads that text when it is constructed, so a test stores its text
 * before it builds the controller whose reads it checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Preferences.h"
#include "progress/ClearStage.h"
#include "progress/ClearStageController.h"
#include "progress/ProgressTestSupport.h"
#include "progress/UnlockStarNum.h"

namespace {

using engine::Preferences;
using inkfuse::ClearStage;
using inkfuse::ClearStageController;

class ClearStageControllerTest : public progress_test::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        UseStages(4);
    }
};

TEST_F(ClearStageControllerTest, StoredTextIsTheCompactRecordByteForByte) {
    EXPECT_EQ(ClearStage({1, 2, 4}, {0, 3, 2, 0, 1}).ToJson(), R"({"clearStageNos":[1,2,4],"stars":[0,3,2,0,1]})");
    EXPECT_EQ(ClearStage({}, {0}).ToJson(), R"({"clearStageNos":[],"stars":[0]})");
    const auto back = ClearStage::FromJson(R"({"clearStageNos":[5,2],"stars":[0,1,2]})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->clearStageNos, (std::vector<int32_t>{5, 2}));
    EXPECT_EQ(back->stars, (std::vector<int32_t>{0, 1, 2}));
    // In order: empty text, a cut-off object, the wrong top-level type, a missing key, a string
    // among the numbers, a fraction, and 4294967296, which is 2 to the power 32 and does not fit
    // an int32_t.
    for (const char* bad : {"", "{", "[]", R"({"stars":[0]})", R"({"clearStageNos":[1],"stars":[0,"3"]})",
                            R"({"clearStageNos":[1.5],"stars":[0]})", R"({"clearStageNos":[],"stars":[4294967296]})"})
        EXPECT_FALSE(ClearStage::FromJson(bad)) << bad;
}

TEST_F(ClearStageControllerTest, NothingStoredReadsAsANewRecordAndWritesNothing) {
    ClearStageController cs;
    EXPECT_TRUE(cs.clearStages.clearStageNos.empty());
    EXPECT_EQ(cs.clearStages.stars, (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(cs.GetStarNum(), 0);
    // Slot 0 holds 0 stars as well, yet both searches answer 1: they look at stages from 1 up, and
    // 0 is kept for "none found".
    EXPECT_EQ(cs.SerchNotClearStage(), 1);
    EXPECT_EQ(cs.SerchNotAllStarStage(), 1);
    EXPECT_FALSE(Preferences::HasKey("ClearStage"));
}

TEST_F(ClearStageControllerTest, ClearsKeepTheOrderOfFirstClearsAndARepeatWritesNothing) {
    ClearStageController cs;
    cs.SaveClearStage(4);
    cs.SaveClearStage(2);
    EXPECT_EQ(Stored(), R"({"clearStageNos":[4,2],"stars":[0,0,0,0,0]})");
    // A repeat clear leaves even a hand-changed text as it is: nothing is written.
    Store(R"({"clearStageNos":[4,2],"stars":[0,0,0,0,1]})");
    cs.SaveClearStage(4);
    EXPECT_EQ(Stored(), R"({"clearStageNos":[4,2],"stars":[0,0,0,0,1]})");
}

TEST_F(ClearStageControllerTest, StarSavesKeepTheBestAndAlwaysRewrite) {
    ClearStageController cs;
    cs.SaveStarNum(3, 0);  // creates the key, zero and all
    EXPECT_EQ(Stored(), R"({"clearStageNos":[],"stars":[0,0,0,0,0]})");
    cs.SaveStarNum(3, 2);
    cs.SaveStarNum(3, 1);
    cs.SaveStarNum(3, 0);  // a skip after 2 stars keeps 2
    EXPECT_EQ(Stored(), R"({"clearStageNos":[],"stars":[0,0,0,2,0]})");
    // This replaces the store behind the back of a live controller. Slot 4 keeps its 2 after the
    // next save, so a save works on the text stored now and not on the snapshot the controller
    // took earlier.
    Store(R"({"clearStageNos": [], "stars": [0, 0, 0, 3, 2]})");
    cs.SaveStarNum(3, 1);  // lower: the value stays, but the text is written anew (compact)
    EXPECT_EQ(Stored(), R"({"clearStageNos":[],"stars":[0,0,0,3,2]})");
    cs.SaveStarNum(-1, 3);
    EXPECT_EQ(Stored(), R"({"clearStageNos":[],"stars":[0,0,0,3,2]})") << "no stage below 0";
    cs.SaveStarNum(4, 7);
    EXPECT_EQ(Stored(), R"({"clearStageNos":[],"stars":[0,0,0,3,3]})") << "a count above 3 is stored as 3";
}

// Stars are 0 to 3: a stored count outside that (or a text too big or deep) is not a record.
// It reads as no progress and is kept aside at the next save, as any unreadable text is.
TEST_F(ClearStageControllerTest, StarCountsOutsideZeroToThreeAreNotARecord) {
    // Two counts above 3, one below 0, an array nested where a number belongs, and one "number" of
    // 300000 zeros that makes the text very long.
    const std::string cases[] = {
        R"({"clearStageNos":[1],"stars":[0,1000]})", R"({"clearStageNos":[1],"stars":[0,2147483647]})",
        R"({"clearStageNos":[1],"stars":[0,-1]})", R"({"clearStageNos":[[[1]]],"stars":[0]})",
        "{\"clearStageNos\":[],\"stars\":[" + std::string(300000, '0') + "]}"};
    for (const std::string& text : cases) {
        // The trace is cut to 60 characters because the last case would flood the failure output.
        SCOPED_TRACE(text.substr(0, 60));
        Store(text);
        ClearStageController cs;
        EXPECT_EQ(cs.GetStarNum(), 0);
        EXPECT_EQ(cs.SerchNotClearStage(), 1);
        // The save makes the backup. Every case finds its own text there, so a newer unreadable
        // text replaces the backup left by the case before it.
        cs.SaveClearStage(1);
        EXPECT_EQ(engine::Preferences::GetString(ClearStageController::prefUnreadableBackup), text);
    }
    // A record made in code may hold anything; the sum does not overflow.
    ClearStageController cs;
    // The true sum is 4294967294, which an int32_t cannot hold; the result stops at the largest
    // value instead of wrapping to a negative one.
    cs.clearStages.stars = {0, 2147483647, 2147483647};
    EXPECT_EQ(cs.GetStarNum(), 2147483647);
}

TEST_F(ClearStageControllerTest, SnapshotIsTakenAtConstruction) {
    // Built while nothing is stored, this one keeps answering from that moment even after another
    // controller has saved.
    ClearStageController before;
    ClearStageController writer;
    writer.SaveClearStage(1);
    writer.SaveStarNum(1, 3);
    EXPECT_EQ(before.GetStarNum(), 0);
    EXPECT_EQ(before.SerchNotClearStage(), 1);
    ClearStageController after;
    EXPECT_EQ(after.GetStarNum(), 3);
    EXPECT_EQ(after.SerchNotClearStage(), 2);
    EXPECT_EQ(after.SerchNotAllStarStage(), 2);
}

TEST_F(ClearStageControllerTest, EverythingClearedWithThreeStarsEndsBothSearches) {
    // The clears are listed backwards, so a search that relied on ascending order would fail here.
    // Four stages at 3 stars give the 12.
    Store(R"({"clearStageNos":[4,3,2,1],"stars":[0,3,3,3,3]})");
    ClearStageController cs;
    EXPECT_EQ(cs.SerchNotClearStage(), 0);
    EXPECT_EQ(cs.SerchNotAllStarStage(), 0);
    EXPECT_EQ(cs.GetStarNum(), 12);
}

TEST_F(ClearStageControllerTest, SearchesRunOverTheStoredLengthAndShortArraysGrow) {
    // Records removed since: the stored array is longer and is kept, searches included.
    Store(R"({"clearStageNos":[1,2,3,4],"stars":[0,3,3,3,3,3,0]})");
    // Seven slots cover stages 1 to 6. Stage 5 is the first one not in the cleared list, but it
    // has 3 stars, so the star search passes it and stops at 6.
    ClearStageController longer;
    EXPECT_EQ(longer.clearStages.stars.size(), 7u);
    EXPECT_EQ(longer.SerchNotClearStage(), 5);
    EXPECT_EQ(longer.SerchNotAllStarStage(), 6);

    // Records added since: the array grows with zeros when read, and the next save keeps it.
    Store(R"({"clearStageNos":[1],"stars":[0,2]})");
    ClearStageController shorter;
    EXPECT_EQ(shorter.clearStages.stars, (std::vector<int32_t>{0, 2, 0, 0, 0}));
    EXPECT_EQ(shorter.SerchNotAllStarStage(), 1);
    shorter.SaveStarNum(4, 1);
    EXPECT_EQ(Stored(), R"({"clearStageNos":[1],"stars":[0,2,0,0,1]})");
}

TEST_F(ClearStageControllerTest, UnreadableTextIsKeptAsABackupBeforeTheFirstSave) {
    const std::string broken = R"({"clearStageNos":[1,2],"stars":[0,3,)";
    Store(broken);
    ClearStageController cs;
    EXPECT_EQ(cs.GetStarNum(), 0) << "reads use a new record";
    EXPECT_EQ(Stored(), broken) << "reading never writes";
    EXPECT_FALSE(Preferences::HasKey(ClearStageController::prefUnreadableBackup));
    // The save starts from a new record: the clears of stages 1 and 2 do not reach the stored text
    // and live on in the backup alone.
    cs.SaveClearStage(3);
    EXPECT_EQ(Stored(), R"({"clearStageNos":[3],"stars":[0,0,0,0,0]})");
    EXPECT_EQ(Preferences::GetString(ClearStageController::prefUnreadableBackup), broken);
    // The stored text is readable by now, so this second save must leave the backup as it is.
    cs.SaveStarNum(3, 2);
    EXPECT_EQ(Preferences::GetString(ClearStageController::prefUnreadableBackup), broken);
}

TEST(UnlockStarNumTest, TableAndLevelsPastIt) {
    const inkfuse::UnlockStarNum u;
    EXPECT_EQ(u.unlockStarNum, (std::array<int32_t, 7>{0, 0, 20, 45, 70, 95, 130}));
    EXPECT_EQ(inkfuse::UnlockStarNum::ForLevel(u.unlockStarNum, 2), 20);
    EXPECT_EQ(inkfuse::UnlockStarNum::ForLevel(u.unlockStarNum, 6), 130);
    // The table has seven entries, so index 7 lies past its end; the last threshold, 130, holds
    // from there on.
    EXPECT_EQ(inkfuse::UnlockStarNum::ForLevel(u.unlockStarNum, 7), 130);
}

}  // namespace
