#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace inkfuse {

// One thing wrong with a stage record: where (the file, the field path such as
// "windows[0].bombs[2].obj"), what was found there (JSON text, "(missing)" when absent) and the
// rule it breaks.
struct StageProblem {
    std::string file;
    std::string field;
    std::string value;
    std::string rule;

    // "Stage/stage002.json: windows[0].mode = 7: must be 0 (PERIOD) or 1 (LIST)"
    std::string Line() const;
};

// What a record may hold. The bounds keep every value the builder hands to the physics far from
// what Box2D asserts on (huge or vanishing shapes, non-finite poses), and every list small enough
// that a stage builds in one frame.
struct StageLimits {
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;
    static constexpr int kMaxDepth = 16;
    static constexpr size_t kMaxFloors = 64;
    static constexpr size_t kMaxRopes = 64;
    static constexpr size_t kMaxWindows = 16;
    static constexpr size_t kMaxPeriodicWindows = 8;
    static constexpr size_t kMaxBombsPerWindow = 64;
    static constexpr size_t kMaxCitizens = 32;
    static constexpr size_t kMaxObjParams = 16;
    static constexpr float kMaxCoordinate = 50;     // world units; the street is 9 x 16
    static constexpr float kMinScale = 0.05f;       // per axis, x and y, by magnitude
    static constexpr float kMaxScale = 20;
    static constexpr float kMaxBudget = 10000;      // ink units
    static constexpr float kMaxSeconds = 600;       // schedule times, delays, periods
    static constexpr float kMinPeriod = 0.1f;       // a periodic window's seconds between throws
    static constexpr float kMaxBomNum = 100;
    static constexpr float kMaxSpeed = 100;         // units per second
    static constexpr float kMaxAngle = 3600;        // degrees, and degrees per second
    static constexpr float kMaxParam = 10000;
    static constexpr int kMaxTimeBombSeconds = 999;
};

// Every problem of a record text, in field order, at most `maxProblems` of them. An empty list
// means the record is playable: it reads, and everything the game builds from it is in range.
std::vector<StageProblem> CheckStageRecord(std::string_view text, std::string_view file, size_t maxProblems = 64);

// The first problem, for load time; none when the record is good.
bool FirstStageProblem(std::string_view text, std::string_view file, StageProblem& out);

}  // namespace inkfuse
