#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "audio/SeManager.h"
#include "content/Content.h"
#include "content/Templates.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Report.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "lines/InkController.h"
#include "lines/RopeBehavior.h"
#include "lines/RopeController.h"
#include "platform/Device.h"
#include "stage/GameMaster.h"
#include "support/GameFixture.h"

namespace lines_test {

using engine::Vec2;
using inkfuse::GameMaster;
using inkfuse::RopeBehavior;
using inkfuse::RopeController;

// The real play scene, headless, on the line test record (one late bomb from a window at the
// left, the bin at the right), driven by a scripted pointer in world units.
class LineFixture : public testing_support::GameFixture {
protected:
    // Where the window's bomb falls.
    static constexpr float kDropX = -1.05f;

    // Opens the stage; `mode` is set before anything starts.
    void Open(GameMaster::MODE mode = GameMaster::MODE::FREE_DRAW) {
        OpenStage(1, "main", "tests/data/lines/Stage");
        gm = scene().FindFirst<GameMaster>(true);
        ASSERT_NE(gm, nullptr);
        gm->mode = mode;
        ink = scene().FindFirst<inkfuse::InkController>(true);
        inkfuse::SeManager::ClearCueLog();
        inkfuse::Device::ClearVibrationLog();
    }
    void OpenPlaying(GameMaster::MODE mode = GameMaster::MODE::FREE_DRAW) {
        Open(mode);
        RunUntil(1.25);
        ASSERT_EQ(gm->status, GameMaster::STATUS::START);
    }

    Vec2 Screen(Vec2 world) {
        const engine::Vec3 s = engine::Camera::MainIn(scene())->WorldToScreenPoint(engine::Vec3(world, 0));
        return {s.x, s.y};
    }
    void Down(Vec2 w) { engine().input().PointerDown(Screen(w)); }
    void Move(Vec2 w) { engine().input().PointerMove(Screen(w)); }
    void Up(Vec2 w) { engine().input().PointerUp(Screen(w)); }
    engine::InputState& input() { return engine().input(); }
    // Press, a few frames of dragging to `to`, release: the line's first frames see it held.
    void Draw(Vec2 from, Vec2 to, int steps = 6) {
        Down(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Up(to);
        Frames(1);
    }

    // An anchor placed by hand, as an authoring scene keeps them (after the stage's start-up).
    RopeController* PlaceAnchor(Vec2 at, bool isStart) {
        engine::GameObject* go = scene().Instantiate(inkfuse::templates::RopePoint(isStart), engine::Vec3(at, 0));
        return go->GetComponent<RopeController>();
    }

    std::vector<RopeBehavior*> Lines() { return scene().FindAll<RopeBehavior>(true); }
    std::vector<RopeController*> Anchors() { return scene().FindAll<RopeController>(true); }
    RopeBehavior* OnlyLine() {
        auto l = Lines();
        return l.size() == 1 ? l[0] : nullptr;
    }
    static bool Shown(const engine::GameObject* go, int child) {
        return child < go->childCount() && go->GetChild(child)->activeSelf();
    }

    GameMaster* gm = nullptr;
    inkfuse::InkController* ink = nullptr;
};

}  // namespace lines_test
