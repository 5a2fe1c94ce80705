#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "lines/InkController.h"
#include "stage/Stage.h"
#include "support/EngineFixture.h"

namespace stage_test {

// A headless engine whose "Stage" records come from a folder of the test's own.
class StageFixture : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        if (!stageDir_.empty()) std::filesystem::remove_all(stageDir_);
    }

    // Writes stage n's record and points the resources at it (again after every Boot).
    void WriteStage(int n, const inkfuse::Stage& s) {
        if (stageDir_.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            stageDir_ = std::filesystem::temp_directory_path() /
                        ("inkfuse-stagedir-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                         std::to_string(::getpid()));
            std::filesystem::create_directories(stageDir_);
        }
        const std::string path = inkfuse::StageRepository::PathOf(n);
        std::ofstream(stageDir_ / (path.substr(path.find('/') + 1) + ".json"), std::ios::binary)
            << inkfuse::StageToJson(s);
        UseStageDir();
    }
    void UseStageDir() {
        if (!stageDir_.empty()) engine::Resources::SetFolderOverride("Stage", stageDir_.string());
    }

    std::filesystem::path stageDir_;
};

// An ink gauge: the controller with its preview bar (400 wide) and star markers with the children
// "Star" (lit) and "Star_shadow" (lost).
inline inkfuse::InkController* BuildInkGauge(engine::Scene& s) {
    engine::GameObject* panel = s.CreateObject("InkPanel");
    engine::GameObject* gauge = s.CreateObject("InkGauge", panel);
    auto* ic = gauge->AddComponent<inkfuse::InkController>();
    engine::GameObject* bar = s.CreateObject("Preview", gauge);
    bar->AddComponent<engine::RectTransform>()->sizeDelta = {400, 40};
    ic->slider = bar->AddComponent<engine::Slider>();
    engine::GameObject* vision = s.CreateObject("Vision", gauge);
    vision->AddComponent<engine::RectTransform>();
    ic->sliderVision = vision->AddComponent<engine::Slider>();
    ic->starObj = engine::Prefab("StarMarker", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.scene().CreateObject("Star", &root);
        root.scene().CreateObject("Star_shadow", &root)->SetActive(false);
    });
    return ic;
}

}  // namespace stage_test
