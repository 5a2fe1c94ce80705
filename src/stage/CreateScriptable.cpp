/*
 * Captures the running scene as a stage record and saves it as JSON with a share code beside it.
 * Create finds the goal, floors, ropes, windows and citizens and turns each into its record entry,
 * reading current positions, so objects that have moved are recorded where they are now. Capture
 * then writes the record, encodes the same stage and writes the code. Both files go through
 * WriteWhole, which replaces a file only once the new text is complete.
 */
#include "stage/CreateScriptable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "bombs/StartPipeController.h"
#include "citizens/CitizenController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "gimmicks/CannonController.h"
#include "gimmicks/DontMoveController.h"
#include "gimmicks/GoalController.h"
#include "stage/ShareCode.h"
#include "gimmicks/MoveObjectController.h"
#include "gimmicks/SwingController.h"
#include "gimmicks/WindmillController.h"
#include "lines/RopeController.h"
#include "stage/GameMaster.h"
#include "stage/Stage.h"

namespace inkfuse {

namespace {

engine::Vec2 PositionOf(const engine::GameObject& go) {
    const engine::Vec3 p = go.transform().position();
    return {p.x, p.y};
}

float ZAngleOf(const engine::GameObject& go) { return go.transform().localEulerAngles().z; }

// The object directly above the component's own; the object itself when it has no parent.
engine::GameObject& RootOf(const engine::Component& c) {
    engine::GameObject* parent = c.gameObject()->parent();
    return parent ? *parent : *c.gameObject();
}

// A block's sprite as drawn: the renderer's size, or the sprite's own where that is zero.
std::vector<float> DrawnSize(const engine::GameObject& go) {
    // Each axis falls back on its own: a renderer size of (0, 2) with a sprite of (3, 4) gives (3,
    // 2). Without a renderer the result is (0, 0).
    engine::Vec2 size{0, 0};
    if (const auto* sr = go.GetComponent<engine::SpriteRenderer>()) {
        size = sr->size;
        const engine::Vec2 own = sr->sprite ? sr->sprite->size() : engine::Vec2(0, 0);
        if (size.x == 0) size.x = own.x;
        if (size.y == 0) size.y = own.y;
    }
    return {size.x, size.y};
}

GimmickInfo FloorOf(const MoveObjectController& m) {
    // Placement is read from the parent object, while the motion values come from the component
    // itself.
    const engine::GameObject& root = RootOf(m);
    GimmickInfo g;
    g.type = m.type;
    g.pos = PositionOf(root);
    g.size = root.transform().localScale();
    g.rotateZ = ZAngleOf(root);
    g.moveSpeedX = m.speedX;
    g.moveSpeedY = m.speedY;
    g.moveX = m.moveX;
    g.moveY = m.moveY;
    // The specific kinds are told apart by their class, and each packs objParams in its own
    // layout, so the order of the values matters. A floor of none of these kinds leaves objParams
    // as it was constructed.
    if (const auto* w = dynamic_cast<const WindmillController*>(&m)) {
        // The windmill's turn is its own motion, not its placement.
        g.rotateZ = 0;
        g.objParams = std::vector<float>{w->rotateSpeed, static_cast<float>(w->rotateDirect)};
    } else if (const auto* s = dynamic_cast<const SwingController*>(&m)) {
        // A swing is described by its tilt and direction, so the travel speeds are cleared; moveX
        // and moveY stay as read above.
        g.moveSpeedX = g.moveSpeedY = 0;
        g.objParams = std::vector<float>{s->tilt, 0, static_cast<float>(s->rotateDirect)};
    } else if (const auto* c = dynamic_cast<const CannonController*>(&m)) {
        g.objParams = std::vector<float>{c->tilt, static_cast<float>(c->rotateDirect)};
    } else if (dynamic_cast<const DontMoveController*>(&m)) {
        g.moveSpeedX = g.moveSpeedY = g.moveX = g.moveY = 0;
        // Measured on the component's own object, not the parent, whose scale is already in
        // g.size.
        g.objParams = DrawnSize(*m.gameObject());
    }
    return g;
}

WindowInfo WindowOf(const StartPipeController& w) {
    const engine::Vec2 pos = PositionOf(*w.gameObject());
    const engine::Vec3 scale = w.transform().localScale();
    // A PERIOD window is recorded by its timing and launch values. The other mode Create lets
    // through is LIST, which is recorded by its bomb schedule.
    if (w.mode == StartPipeController::MODE::PERIOD)
        return WindowInfo(pos, scale, w.delay, w.frequency, w.bomNum, w.initVelo, w.initAngVelo, w.villanItem,
                          w.limitForTimeBomb);
    // A copy of the schedule: the record must not share the playing window's entries.
    auto bombs = std::make_shared<BombArray>(w.bombs ? *w.bombs : BombArray{});
    // Bombs already thrown at the time of capture are marked unthrown again, so the record holds
    // the full schedule from its start.
    for (BombData& b : *bombs) b.isThrew = false;
    return WindowInfo(pos, scale, std::move(bombs));
}

}  // namespace

void CreateScriptable::Awake() { gm = scene().FindFirst<GameMaster>(); }

std::shared_ptr<Stage> CreateScriptable::Create() {
    // Looked up again in case Awake has not run or found none. Without a game master the record
    // keeps its default length limits.
    if (!gm) gm = scene().FindFirst<GameMaster>();
    engine::Scene& s = scene();
    GoalController* goal = s.FindFirst<GoalController>();
    const std::vector<MoveObjectController*> floors = s.FindAll<MoveObjectController>();
    const std::vector<RopeController*> ropes = s.FindAll<RopeController>();
    const std::vector<StartPipeController*> windows = s.FindAll<StartPipeController>();
    const std::vector<CitizenController*> citizens = s.FindAll<CitizenController>();

    auto stage = std::make_shared<Stage>();
    if (gm) {
        stage->limitLength = gm->limitLength;
        stage->evaluLength = gm->evaluLegths;
    }

    // A scene without a goal is still captured, with the record's goal left at its default.
    if (goal) {
        const engine::GameObject& root = RootOf(*goal);
        stage->goal = GoalInfo(PositionOf(root), root.transform().localScale(), ZAngleOf(root), goal->isMove,
                               goal->limitLeftX, goal->limitRightX, goal->frequency);
    }

    for (const MoveObjectController* m : floors) stage->floors.push_back(FloorOf(*m));

    // Ropes are left out in FREE_DRAW mode; without a game master they are recorded.
    if (!gm || gm->mode != GameMaster::MODE::FREE_DRAW)
        for (const RopeController* a : ropes) stage->ropes.emplace_back(PositionOf(*a->gameObject()), a->isStartPoint);

    // Windows in a mode other than PERIOD or LIST get no entry.
    for (const StartPipeController* w : windows)
        if (w->mode == StartPipeController::MODE::PERIOD || w->mode == StartPipeController::MODE::LIST)
            stage->windows.push_back(WindowOf(*w));

    for (const CitizenController* c : citizens)
        stage->citizens.emplace_back(PositionOf(*c->gameObject()), c->transform().localScale());
    return stage;
}

std::string CreateScriptable::CapturePath(const std::string& dataDir, int stageNo) {
    char name[32];
    // Three digits is a minimum width: 7 gives stage007.json and 1234 gives stage1234.json. The
    // buffer has room for any int.
    std::snprintf(name, sizeof name, "stage%03d.json", stageNo);
    return (std::filesystem::path(dataDir) / "captures" / name).string();
}

namespace {

bool WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Tests the error code, not the return value, because create_directories also returns false
    // when the folder already exists.
    if (ec) return false;
    // Written beside and renamed over, so an earlier capture is never left half written.
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

std::string CreateScriptable::CodePath(const std::string& capturePath) {
    std::filesystem::path p(capturePath);
    // Swaps the last extension only: stage007.json becomes stage007.code.txt in the same folder.
    p.replace_extension(".code.txt");
    return p.string();
}

std::optional<std::string> CreateScriptable::Capture(int stageNo) {
    const std::shared_ptr<Stage> stage = Create();
    const std::string path = CapturePath(engine::Engine::Current().config().dataDir, stageNo);
    // If the record cannot be written, the capture ends here and lastCode_ keeps its earlier
    // value.
    if (!WriteWhole(path, StageToJson(*stage))) return std::nullopt;
    // The code travels with the record, so the stage can be passed on as text straight away.
    lastCode_ = ShareCode::EncodeStage(*stage);
    // A code file that cannot be written does not fail the capture: the path is still returned,
    // and an empty lastCode_ shows that there is no code.
    if (!WriteWhole(CodePath(path), lastCode_ + "\n")) lastCode_.clear();
    return path;
}

}  // namespace inkfuse
