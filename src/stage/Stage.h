#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace inkfuse {

// The thrower window's enumerations. They live beside the records that store them so that this
// header needs no component; StartPipeController derives from this holder, which makes them its
// own nested names (StartPipeController::MODE, StartPipeController::FALL_OBJECT).
struct StartPipeTypes {
    enum class MODE : int32_t { PERIOD = 0, LIST = 1 };
    // Also the index into the window's list of throwable templates.
    enum class FALL_OBJECT : int32_t { BOMB_NORMAL = 0, BOMB_HEAVY = 1, BOMB_TIME = 2, SCISSORS = 3 };
};

struct BallInfo {
    engine::Vec2 pos{0, 0};

    BallInfo() = default;
    explicit BallInfo(engine::Vec2 pos_) : pos(pos_) {}
};

struct GoalInfo {
    engine::Vec2 pos{0, 0};
    engine::Vec3 scale{1, 1, 1};
    float rotateZ = 0;
    bool isMove = false;
    float limitLeftX = 0;
    float limitRightX = 0;
    float frequency = 0;

    GoalInfo() = default;
    GoalInfo(engine::Vec2 pos_, engine::Vec3 scale_, float rotateZ_, bool isMove_, float limitLeftX_,
             float limitRightX_, float frequency_)
        : pos(pos_), scale(scale_), rotateZ(rotateZ_), isMove(isMove_), limitLeftX(limitLeftX_),
          limitRightX(limitRightX_), frequency(frequency_) {}
};

struct GimmickInfo {
    enum class GIMMICK_TYPE : int32_t {
        BOUNCE_HALF = 0,
        BOUNCE_ONE = 1,
        NO_BOUNCE = 2,
        WINDMILL = 3,
        SPRING = 4,
        SWING_BOUNCE_HALF = 5,
        SWING_BOUNCE_ONE = 6,
        SWING_NO_BOUNCE = 7,
        CANNON = 8,
        DONT_MOVE = 9,
        FIRE = 10,
        TUTORIAL = 11,
    };

    GIMMICK_TYPE type = GIMMICK_TYPE::BOUNCE_HALF;
    engine::Vec2 pos{0, 0};
    float rotateZ = 0;
    float moveSpeedX = 0;
    float moveSpeedY = 0;
    float moveX = 0;
    float moveY = 0;
    engine::Vec3 size{1, 1, 1};
    std::optional<std::vector<float>> objParams;

    GimmickInfo() = default;
    GimmickInfo(GIMMICK_TYPE type_, engine::Vec2 pos_, float rotateZ_, float moveSpeedX_, float moveSpeedY_,
                float moveX_, float moveY_, engine::Vec3 size_, std::optional<std::vector<float>> param)
        : type(type_), pos(pos_), rotateZ(rotateZ_), moveSpeedX(moveSpeedX_), moveSpeedY(moveSpeedY_),
          moveX(moveX_), moveY(moveY_), size(size_), objParams(std::move(param)) {}
};

struct RopeInfo {
    engine::Vec2 pos{0, 0};
    bool isStart = false;

    RopeInfo() = default;
    RopeInfo(engine::Vec2 pos_, bool isStart_) : pos(pos_), isStart(isStart_) {}
};

// One scheduled throw of a LIST window. Its identity matters: the window, the timeline, the bomb
// body and the tally all refer to the record's own item.
struct BombData {
    float time = 0;
    StartPipeTypes::FALL_OBJECT obj = StartPipeTypes::FALL_OBJECT::BOMB_NORMAL;
    engine::Vec2 initVelocity{0, 0};
    float initAngVelo = 0;
    int32_t limitForTimeBomb = 0;
    // Run time only: the timeline has started this throw. Never stored.
    bool isThrew = false;
};

// A window's schedule. Shared, so the window keeps the record's very items alive and visible to
// everyone for as long as it needs them.
using BombArray = std::vector<BombData>;
using BombArrayPtr = std::shared_ptr<BombArray>;

struct WindowInfo {
    StartPipeTypes::MODE mode = StartPipeTypes::MODE::PERIOD;
    engine::Vec2 pos{0, 0};
    engine::Vec3 scale{1, 1, 1};
    float delay = 0;
    float frequency = 0;
    float bomNum = 3;
    engine::Vec2 initVelo{0, 0};
    float initAngVelo = 0;
    StartPipeTypes::FALL_OBJECT villanItem = StartPipeTypes::FALL_OBJECT::BOMB_NORMAL;
    int32_t limitForTimeBomb = 0;
    BombArrayPtr bombs;  // null when absent (periodic windows)

    WindowInfo() = default;
    // Periodic window.
    WindowInfo(engine::Vec2 pos_, engine::Vec3 scale_, float delay_, float frequency_, float bomNum_,
               engine::Vec2 initVelo_, float initAngVelo_, StartPipeTypes::FALL_OBJECT villanItem_, int32_t limit)
        : mode(StartPipeTypes::MODE::PERIOD), pos(pos_), scale(scale_), delay(delay_), frequency(frequency_),
          bomNum(bomNum_), initVelo(initVelo_), initAngVelo(initAngVelo_), villanItem(villanItem_),
          limitForTimeBomb(limit) {}
    // Scheduled window.
    WindowInfo(engine::Vec2 pos_, engine::Vec3 scale_, BombArrayPtr bombs_)
        : mode(StartPipeTypes::MODE::LIST), pos(pos_), scale(scale_), bombs(std::move(bombs_)) {}
};

struct CitizenInfo {
    engine::Vec2 pos{0, 0};
    engine::Vec3 scale{1, 1, 1};

    CitizenInfo() = default;
    CitizenInfo(engine::Vec2 pos_, engine::Vec3 scale_) : pos(pos_), scale(scale_) {}
};

struct Stage {
    float limitLength = 0;
    std::optional<std::array<float, 3>> evaluLength;
    std::optional<BallInfo> ball;
    std::optional<GoalInfo> goal;
    std::vector<GimmickInfo> floors;
    std::vector<RopeInfo> ropes;
    std::vector<WindowInfo> windows;
    std::vector<CitizenInfo> citizens;
};

// Record text: JSON with the fields in record order, 2D vectors as {"x","y"}, 3D as {"x","y","z"}.
// Absent parts are left out; unknown fields are ignored. A text that is not a well-formed record
// reads as nothing, and `error` says why: "field: reason" for the first bad field, the field named
// by its path in the record ("windows[1].bombs[0].obj: not a throwable kind (0-3)").
struct StageParse {
    std::optional<Stage> stage;
    std::string error;  // empty when `stage` is set
};
StageParse ParseStage(std::string_view text);
std::optional<Stage> StageFromJson(std::string_view text);  // ParseStage(text).stage
std::string StageToJson(const Stage& stage, int indent = 2);

// The stage records among the resources: stage n is "Stage/stage" + n in the format "000".
class StageRepository {
public:
    static constexpr std::string_view kFolder = "Stage";

    // A record, or why there is none: "Stage/stage007: field: reason".
    struct Loaded {
        std::shared_ptr<Stage> stage;
        std::string error;  // empty when `stage` is set
    };

    static std::string PathOf(int stageNo);
    // The record of stage n, or null when there is none (or it cannot be read). Each call reads a
    // fresh record: the caller that plays it owns that copy for the whole stage.
    static Loaded Read(int stageNo);
    static std::shared_ptr<Stage> Load(int stageNo) { return Read(stageNo).stage; }
    static bool Exists(int stageNo) { return Load(stageNo) != nullptr; }
    // The number of readable records in the folder "Stage".
    static int Count();
};

}  // namespace inkfuse
