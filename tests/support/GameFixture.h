/*
 * Runs the game's own scenes headless for tests that play a stage. A test calls OpenStage first,
 * after UseScreen if it needs a certain screen size, then steps time with Frames or RunUntil and
 * reads results from the scene or from Stage. Engine and data folder last until the next OpenStage
 * or TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Report.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "stage/GameMaster.h"

namespace testing_support {

// The real game, headless, with the stage records of tests/data/Stage.
class GameFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Opens stage n of `stagesDir` (relative to the source tree) as the home screen would.
    void OpenStage(int n, const std::string& scene = "main", const std::string& stagesDir = "tests/data/Stage") {
        // The old engine goes before its data folder is deleted and before a new engine is built,
        // so two never exist at once.
        engine_.reset();
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = (std::filesystem::temp_directory_path() /
                    ("inkfuse-game-" + std::string(info->name()) + "-" + std::to_string(::getpid())))
                       .string();
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dataDir_;
        cfg.seed = 7;
        if (screenWidth_ > 0) {
            cfg.screenWidth = screenWidth_;
            cfg.screenHeight = screenHeight_;
        }
        engine_ = std::make_unique<engine::Engine>(cfg);
        // Has to come before PrepareLaunch and the scene load, so that they find the test's stage
        // records.
        engine::Resources::SetFolderOverride("Stage", std::string(INKFUSE_SOURCE_DIR) + "/" + stagesDir);
        content::RegisterScenes(*engine_);
        std::string error;
        const std::string start = content::PrepareLaunch(*engine_, {scene, n, false, {}}, error);
        // A failure here leaves only OpenStage, with no scene loaded; the calling test goes on.
        ASSERT_EQ(error, "");
        engine_->LoadSceneNow(start);
    }

    // The screen of the next OpenStage (the engine's own default until set).
    void UseScreen(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return engine_->scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
    }
    // Runs until game time reaches t (real frames at 1/60 s).
    void RunUntil(double t, int maxFrames = 100000) {
        // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost an extra
        // frame. maxFrames ends the loop when game time stands still.
        for (int i = 0; i < maxFrames && engine::Time::timeAsDouble() + 1e-9 < t; ++i) engine_->Frame(kFrame);
    }
    nlohmann::json Stage() {
        nlohmann::json r = nlohmann::json::object();
        engine::Report::Build(r);
        return r["stage"];
    }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::string dataDir_;
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace testing_support
