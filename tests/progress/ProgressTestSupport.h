/*
 * Gives progress tests a temporary "Stage" folder with a chosen number of records, and direct
 * access to the stored progress text. UseStages may be called again within a test to change the
 * number; a test that never calls it gets no folder.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "support/EngineFixture.h"

namespace progress_test {

// A headless engine whose "Stage" folder holds `count` copies of a test record.
class ProgressFixture : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // The engine goes down before the folder it was pointed at is deleted.
        EngineFixture::TearDown();
        if (!stageDir_.empty()) std::filesystem::remove_all(stageDir_);
    }

    void UseStages(int count) {
        namespace fs = std::filesystem;
        // Starting from an empty folder matters when the number shrinks: going from 12 to 9 would
        // otherwise leave three old records.
        if (!stageDir_.empty()) fs::remove_all(stageDir_);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite name, test name and process id keep tests that run in parallel out of each other's
        // folders.
        stageDir_ = fs::temp_directory_path() / ("inkfuse-progress-" + std::string(info->test_suite_name()) + "-" +
                                                 info->name() + "-" + std::to_string(::getpid()));
        fs::create_directories(stageDir_);
        const fs::path source = fs::path(INKFUSE_SOURCE_DIR) / "tests/data/Stage/stage001.json";
        for (int n = 1; n <= count; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "stage%03d.json", n);
            fs::copy_file(source, stageDir_ / name);
        }
        engine::Resources::SetFolderOverride("Stage", stageDir_.string());
    }

    static void Store(const std::string& text) { engine::Preferences::SetString("ClearStage", text); }
    // The default text tells a missing key from one that holds an empty string.
    static std::string Stored() { return engine::Preferences::GetString("ClearStage", "<absent>"); }

    std::filesystem::path stageDir_;
};

}  // namespace progress_test
