/*
 * Checks the validation of stage records, first by calling the checker on JSON text and then by
 * running the whole game on a folder with a bad record in it. One good base record is the source
 * of nearly all the bad ones: a helper changes or removes a single value and the case names the
 * field that must be blamed. The same table of cases feeds both the checker test and the game run.
 * A last fixture test counts how often the catalog lists the folder and reads a record.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "stage/Stage.h"
#include "stage/StageCatalog.h"
#include "stage/StageCheck.h"
#include "support/GameFixture.h"
#include "support/RunProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using inkfuse::CheckStageRecord;

// A good record that uses every part of the layout: a periodic and a scheduled window, the
// kinds that read parameters, a sliding goal.
json Base() {
    // Parsed anew on each call, so a test can change its copy without touching the record another
    // case starts from.
    return json::parse(R"({
      "limitLength": 100, "evaluLength": [30, 60, 90],
      "ball": {"pos": {"x": 0, "y": 0}},
      "goal": {"pos": {"x": 1, "y": -6.8}, "scale": {"x": 1, "y": 1, "z": 1}, "rotateZ": 0,
               "isMove": true, "limitLeftX": -2, "limitRightX": 2, "frequency": 3},
      "floors": [
        {"type": 9, "pos": {"x": 0, "y": 0}, "rotateZ": 0, "moveSpeedX": 0, "moveSpeedY": 0, "moveX": 0,
         "moveY": 0, "size": {"x": 1, "y": 1, "z": 1}, "objParams": [2, 0.5]},
        {"type": 3, "pos": {"x": 1, "y": 1}, "rotateZ": 0, "moveSpeedX": 0, "moveSpeedY": 0, "moveX": 0,
         "moveY": 0, "size": {"x": 1, "y": 1, "z": 1}, "objParams": [30, 1]}],
      "ropes": [{"pos": {"x": 0, "y": 1}, "isStart": true}],
      "windows": [
        {"mode": 1, "pos": {"x": -2, "y": 3}, "scale": {"x": 1, "y": 1, "z": 1}, "delay": 0, "frequency": 0,
         "bomNum": 3, "initVelo": {"x": 0, "y": 0}, "initAngVelo": 0, "villanItem": 0, "limitForTimeBomb": 0,
         "bombs": [{"time": 1.5, "obj": 0, "initVelocity": {"x": 1, "y": 0}, "initAngVelo": 0, "limitForTimeBomb": 0},
                   {"time": 3, "obj": 2, "initVelocity": {"x": 0, "y": 0}, "initAngVelo": 0, "limitForTimeBomb": 5}]},
        {"mode": 0, "pos": {"x": 2, "y": 3}, "scale": {"x": -1, "y": 1, "z": 1}, "delay": 2, "frequency": 3,
         "bomNum": 2, "initVelo": {"x": -1, "y": 0}, "initAngVelo": 0, "villanItem": 3, "limitForTimeBomb": 0}],
      "citizens": [{"pos": {"x": -3, "y": -6.8}, "scale": {"x": 1, "y": 1, "z": 1}}]
    })");
}

json Periodic() { return Base()["windows"][1]; }
// Makes a floor of the given type without objParams, so it suits only the types that need no
// parameters.
json Floor(int type) {
    json f = Base()["floors"][0];
    f["type"] = type;
    f.erase("objParams");
    return f;
}

// An empty field stands for a problem of the record as a whole, such as text that is no JSON
// object or is too large.
struct Case {
    const char* name;
    std::string text;   // the record
    const char* field;  // the first field named
};

std::string With(const char* pointer, json value) {
    json j = Base();
    // Assigning through a pointer also creates a missing member, which is how "/ball/pad" gets
    // into the record. A braced value turns into JSON by its shape: {30, 60} becomes a list and
    // {{"x", 1}} an object.
    j[json::json_pointer(pointer)] = std::move(value);
    return j.dump();
}
std::string Without(const char* pointer) {
    json j = Base();
    const json::json_pointer p(pointer);
    // Splits the path into owner and key: "/windows/0/mode" erases "mode" from "/windows/0". The
    // last part must be an object key, since erasing by name from a list throws.
    j[p.parent_pointer()].erase(p.back());
    return j.dump();
}

std::vector<Case> BadRecords() {
    // Each case names only the first problem expected, though a record may have more: a bad mode
    // in window 0 also leaves no scheduled bomb, but windows[0].mode is reported before windows.
    // The position in the table counts too, because the game run takes every fifth case, starting
    // with the empty object, the negative budget and the zero threshold. A case inserted in the
    // middle therefore changes which ones go through the game.
    std::vector<Case> c = {
        {"empty object", "{}", "limitLength"},
        {"not JSON", "{\"limitLength\": ", ""},
        {"a list", "[1, 2]", ""},
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'), ""},
        {"no goal", Without("/goal"), "goal"},
        {"negative budget", With("/limitLength", -100), "limitLength"},
        {"budget as text", With("/limitLength", "100"), "limitLength"},
        {"two thresholds", With("/evaluLength", {30, 60}), "evaluLength"},
        {"duplicate thresholds", With("/evaluLength", {40, 40, 70}), "evaluLength[1]"},
        {"falling thresholds", With("/evaluLength", {60, 30, 90}), "evaluLength[1]"},
        {"zero threshold", With("/evaluLength", {0, 30, 90}), "evaluLength[0]"},
        {"threshold at the budget", With("/evaluLength", {30, 60, 100}), "evaluLength[2]"},
        {"goal scale 1e12", With("/goal/scale/x", 1e12), "goal.scale.x"},
        {"goal scale 0", With("/goal/scale/y", 0), "goal.scale.y"},
        {"goal far away", With("/goal/pos/x", 1e30), "goal.pos.x"},
        {"goal pos not an object", With("/goal/pos", 3), "goal.pos"},
        {"goal isMove as text", With("/goal/isMove", "yes"), "goal.isMove"},
        {"sliding goal without a period", With("/goal/frequency", 0), "goal.frequency"},
        {"window scale 3e38", With("/windows/0/scale/x", 3e38), "windows[0].scale.x"},
        {"window mode 7", With("/windows/0/mode", 7), "windows[0].mode"},
        {"window mode 1.5", With("/windows/0/mode", 1.5), "windows[0].mode"},
        {"window without a mode", Without("/windows/0/mode"), "windows[0].mode"},
        {"negative bomNum", With("/windows/1/bomNum", -3), "windows[1].bomNum"},
        {"periodic window every frame", With("/windows/1/frequency", 0), "windows[1].frequency"},
        {"villanItem 9", With("/windows/1/villanItem", 9), "windows[1].villanItem"},
        {"time-bomb limit 2147483647", With("/windows/0/bombs/1/limitForTimeBomb", 2147483647),
         "windows[0].bombs[1].limitForTimeBomb"},
        {"time-bomb limit 2.5", With("/windows/0/bombs/1/limitForTimeBomb", 2.5), "windows[0].bombs[1].limitForTimeBomb"},
        {"fall object 4", With("/windows/0/bombs/0/obj", 4), "windows[0].bombs[0].obj"},
        {"negative throw time", With("/windows/0/bombs/0/time", -1), "windows[0].bombs[0].time"},
        {"scheduled window without bombs", Without("/windows/0/bombs"), "windows[0].bombs"},
        {"bombs not a list", With("/windows/0/bombs", 7), "windows[0].bombs"},
        {"only scissors scheduled", With("/windows/0/bombs", json::array({{{"time", 1}, {"obj", 3}}})), "windows"},
        {"only periodic windows", With("/windows", json::array({Periodic()})), "windows"},
        {"no windows", With("/windows", json::array()), "windows"},
        {"gimmick type 42", With("/floors/0/type", 42), "floors[0].type"},
        {"gimmick type -1", With("/floors/0/type", -1), "floors[0].type"},
        {"gimmick size 2e38", With("/floors/0/size/x", 2e38), "floors[0].size.x"},
        {"block size 0", With("/floors/0/objParams/1", 0), "floors[0].objParams[1]"},
        {"windmill without parameters", Without("/floors/1/objParams"), "floors[1].objParams"},
        {"windmill direction 5", With("/floors/1/objParams/1", 5), "floors[1].objParams[1]"},
        {"parameter as text", With("/floors/1/objParams/0", "fast"), "floors[1].objParams[0]"},
        {"floors not a list", With("/floors", 7), "floors"},
        {"a floor that is a number", With("/floors/0", 7), "floors[0]"},
        {"anchor isStart as number", With("/ropes/0/isStart", 1), "ropes[0].isStart"},
        {"citizen scale 0", With("/citizens/0/scale/x", 0), "citizens[0].scale.x"},
        {"vector without y", With("/citizens/0/pos", {{"x", 1}}), "citizens[0].pos.y"},
        {"1000 floors", With("/floors", json(std::vector<json>(1000, Floor(0)))), "floors"},
        {"1000 periodic windows", With("/windows", json(std::vector<json>(1000, Periodic()))), "windows"},
        {"9 periodic windows", [] {
             json j = Base();
             // The base record has one periodic window at index 1. Eight more land at indexes 2 to
             // 9, so windows[9] is the ninth periodic one and the first over the limit of eight.
             for (int i = 0; i < 8; ++i) j["windows"].push_back(Periodic());
             return j.dump();
         }(), "windows[9]"},
        {"a record of 2 MB", With("/ball/pad", std::string(2 << 20, 'x')), ""},
    };
    return c;
}

TEST(StageCheckTest, TheBaseRecordIsGoodAndRoundTrips) {
    // The bad cases rest on this result: a problem in the base record itself could come first and
    // be blamed in place of the changed field.
    const auto problems = CheckStageRecord(Base().dump(), "base.json");
    for (const auto& p : problems) ADD_FAILURE() << p.Line();
    const auto stage = inkfuse::StageFromJson(Base().dump());
    ASSERT_TRUE(stage);
    // Checks the written form as well, so StageToJson must give every field the checker requires,
    // with values it accepts.
    EXPECT_TRUE(CheckStageRecord(inkfuse::StageToJson(*stage), "again.json").empty());
}

TEST(StageCheckTest, EveryBadRecordIsRefusedWithItsFieldNamed) {
    for (const Case& c : BadRecords()) {
        SCOPED_TRACE(c.name);
        const auto problems = CheckStageRecord(c.text, "stage002.json");
        ASSERT_FALSE(problems.empty());
        // Only the front entry is compared, which makes the order of the problems part of what the
        // checker promises.
        const inkfuse::StageProblem& first = problems.front();
        EXPECT_EQ(first.field, c.field) << first.Line();
        EXPECT_EQ(first.file, "stage002.json");
        EXPECT_FALSE(first.rule.empty());
        EXPECT_LE(first.value.size(), 40u) << "values are shortened for the one line";
        // A report must fit on one line, even when the refused value or the parser's message has a
        // line break in it.
        EXPECT_EQ(first.Line().find('\n'), std::string::npos);
    }
}

TEST(StageCheckTest, AllProblemsComeInFieldOrderAndAreBounded) {
    json j = Base();
    // The thresholds 30, 60 and 90 are all above this budget, yet the expected list has no
    // evaluLength entry: a refused budget is not used to judge them.
    j["limitLength"] = -1;
    j["windows"][0]["mode"] = 9;
    j["citizens"][0]["scale"]["x"] = 0;
    const auto all = CheckStageRecord(j.dump(), "s.json");
    std::vector<std::string> fields;
    for (const auto& p : all) fields.push_back(p.field);
    // With the only LIST window unreadable, no scheduled bomb is left either.
    EXPECT_EQ(fields, (std::vector<std::string>{"limitLength", "windows[0].mode", "windows", "citizens[0].scale.x"}));
    json many = Base();
    for (auto& f : many["floors"]) f["pos"]["x"] = 1e9;
    // All 60 copies carry the x of 1e9, so there are at least 60 problems to find and the limit of
    // 10 passed below has to cut the list.
    many["floors"] = json(std::vector<json>(60, many["floors"][0]));
    EXPECT_EQ(CheckStageRecord(many.dump(), "s.json", 10).size(), 10u);
}

// The game itself, headless: records 1 and 3 good, 2 bad in each way above. Home lists all three,
// stage 2 sends the player back home with one line naming the field, and is locked from then on.
TEST(StageCheckTest, ABadRecordNeverHidesTheGoodOnesNorCrashesTheGame) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    // Whatever an earlier run with the same id left behind is removed first.
    const fs::path dir = fs::temp_directory_path() / ("inkfuse-badrecords-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Stage");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the game reads it.
    std::ofstream(dir / "Stage" / "stage001.json") << Base().dump();
    std::ofstream(dir / "Stage" / "stage003.json") << Base().dump();
    // Opens the stage list at 0.3 s and presses stage 2 at 0.6 s; the rest of the 3 s leaves the
    // game time to come back home.
    std::ofstream(dir / "replay.json") << R"({"seconds": 3, "inputs": [
        {"t": 0.3, "press": "LevelSelectButton"}, {"t": 0.6, "press": "StageButton2"}]})";
    const auto cases = BadRecords();
    // Every fifth case through the whole game keeps the suite quick; the checker sees them all above.
    for (size_t i = 0; i < cases.size(); i += 5) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Replaces the record of the case before; stages 1 and 3 stay the same good files
        // throughout.
        std::ofstream(dir / "Stage" / "stage002.json", std::ios::trunc) << c.text;
        const auto r = testing_support::RunInkfuse("--headless --data-dir '" + (dir / "data").string() +
                                                   "' --stages-dir '" + (dir / "Stage").string() + "' --replay '" +
                                                   (dir / "replay.json").string() + "' --report -");
        // A refused record is an ordinary outcome for the game, so the process still has to end
        // with code 0.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Skips anything printed ahead of the report by starting at the first brace. Output
        // without a brace makes substr throw, which gtest reports as a failure of this test.
        const json report = json::parse(r.out.substr(r.out.find('{')));
        EXPECT_EQ(report["scene"], "home");
        const json& buttons = report["home"]["buttons"];
        // The bad record keeps its place in the list, so index 1 is stage 2 and index 2 is still
        // stage 3.
        ASSERT_EQ(buttons.size(), 3u) << buttons.dump();
        EXPECT_EQ(buttons[1]["look"], "locked") << "known bad once tried";
        EXPECT_EQ(buttons[2]["stage"], 3);
        // Exactly one error also shows that the two good records were not complained about.
        ASSERT_EQ(report["recordErrors"].size(), 1u) << report.dump();
        const std::string line = report["recordErrors"][0];
        EXPECT_NE(line.find("stage002.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.field), std::string::npos) << line;
        // The line from the report is searched for in the error output, so both must carry the
        // same wording.
        EXPECT_NE(r.err.find(line), std::string::npos) << "the same line on standard error: " << r.err;
    }
    fs::remove_all(dir);
}

}  // namespace

namespace {

class StageIndexTest : public testing_support::GameFixture {};

// The folder is listed once per run and a record is read only to be played: a clear, its save
// and the next-stage check read no record.
TEST_F(StageIndexTest, TheRecordsAreIndexedOnceAndReadOnlyWhenPlayed) {
    OpenStage(1);
    // Stage 1 clears without any drawing, so running the clock to 12 s is enough to reach the
    // clear and what follows it.
    RunUntil(12.0);
    ASSERT_TRUE(Stage()["cleared"].get<bool>());
    const inkfuse::StageCatalog& catalog = inkfuse::StageCatalog::Get();
    EXPECT_EQ(catalog.listings(), 1);
    // The single read is the one that opened stage 1; the clear has happened by now and must not
    // have added another.
    EXPECT_EQ(catalog.recordReads(), 1);
    EXPECT_EQ(inkfuse::StageRepository::Count(), 4);
    EXPECT_TRUE(inkfuse::StageRepository::Exists(2));
    // Asked again after Count and Exists, because a version of either that opened records would
    // raise the number only now.
    EXPECT_EQ(catalog.recordReads(), 1) << "counting and the next-stage check read nothing";
}

}  // namespace
