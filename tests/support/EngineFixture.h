#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace testing_support {

// A headless engine with one empty scene "test" (camera-less unless the build adds one), run in
// fixed 1/60 s frames.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { Boot(); }
    void TearDown() override { engine_.reset(); std::filesystem::remove_all(dataDir_); }

    // Starts the engine with the scene "test" built by `build` (may be empty).
    void Boot(std::function<void(engine::Scene&)> build = {}, uint32_t seed = 1) {
        engine_.reset();
        if (dataDir_.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            dataDir_ = (std::filesystem::temp_directory_path() /
                        ("inkfuse-test-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                         std::to_string(::getpid())))
                           .string();
        }
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dataDir_;
        cfg.seed = seed;
        engine_ = std::make_unique<engine::Engine>(cfg);
        // The components under test rely on the game's layers.
        content::ConfigureLayers(engine_->layers());
        engine_->RegisterScene("test", 0, [build](engine::Scene& s) {
            if (build) build(s);
        });
        engine_->LoadSceneNow("test");
    }

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene() { return engine_->scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
    }
    const std::string& dataDir() const { return dataDir_; }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::string dataDir_;
};

}  // namespace testing_support
