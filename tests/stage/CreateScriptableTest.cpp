/*
 * Tests the authoring scene "makeStage", where a stage built from a record is read back out of the
 * scene's objects, written to a file and played again. Open starts a new engine over a chosen
 * folder of records, and Bind then points tool and gm at the current scene. Create returns the
 * captured stage in memory, while Capture also writes it under data/captures. Edits arrive as
 * simulated mouse input, so they take the same way through the editor as an author's. Every test
 * works in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bombs/StartPipeController.h"
#include "content/Content.h"
#include "content/Templates.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "gimmicks/SwingController.h"
#include "lines/InkController.h"
#include "lines/RopeController.h"
#include "progress/ClearStageController.h"
#include "progress/HomeMaster.h"
#include "progress/StageSelector.h"
#include "stage/CreateScriptable.h"
#include "stage/ShareCode.h"
#include "stage/GameMaster.h"
#include "stage/Stage.h"
#include "stage/StageEditor.h"
#include "lines/FreeDrawController.h"

namespace {

using inkfuse::CreateScriptable;
using inkfuse::GameMaster;
using inkfuse::GimmickInfo;
using inkfuse::Stage;
using inkfuse::StageFromJson;
using inkfuse::StageToJson;
using Kind = GimmickInfo::GIMMICK_TYPE;
using Mode = inkfuse::StartPipeTypes::MODE;
namespace fs = std::filesystem;

// One of each kind the capture treats apart, turned and scaled so that a dropped or swapped
// field shows.
constexpr const char* kRecord = R"({
  "limitLength": 120, "evaluLength": [30, 60, 90],
  "goal": {"pos": {"x": 1, "y": -6.8}, "scale": {"x": 1.2, "y": 1, "z": 1}, "rotateZ": 30,
           "isMove": false, "limitLeftX": -2, "limitRightX": 3, "frequency": 4},
  "floors": [
    {"type": 0, "pos": {"x": -3, "y": 1}, "rotateZ": 10, "moveSpeedX": 0.5, "moveSpeedY": 0.25,
     "moveX": 1, "moveY": 0, "size": {"x": 1.5, "y": 1, "z": 1}},
    {"type": 3, "pos": {"x": 3, "y": 2}, "rotateZ": 45, "moveSpeedX": 0, "moveSpeedY": 0.3,
     "moveX": 0, "moveY": 0, "size": {"x": 1, "y": 1, "z": 1}, "objParams": [2, 1]},
    {"type": 5, "pos": {"x": 0, "y": 3}, "rotateZ": 20, "moveSpeedX": 1, "moveSpeedY": 1,
     "moveX": 0, "moveY": 0, "size": {"x": 1, "y": 1, "z": 1}, "objParams": [30, 1.5, 1]},
    {"type": 8, "pos": {"x": 3, "y": -1}, "rotateZ": 45, "moveSpeedX": 0, "moveSpeedY": 0,
     "moveX": 0, "moveY": 0, "size": {"x": 1, "y": 1, "z": 1}, "objParams": [30, 1]},
    {"type": 9, "pos": {"x": 0, "y": -2}, "rotateZ": 15, "moveSpeedX": 0, "moveSpeedY": 0,
     "moveX": 1, "moveY": 0, "size": {"x": 1, "y": 1, "z": 1}, "objParams": [2, 0.5]}
  ],
  "ropes": [{"pos": {"x": -1, "y": 1}, "isStart": true}, {"pos": {"x": 1, "y": 1}, "isStart": false}],
  "windows": [
    {"mode": 1, "pos": {"x": -3, "y": 4.5}, "scale": {"x": 1, "y": 1, "z": 1}, "initVelo": {"x": 1, "y": 2},
     "initAngVelo": 3, "bombs": [
       {"time": 1, "obj": 0, "initVelocity": {"x": 1.5, "y": 2}, "initAngVelo": 0, "limitForTimeBomb": 0},
       {"time": 4, "obj": 2, "initVelocity": {"x": 1, "y": 1}, "initAngVelo": 2, "limitForTimeBomb": 5}]},
    {"mode": 0, "pos": {"x": 2.5, "y": 5}, "scale": {"x": -1, "y": 1, "z": 1}, "delay": 2, "frequency": 3,
     "bomNum": 2, "initVelo": {"x": -1, "y": 0.5}, "initAngVelo": 1, "villanItem": 2, "limitForTimeBomb": 4}
  ],
  "citizens": [{"pos": {"x": -2, "y": -6.5}, "scale": {"x": -1, "y": 1, "z": 1}}]
})";

// The authoring scene "makeStage" built from a record in a folder of this test's own.
class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("inkfuse-capture-" + std::string(info->name()) + "-" +
                                             std::to_string(::getpid()));
        fs::create_directories(root_ / "stages");
        // The temporary stream closes at the end of this statement, so the record is completely on
        // disk before Open reads it.
        std::ofstream(root_ / "stages" / "stage001.json") << kRecord;
    }
    void TearDown() override {
        // The engine goes first, then the folder overrides, which are static and would reach into
        // the next test, and last the files themselves.
        engine_.reset();
        engine::Resources::ClearFolderOverrides();
        fs::remove_all(root_);
    }

    void Open(const fs::path& stagesDir, int stageNo = 1) { Open(stagesDir, "makeStage", stageNo); }
    void Open(const fs::path& stagesDir, const std::string& sceneName, std::optional<int> stageNo) {
        // The old engine is destroyed before its successor is made, so two never exist side by
        // side. From here until Bind, tool and gm must not be used.
        engine_.reset();
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dev = true;
        cfg.dataDir = (root_ / "data").string();
        engine_ = std::make_unique<engine::Engine>(cfg);
        // The override comes before PrepareLaunch, so the launch already sees this test's records.
        engine::Resources::SetFolderOverride("Stage", stagesDir.string());
        content::RegisterScenes(*engine_);
        std::string error;
        const std::string start = content::PrepareLaunch(*engine_, {sceneName, stageNo, true, {}}, error);
        // A failed ASSERT in a helper leaves the helper and not the test, so the test body would
        // still run on after it.
        ASSERT_EQ(error, "");
        engine_->LoadSceneNow(start);
        engine_->Frame(1.0 / 60.0);  // the build runs in the first frame
        Bind();
        if (sceneName == "makeStage") {
            ASSERT_NE(tool, nullptr);
        }
    }
    // Both are plain pointers into the current scene. Call this again after a scene change, as the
    // home screen test does.
    void Bind() {
        tool = engine_->scene().FindFirst<CreateScriptable>();
        gm = engine_->scene().FindFirst<GameMaster>();
    }
    engine::Scene& scene() { return engine_->scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(1.0 / 60.0);
    }
    // Tests think in world units, but input takes screen points; the main camera converts, so this
    // needs a loaded scene with a camera.
    engine::Vec2 Screen(engine::Vec2 world) {
        const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(engine::Vec3(world, 0));
        return {p.x, p.y};
    }
    // A right-button drag from one world point to another over a few frames.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        engine::InputState& in = engine_->input();
        // A frame runs after the press, after each move and after the release, so the editor sees
        // them as separate events.
        in.EditDown(Screen(from));
        Frames(1);
        // Four equal steps; the last one, at 4 / 4, lands exactly on the target before the button
        // is let go.
        for (int i = 1; i <= 4; ++i) {
            in.PointerMove(Screen(from + (to - from) * (static_cast<float>(i) / 4)));
            Frames(1);
        }
        in.EditUp(Screen(to));
        Frames(1);
    }

    fs::path root_;
    std::unique_ptr<engine::Engine> engine_;
    CreateScriptable* tool = nullptr;
    GameMaster* gm = nullptr;
};

// Values that went through a transform come back with float rounding, hence a tolerance in place
// of equality.
void ExpectVec(engine::Vec2 a, engine::Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}
void ExpectVec(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
// The two ASSERTs guard the loop: without them an empty optional would be dereferenced, or a short
// list read past its end.
void ExpectParams(const std::optional<std::vector<float>>& got, std::vector<float> want) {
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR((*got)[i], want[i], 1e-4f) << "param " << i;
}

TEST_F(CaptureTest, ABuiltStageIsCapturedBackWithTheKnownDifferences) {
    Open(root_ / "stages");
    const std::optional<Stage> in = StageFromJson(kRecord);
    ASSERT_TRUE(in);
    const std::shared_ptr<Stage> out = tool->Create();

    EXPECT_EQ(out->limitLength, in->limitLength);
    EXPECT_EQ(out->evaluLength, in->evaluLength);
    EXPECT_FALSE(out->ball);

    ASSERT_TRUE(out->goal);
    ExpectVec(out->goal->pos, in->goal->pos);
    ExpectVec(out->goal->scale, in->goal->scale);
    EXPECT_NEAR(out->goal->rotateZ, 30, 1e-3f);
    EXPECT_EQ(out->goal->isMove, false);
    EXPECT_EQ(out->goal->limitLeftX, -2);
    EXPECT_EQ(out->goal->limitRightX, 3);
    EXPECT_EQ(out->goal->frequency, 4);

    ASSERT_EQ(out->floors.size(), in->floors.size());
    for (size_t i = 0; i < in->floors.size(); ++i) {
        SCOPED_TRACE("floor " + std::to_string(i));
        const GimmickInfo& a = in->floors[i];
        const GimmickInfo& b = out->floors[i];
        EXPECT_EQ(b.type, a.type);
        ExpectVec(b.pos, a.pos);
        ExpectVec(b.size, a.size);
        // The fixed block is recorded with moveX 1 and must come back with 0; the plain bar keeps
        // its 1.
        EXPECT_EQ(b.moveX, a.moveX * (a.type == Kind::DONT_MOVE ? 0 : 1));
        EXPECT_EQ(b.moveY, a.moveY);
    }
    // Plain bar: everything as recorded.
    EXPECT_NEAR(out->floors[0].rotateZ, 10, 1e-3f);
    EXPECT_EQ(out->floors[0].moveSpeedX, 0.5f);
    EXPECT_EQ(out->floors[0].moveSpeedY, 0.25f);
    EXPECT_FALSE(out->floors[0].objParams);
    // Windmill: its placement angle is dropped, its speeds kept.
    EXPECT_EQ(out->floors[1].rotateZ, 0);
    EXPECT_EQ(out->floors[1].moveSpeedY, 0.3f);
    ExpectParams(out->floors[1].objParams, {2, 1});
    // Swing: angle kept, speeds and swing speed zeroed, RIGHT as 1.
    EXPECT_NEAR(out->floors[2].rotateZ, 20, 1e-3f);
    EXPECT_EQ(out->floors[2].moveSpeedX, 0);
    EXPECT_EQ(out->floors[2].moveSpeedY, 0);
    ExpectParams(out->floors[2].objParams, {30, 0, 1});
    // Cannon: angle kept.
    EXPECT_NEAR(out->floors[3].rotateZ, 45, 1e-3f);
    ExpectParams(out->floors[3].objParams, {30, 1});
    // Fixed block: no motion, and the drawn size of its sprite.
    EXPECT_NEAR(out->floors[4].rotateZ, 15, 1e-3f);
    EXPECT_EQ(out->floors[4].moveX, 0);
    ExpectParams(out->floors[4].objParams, {2, 0.5f});

    // The play controller removed the built anchors, and the scene draws freely.
    EXPECT_TRUE(out->ropes.empty());

    ASSERT_EQ(out->windows.size(), 2u);
    const auto& list = out->windows[0];
    EXPECT_EQ(list.mode, Mode::LIST);
    ExpectVec(list.pos, in->windows[0].pos);
    // The record gives this window a velocity of (1, 2) and a spin of 3, but a LIST window comes
    // back with zeros there. The velocities of its single bombs are kept, as the checks below
    // show.
    EXPECT_EQ(list.initVelo, engine::Vec2(0, 0));
    EXPECT_EQ(list.initAngVelo, 0);
    ASSERT_TRUE(list.bombs);
    ASSERT_EQ(list.bombs->size(), 2u);
    EXPECT_NE(list.bombs, in->windows[0].bombs);
    EXPECT_EQ((*list.bombs)[1].time, 4);
    // The record writes this as 2, and so it does for the other window's villanItem.
    EXPECT_EQ((*list.bombs)[1].obj, inkfuse::StartPipeTypes::FALL_OBJECT::BOMB_TIME);
    EXPECT_EQ((*list.bombs)[1].initVelocity, engine::Vec2(1, 1));
    EXPECT_EQ((*list.bombs)[1].initAngVelo, 2);
    EXPECT_EQ((*list.bombs)[1].limitForTimeBomb, 5);
    const auto& period = out->windows[1];
    EXPECT_EQ(period.mode, Mode::PERIOD);
    // A PERIOD window is described by delay, frequency and number, so it carries no list.
    EXPECT_FALSE(period.bombs);
    ExpectVec(period.pos, in->windows[1].pos);
    // The record mirrors this window with an x scale of -1; a capture that lost the sign would
    // fail here.
    ExpectVec(period.scale, in->windows[1].scale);
    EXPECT_EQ(period.delay, 2);
    EXPECT_EQ(period.frequency, 3);
    EXPECT_EQ(period.bomNum, 2);
    EXPECT_EQ(period.initVelo, engine::Vec2(-1, 0.5f));
    EXPECT_EQ(period.initAngVelo, 1);
    EXPECT_EQ(period.villanItem, inkfuse::StartPipeTypes::FALL_OBJECT::BOMB_TIME);
    EXPECT_EQ(period.limitForTimeBomb, 4);

    ASSERT_EQ(out->citizens.size(), 1u);
    ExpectVec(out->citizens[0].pos, in->citizens[0].pos);
    ExpectVec(out->citizens[0].scale, in->citizens[0].scale);
}

TEST_F(CaptureTest, AnchorsAreCapturedInTheSnapModesOnly) {
    Open(root_ / "stages");
    for (bool start : {true, false}) {
        // The play controller has removed the record's own anchors, so the test adds a start
        // anchor at (-1.5, 0.5) and an end anchor at (2, 0.5).
        engine::GameObject* a = scene().Instantiate(inkfuse::templates::RopePoint(start));
        a->transform().SetPosition(engine::Vec2(start ? -1.5f : 2.0f, 0.5f));
    }
    // The two anchors are in the scene during this call too. The mode alone keeps them out of the
    // capture.
    gm->mode = GameMaster::MODE::FREE_DRAW;
    EXPECT_TRUE(tool->Create()->ropes.empty());

    for (GameMaster::MODE mode : {GameMaster::MODE::SNAP_DRAW, GameMaster::MODE::SNAP_DRAW_NOTDESTROYED,
                                  GameMaster::MODE::SNAP_DRAW_ALWAYSCOLLISION}) {
        // Nothing but the mode changes between rounds, so Create has to look at it anew on each
        // call.
        gm->mode = mode;
        const auto ropes = tool->Create()->ropes;
        ASSERT_EQ(ropes.size(), 2u);
        ExpectVec(ropes[0].pos, {-1.5f, 0.5f});
        EXPECT_TRUE(ropes[0].isStart);
        ExpectVec(ropes[1].pos, {2.0f, 0.5f});
        EXPECT_FALSE(ropes[1].isStart);
    }
}

TEST_F(CaptureTest, TheWrittenCaptureBuildsTheSameStageAgain) {
    Open(root_ / "stages");
    // The number names the file and nothing else: the open stage is 1, and the capture still goes
    // to stage007.json.
    const std::optional<std::string> path = tool->Capture(7);
    ASSERT_TRUE(path);
    EXPECT_EQ(fs::path(*path), root_ / "data" / "captures" / "stage007.json");
    std::stringstream written;
    written << std::ifstream(*path).rdbuf();
    const std::string first = written.str();
    ASSERT_TRUE(StageFromJson(first));
    // Create runs a second time here, so the line also shows that capturing leaves the scene as it
    // was.
    EXPECT_EQ(first, StageToJson(*tool->Create()));
    EXPECT_FALSE(fs::exists(*path + ".tmp"));

    // Beside it, the share code of the same record.
    std::stringstream code;
    code << std::ifstream(root_ / "data" / "captures" / "stage007.code.txt").rdbuf();
    // The file holds the code and a line end. Decoding the file's full text below shows that the
    // line end does no harm.
    EXPECT_EQ(code.str(), tool->lastCode() + "\n");
    const inkfuse::ShareCode::StageDecode shared = inkfuse::ShareCode::DecodeStage(code.str());
    ASSERT_TRUE(shared.stage) << shared.error;
    EXPECT_EQ(StageToJson(*shared.stage), first);

    // Played back from the captures folder, it captures to the very same text.
    Open(root_ / "data" / "captures", 7);
    // The first capture already dropped what it does not keep, such as the windmill's angle. A
    // second pass finds nothing more to drop, so the texts must be equal and not just close.
    EXPECT_EQ(StageToJson(*tool->Create()), first);
}

TEST_F(CaptureTest, AnEditedStageIsCapturedAsEditedAndPlaysBackSo) {
    Open(root_ / "stages");
    auto* editor = scene().FindFirst<inkfuse::StageEditor>();
    ASSERT_NE(editor, nullptr);

    // The cannon's root from (3, -1) to (2, -3), turned three steps back; the citizen along.
    Drag({3.1f, -0.9f}, {2.1f, -2.9f});
    // The wheel turns what lies under the pointer, so the pointer is first put on the cannon's new
    // root.
    engine_->input().PointerMove(Screen({2, -3}));
    // Three steps back take the angle from 45 to 30, which is five degrees a step.
    engine_->input().Wheel(-3);
    Frames(1);
    Drag({-2, -6.5f}, {-1, -6.5f});
    // Empty space: nothing is picked and nothing moves.
    Drag({-4.4f, -1.0f}, {0, 0});

    // Snap drawing with two fresh anchors, one of them dragged.
    editor->SetMode(GameMaster::MODE::SNAP_DRAW);
    EXPECT_FALSE(scene().FindFirst<inkfuse::FreeDrawController>(true)->enabled());
    editor->AddAnchor(true);
    // A new anchor appears at the origin. The second is moved far away, so the drag from (0, 0)
    // can pick up the first one only.
    editor->AddAnchor(false)->transform().SetPosition(engine::Vec2(-4, 6));
    Drag({0, 0}, {1.5f, 0.5f});

    const std::shared_ptr<Stage> out = tool->Create();
    // The cannon was grabbed 0.1 off its root on both axes and let go 0.1 off (2, -3). The root
    // lands on (2, -3) itself, so a drag keeps the distance between pointer and root.
    ExpectVec(out->floors[3].pos, {2, -3});
    EXPECT_NEAR(out->floors[3].rotateZ, 30, 1e-3f);
    ExpectVec(out->citizens[0].pos, {-1, -6.5f});
    // This bar was never touched; it shows that the drags moved nothing but their targets.
    ExpectVec(out->floors[0].pos, {-3, 1});
    ASSERT_EQ(out->ropes.size(), 2u);
    ExpectVec(out->ropes[0].pos, {1.5f, 0.5f});
    EXPECT_TRUE(out->ropes[0].isStart);

    ASSERT_TRUE(tool->Capture(2));
    // Playing the written file back proves that the edits are in the record and not just in the
    // scene that was edited.
    Open(root_ / "data" / "captures", 2);
    const std::shared_ptr<Stage> again = tool->Create();
    ExpectVec(again->floors[3].pos, {2, -3});
    EXPECT_NEAR(again->floors[3].rotateZ, 30, 1e-3f);
    ExpectVec(again->citizens[0].pos, {-1, -6.5f});
}

TEST_F(CaptureTest, TheCaptureButtonWritesTheOpenStageAndShowsWhere) {
    Open(root_ / "stages");
    engine::GameObject* button = scene().Find("CaptureButton");
    ASSERT_NE(button, nullptr);
    // The handler is called directly, so neither the button's place on screen nor the pointer
    // plays a part.
    button->GetComponent<engine::Button>()->onClick();
    const fs::path want = root_ / "data" / "captures" / "stage001.json";
    EXPECT_TRUE(fs::exists(want));
    EXPECT_EQ(scene().Find("CapturePath")->GetComponent<engine::Text>()->text, "Saved " + want.string());
    // The shipped record is left as it was.
    std::stringstream shipped;
    shipped << std::ifstream(root_ / "stages" / "stage001.json").rdbuf();
    EXPECT_EQ(shipped.str(), kRecord);
}

TEST_F(CaptureTest, TheForcedClearButtonClearsEveryStageUpToTheOpenOne) {
    // Together with SetUp's file this leaves a gap: stage 2 has no record, yet it is expected
    // among the cleared ones.
    std::ofstream(root_ / "stages" / "stage003.json") << kRecord;
    Open(root_ / "stages", 3);
    engine::GameObject* button = scene().Find("ForcedClearButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->onClick();
    // Made after the click, since a controller does not see saves that come after its
    // construction. Three stages at 3 stars give 9.
    const inkfuse::ClearStageController cs;
    EXPECT_EQ(cs.clearStages.clearStageNos, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(cs.GetStarNum(), 9);
}

// Opened without a record, the scene has a typical stage's ink, shows it, and a capture keeps it.
TEST_F(CaptureTest, WithoutARecordTheSceneStartsFromATypicalStagesInk) {
    GameMaster::createStage = false;  // as a run that opens the scene directly finds it
    GameMaster::stageNo = 0;
    Open(root_ / "stages", "makeStage", std::nullopt);
    ASSERT_NE(gm, nullptr);
    // Opening without a stage number must leave the flag off, or the scene would not be in the
    // state this test is about.
    ASSERT_FALSE(GameMaster::createStage);
    auto* ink = scene().FindFirst<inkfuse::InkController>(true);
    ASSERT_NE(ink, nullptr);
    EXPECT_EQ(ink->inkLimit, 100);
    // No ink is used yet, so the count stands at its full 3.
    EXPECT_EQ(ink->GetStarCount(), 3);
    EXPECT_EQ(scene().Find("InkSettings")->GetComponent<engine::Text>()->text, "Ink 100   stars at 30 / 45 / 60");
    const std::optional<std::string> path = tool->Capture(5);
    ASSERT_TRUE(path);
    std::ifstream in(*path);
    // The file is parsed as plain JSON, so the check is on the keys and numbers as written and
    // does not lean on the stage reader.
    const auto record = nlohmann::json::parse(in);
    EXPECT_EQ(record["limitLength"], 100);
    EXPECT_EQ(record["evaluLength"], nlohmann::json::parse("[30, 45, 60]"));
}

TEST_F(CaptureTest, ADevRunOpensAStageFromTheHomeScreenForAuthoring) {
    Open(root_ / "stages", "home", std::nullopt);
    ASSERT_TRUE(scene().FindFirst<inkfuse::HomeMaster>()->makeStage);
    // The selectors sit on this panel; it is opened and given two frames before they are searched
    // by number.
    scene().FindFirst<inkfuse::HomeMaster>()->levelSelectPanel->SetActive(true);
    Frames(2);
    inkfuse::StageSelector* first = nullptr;
    for (inkfuse::StageSelector* s : scene().FindAll<inkfuse::StageSelector>(true))
        if (s->stageNoForView() == 1) first = s;
    ASSERT_NE(first, nullptr);
    first->Select();
    // One frame for the change of scene and one for the build, which runs in the new scene's first
    // frame.
    Frames(2);
    EXPECT_EQ(scene().name(), "makeStage");
    // Open bound these pointers to the home scene, so they must be looked up again here.
    Bind();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(gm->makeStage);
    // Five floors are what the test record holds, so the stage chosen on the home screen is the
    // one that was built.
    EXPECT_EQ(tool->Create()->floors.size(), 5u);
}

TEST_F(CaptureTest, ACaptureThatCannotBeWrittenReportsNothing) {
    Open(root_ / "stages");
    // A file where the captures folder should be.
    fs::create_directories(root_ / "data");
    // A folder cannot be created where a regular file of that name stands, so the write must fail,
    // and Capture answers with an empty result in place of a path.
    std::ofstream(root_ / "data" / "captures") << "x";
    EXPECT_FALSE(tool->Capture(1));
}

}  // namespace
