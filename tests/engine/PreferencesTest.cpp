/*
 * Checks a static key-value store that keeps typed preferences in one JSON file: values must
 * survive closing and reopening, a damaged file must read as empty, and a killed writer must leave
 * a whole file. The store is process-wide state, so the fixture gives each test its own folder and
 * closes the store before deleting that folder. The tests go through the store's API and then read
 * the file itself, comparing what was asked for with what reached the disk.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Preferences.h"

using engine::Preferences;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole content. The folder must already exist, since ofstream does not create one;
// the stream flushes and closes on return.
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name plus process id keeps parallel runs apart. The extra "data" level lets a test
        // start with neither folder present, and removing the parent clears both.
        dir_ = fs::temp_directory_path() /
               ("inkfuse-prefs-" + std::string(info->name()) + "-" + std::to_string(::getpid())) / "data";
        fs::remove_all(dir_.parent_path());
    }
    void TearDown() override {
        // Closing comes first so that the store is no longer open on a folder that is being
        // deleted.
        Preferences::Close();
        fs::remove_all(dir_.parent_path());
    }
    fs::path file() const { return dir_ / "prefs.json"; }
    // Closing before opening makes the values checked afterwards come from the file instead of
    // from memory.
    void Reopen() {
        Preferences::Close();
        Preferences::Open(dir_.string());
    }

    fs::path dir_;
};

TEST_F(PreferencesTest, TypedValuesSurviveReopening) {
    Preferences::Open(dir_.string());  // the folder does not exist yet
    Preferences::SetInt("BgmVolume", 1);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    Preferences::SetInt("Big", -2147483647 - 1);
    Preferences::SetFloat("Rate", 0.1f);
    Preferences::SetString("ClearStage", "{\"clearStageNos\":[1,2],\"stars\":[3,1]}");
    Preferences::SetString("Empty", "");
    // Setting and then deleting a key checks that the removal reaches the file as well, not just
    // the value in memory.
    Preferences::SetInt("Gone", 5);
    Preferences::DeleteKey("Gone");
    ASSERT_TRUE(fs::exists(file())) << "written through without an explicit Save";

    Reopen();
    EXPECT_EQ(Preferences::GetInt("BgmVolume", 9), 1);
    EXPECT_EQ(Preferences::GetInt("Big"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetFloat("Rate"), 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(Preferences::GetString("ClearStage"), "{\"clearStageNos\":[1,2],\"stars\":[3,1]}");
    EXPECT_TRUE(Preferences::HasKey("Empty"));
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    EXPECT_EQ(Preferences::GetInt("Gone", 7), 7);
    // A value read as another type, or a missing one, reads as the default.
    EXPECT_EQ(Preferences::GetFloat("BgmVolume", -1.0f), -1.0f);
    // Rate was stored as a float, so asking for a string must give the caller's default and not a
    // converted "0.1".
    EXPECT_EQ(Preferences::GetString("Rate", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("ClearStage", 3), 3);

    // The file keeps the type beside each value.
    const auto j = nlohmann::json::parse(ReadAll(file()));
    EXPECT_EQ(j["BgmVolume"], nlohmann::json({{"i", 1}}));
    EXPECT_TRUE(j["Rate"].contains("f"));
    EXPECT_TRUE(j["ClearStage"]["s"].is_string());

    // Reopening after DeleteAll shows that the emptied state was written too; otherwise the old
    // BgmVolume would load again.
    Preferences::DeleteAll();
    Reopen();
    EXPECT_FALSE(Preferences::HasKey("BgmVolume"));
    EXPECT_TRUE(Preferences::Save());
}

TEST_F(PreferencesTest, ACorruptFileReadsAsEmptyAndIsKeptUntilTheFirstWrite) {
    // In order: an empty file, an object cut off before its last brace, two valid JSON texts whose
    // top level is not an object, and bytes that are not JSON at all.
    const char* bad[] = {"", "{\"BgmVolume\":{\"i\":1}", "[1,2,3]", "null", "\x01\xff garbage"};
    for (const char* text : bad) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        // The store may still be open from the previous round. Removing the folder also removes
        // the earlier ".corrupt" copy, so each round checks its own.
        Preferences::Close();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteAll(file(), text);

        Preferences::Open(dir_.string());
        EXPECT_TRUE(Preferences::loadedCorrupt());
        EXPECT_FALSE(Preferences::HasKey("BgmVolume"));
        EXPECT_EQ(Preferences::GetInt("BgmVolume", 4), 4);
        // A second close and open, with no setter called between, must leave the damaged bytes
        // exactly as they were.
        Preferences::Close();
        Preferences::Open(dir_.string());
        EXPECT_EQ(ReadAll(file()), text) << "reading or closing must not replace the file";

        // The first write puts a valid file in place and moves the unreadable bytes to a
        // ".corrupt" neighbour, so nothing the user had is lost.
        Preferences::SetInt("BgmVolume", 0);
        EXPECT_EQ(nlohmann::json::parse(ReadAll(file()))["BgmVolume"]["i"], 0);
        EXPECT_EQ(ReadAll(file().string() + ".corrupt"), text);
    }
}

// A child rewrites one large preference as fast as it can and is killed at random moments; the
// file must always be whole and hold one of the values written.
TEST_F(PreferencesTest, KillingAWriterNeverLeavesATornFile) {
    // The three values differ in both letter and length, so a mixture or a shortened copy equals
    // none of them. The large ones make each write long enough to be hit by a kill.
    const std::string before(1000, 'o');
    const std::string a(400000, 'a');
    const std::string b(300000, 'b');
    Preferences::Open(dir_.string());
    Preferences::SetString("Stage", before);
    Preferences::SetInt("Other", 7);

    // The fixed seed repeats the same sequence of sleeps on each run; where in a write the kill
    // lands still depends on the machine.
    std::mt19937 rng(12345);
    // A durable write takes from well under a millisecond (tmpfs) to tens of them (a synced disk).
    std::uniform_int_distribution<int> sleepUs(0, 60000);
    int sawWrite = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never leaves this block: it loops until SIGKILL, so it cannot run the parent's
        // assertions or TearDown.
        if (pid == 0) {
            close(ready[0]);
            Preferences::SetString("Stage", a);
            // On a loaded machine (or under the sanitizers) one write can outlast every sleep
            // below: the kills start only once a write has landed.
            const char done = 1;
            (void)!write(ready[1], &done, 1);
            for (;;) {
                Preferences::SetString("Stage", b);
                Preferences::SetString("Stage", a);
            }
        }
        // With the parent's copy of the write end closed, read returns 0 if the child dies early;
        // otherwise it would block for good.
        close(ready[1]);
        char done = 0;
        ASSERT_EQ(read(ready[0], &done, 1), 1) << "the writer died before its first write";
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(sleepUs(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        // Reaping the child first guarantees that it has stopped writing before the file is
        // examined.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The false argument turns exceptions off, so bad JSON comes back as a discarded value
        // that the assertion can report.
        const auto parsed = nlohmann::json::parse(ReadAll(file()), nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "torn file after the kill";
        // The parent's copy of the store dates from before the fork; only a reopen shows what the
        // child wrote.
        Reopen();
        ASSERT_FALSE(Preferences::loadedCorrupt());
        const std::string v = Preferences::GetString("Stage");
        EXPECT_TRUE(v == before || v == a || v == b) << "unexpected value of length " << v.size();
        // Other was never touched by the child, so it shows that rewriting Stage carries the
        // remaining keys along.
        EXPECT_EQ(Preferences::GetInt("Other"), 7);
        if (v != before) ++sawWrite;
    }
    EXPECT_GT(sawWrite, 0) << "the child never finished a write: the test proved nothing";
}

}  // namespace
