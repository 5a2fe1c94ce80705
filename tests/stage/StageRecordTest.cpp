/*
 * Writes stage records to JSON, reads them back and checks what the reader accepts, refuses and
 * reports. FullStage builds the sample record and ExpectSame compares two records field by field;
 * the round-trip and repository tests send the sample through text or files and hand both ends to
 * ExpectSame. The plain tests work on strings alone, while the repository tests point the engine's
 * resources at a temporary folder, place files there and then load by number. A new stored field
 * belongs in both helpers, or its loss can go unnoticed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "stage/Stage.h"

using inkfuse::BombArray;
using inkfuse::BombData;
using inkfuse::GimmickInfo;
using inkfuse::GoalInfo;
using inkfuse::Stage;
using inkfuse::StageFromJson;
using inkfuse::StageRepository;
using inkfuse::StageToJson;
using inkfuse::WindowInfo;
using Fall = inkfuse::StartPipeTypes::FALL_OBJECT;
using Mode = inkfuse::StartPipeTypes::MODE;
namespace fs = std::filesystem;

namespace {

// A record using every field: a mirrored PERIOD window of time bombs, a LIST window with a
// scissors entry, a sliding goal and gimmicks with and without parameters.
Stage FullStage() {
    Stage s;
    s.limitLength = 120.5f;
    // 30 and 50.25 are exact in binary but 0.1f is not, so it shows whether floats are written in
    // a short form that still reads back equal. It must stay last in the array: the round-trip
    // test looks for 0.1 directly followed by a line break, with no comma.
    s.evaluLength = std::array<float, 3>{30, 50.25f, 0.1f};
    s.ball = inkfuse::BallInfo({0.5f, -1});
    s.goal = GoalInfo({1, -6.5f}, {1.5f, 1, 1}, 30, true, -2, 4, 3);
    // One floor has a parameter list and the other has none. The one without stays last, because
    // the round-trip test searches from a type entry to the end of the text and expects no further
    // objParams there.
    s.floors.emplace_back(GimmickInfo::GIMMICK_TYPE::WINDMILL, engine::Vec2{-1, 2}, 15, 0.5f, 0.25f, 1, 0,
                          engine::Vec3{2, 2, 1}, std::vector<float>{90, 1.9f});
    s.floors.emplace_back(GimmickInfo::GIMMICK_TYPE::DONT_MOVE, engine::Vec2{3, -1}, -45, 0, 0, 0, 0,
                          engine::Vec3{1, 1, 1}, std::nullopt);
    s.ropes.emplace_back(engine::Vec2{0, 1}, true);
    // This constructor gives a PERIOD window with null bombs, the one taking an array gives a LIST
    // window. The sample needs both, so that ExpectSame goes through its null and its non-null
    // case.
    s.windows.emplace_back(engine::Vec2{-3, 5}, engine::Vec3{-1, 1, 1}, 2, 3, 0, engine::Vec2{2, 1}, -30,
                           Fall::BOMB_TIME, 5);
    auto bombs = std::make_shared<BombArray>(2);
    (*bombs)[0] = {3.5f, Fall::BOMB_HEAVY, {1.25f, 0}, 10, 0, false};
    (*bombs)[1] = {6, Fall::SCISSORS, {-1, 2}, 0, 4, false};
    s.windows.emplace_back(engine::Vec2{3, 5}, engine::Vec3{1, 1, 1}, bombs);
    s.citizens.emplace_back(engine::Vec2{-2, -7}, engine::Vec3{0.8f, 0.8f, 1});
    return s;
}

// Floats are compared exactly, so a writer that drops digits fails here. Presence and sizes use
// ASSERT, which leaves this function before a missing value or element is read; the calling test
// still carries on, so a caller must not rely on the records being equal afterwards.
void ExpectSame(const Stage& a, const Stage& b) {
    EXPECT_EQ(a.limitLength, b.limitLength);
    EXPECT_EQ(a.evaluLength, b.evaluLength);
    ASSERT_EQ(a.ball.has_value(), b.ball.has_value());
    if (a.ball) {
        EXPECT_EQ(a.ball->pos, b.ball->pos);
    }
    ASSERT_EQ(a.goal.has_value(), b.goal.has_value());
    if (a.goal) {
        EXPECT_EQ(a.goal->pos, b.goal->pos);
        EXPECT_EQ(a.goal->scale, b.goal->scale);
        EXPECT_EQ(a.goal->rotateZ, b.goal->rotateZ);
        EXPECT_EQ(a.goal->isMove, b.goal->isMove);
        EXPECT_EQ(a.goal->limitLeftX, b.goal->limitLeftX);
        EXPECT_EQ(a.goal->limitRightX, b.goal->limitRightX);
        EXPECT_EQ(a.goal->frequency, b.goal->frequency);
    }
    ASSERT_EQ(a.floors.size(), b.floors.size());
    for (size_t i = 0; i < a.floors.size(); ++i) {
        const GimmickInfo &x = a.floors[i], &y = b.floors[i];
        EXPECT_EQ(x.type, y.type);
        EXPECT_EQ(x.pos, y.pos);
        EXPECT_EQ(x.rotateZ, y.rotateZ);
        EXPECT_EQ(x.moveSpeedX, y.moveSpeedX);
        EXPECT_EQ(x.moveSpeedY, y.moveSpeedY);
        EXPECT_EQ(x.moveX, y.moveX);
        EXPECT_EQ(x.moveY, y.moveY);
        EXPECT_EQ(x.size, y.size);
        // Compares the optionals themselves: an absent list and an empty one count as different.
        EXPECT_EQ(x.objParams, y.objParams);
    }
    ASSERT_EQ(a.ropes.size(), b.ropes.size());
    for (size_t i = 0; i < a.ropes.size(); ++i) {
        EXPECT_EQ(a.ropes[i].pos, b.ropes[i].pos);
        EXPECT_EQ(a.ropes[i].isStart, b.ropes[i].isStart);
    }
    ASSERT_EQ(a.windows.size(), b.windows.size());
    for (size_t i = 0; i < a.windows.size(); ++i) {
        const WindowInfo &x = a.windows[i], &y = b.windows[i];
        EXPECT_EQ(x.mode, y.mode);
        EXPECT_EQ(x.pos, y.pos);
        EXPECT_EQ(x.scale, y.scale);
        EXPECT_EQ(x.delay, y.delay);
        EXPECT_EQ(x.frequency, y.frequency);
        EXPECT_EQ(x.bomNum, y.bomNum);
        EXPECT_EQ(x.initVelo, y.initVelo);
        EXPECT_EQ(x.initAngVelo, y.initAngVelo);
        EXPECT_EQ(x.villanItem, y.villanItem);
        EXPECT_EQ(x.limitForTimeBomb, y.limitForTimeBomb);
        // Compares only whether each side has an array, since two separately read records never
        // share the pointer. The contents follow below, once both are known to be non-null.
        ASSERT_EQ(x.bombs == nullptr, y.bombs == nullptr);
        if (!x.bombs) continue;
        ASSERT_EQ(x.bombs->size(), y.bombs->size());
        // isThrew is left out on purpose of this comparison: it is run-time state that the JSON
        // does not carry, so it cannot survive a round trip.
        for (size_t j = 0; j < x.bombs->size(); ++j) {
            const BombData &p = (*x.bombs)[j], &q = (*y.bombs)[j];
            EXPECT_EQ(p.time, q.time);
            EXPECT_EQ(p.obj, q.obj);
            EXPECT_EQ(p.initVelocity, q.initVelocity);
            EXPECT_EQ(p.initAngVelo, q.initAngVelo);
            EXPECT_EQ(p.limitForTimeBomb, q.limitForTimeBomb);
        }
    }
    ASSERT_EQ(a.citizens.size(), b.citizens.size());
    for (size_t i = 0; i < a.citizens.size(); ++i) {
        EXPECT_EQ(a.citizens[i].pos, b.citizens[i].pos);
        EXPECT_EQ(a.citizens[i].scale, b.citizens[i].scale);
    }
}

TEST(StageRecord, ConstructionsSetTheirModeAndDefaults) {
    const Stage empty;
    EXPECT_EQ(empty.limitLength, 0);
    EXPECT_FALSE(empty.evaluLength || empty.ball || empty.goal);
    EXPECT_TRUE(empty.floors.empty() && empty.ropes.empty() && empty.windows.empty() && empty.citizens.empty());

    const WindowInfo listed({1, 2}, {1, 1, 1}, std::make_shared<BombArray>(1));
    EXPECT_EQ(listed.mode, Mode::LIST);
    EXPECT_EQ(listed.bomNum, 3);
    EXPECT_EQ(listed.villanItem, Fall::BOMB_NORMAL);
    EXPECT_EQ(listed.delay, 0);
    EXPECT_EQ(listed.limitForTimeBomb, 0);

    const WindowInfo periodic({1, 2}, {1, 1, 1}, 2, 3, 0, {4, 5}, 6, Fall::SCISSORS, 7);
    EXPECT_EQ(periodic.mode, Mode::PERIOD);
    // The 0 passed in has to be kept as it is, and not replaced by the 3 that a LIST window gets.
    EXPECT_EQ(periodic.bomNum, 0);
    EXPECT_EQ(periodic.limitForTimeBomb, 7);
    EXPECT_EQ(periodic.bombs, nullptr);
}

TEST(StageRecord, JsonRoundTripKeepsEveryFieldAndTheLayoutOrder) {
    const Stage s = FullStage();
    const std::string text = StageToJson(s);
    const auto back = StageFromJson(text);
    ASSERT_TRUE(back) << text;
    ExpectSame(s, *back);
    // Writing the reread record must give the identical text, which also catches a stored field
    // that ExpectSame does not compare.
    EXPECT_EQ(StageToJson(*back), text);

    // Field order of the record layout, floats in their short form, vectors as objects.
    EXPECT_LT(text.find("\"limitLength\""), text.find("\"evaluLength\""));
    // find gives the first occurrence, or npos, the largest value, when the key is absent. So a
    // key missing on the left side fails its line, and chaining the keys puts each one but the
    // last on the left once.
    EXPECT_LT(text.find("\"evaluLength\""), text.find("\"ball\""));
    EXPECT_LT(text.find("\"ball\""), text.find("\"goal\""));
    EXPECT_LT(text.find("\"goal\""), text.find("\"floors\""));
    EXPECT_LT(text.find("\"floors\""), text.find("\"ropes\""));
    EXPECT_LT(text.find("\"ropes\""), text.find("\"windows\""));
    EXPECT_LT(text.find("\"windows\""), text.find("\"citizens\""));
    EXPECT_LT(text.find("\"type\""), text.find("\"objParams\""));
    EXPECT_NE(text.find("0.1\n"), std::string::npos) << "0.1f should be written as 0.1";
    // An indent of -1 puts everything on one line, so a whole run of fields can be matched without
    // depending on line breaks.
    const std::string compact = StageToJson(s, -1);
    EXPECT_NE(compact.find(R"("goal":{"pos":{"x":1,"y":-6.5},"scale":{"x":1.5,"y":1,"z":1},"rotateZ":30,)"),
              std::string::npos)
        << compact;
    EXPECT_EQ(text.find("isThrew"), std::string::npos) << "the run-time flag is not stored";
    EXPECT_EQ(text.find("objParams", text.find("\"type\": 9")), std::string::npos)
        << "an absent parameter list stays absent";
}

TEST(StageRecord, ReadingIsLenientAboutMissingAndUnknownFields) {
    // Covers the accepted oddities in one record: unknown keys are skipped, missing fields take
    // their defaults, a null objParams reads as absent while [] reads as a present, empty list,
    // and the stored isThrew is ignored.
    const auto s = StageFromJson(R"({
        "limitLength": 80, "extra": {"anything": [1, 2]},
        "goal": {"pos": {"x": 1, "y": 2}, "colour": "red"},
        "floors": [{"type": 4, "objParams": null}, {"type": 99, "objParams": []}],
        "windows": [{"mode": 1, "bombs": [{"time": 2, "isThrew": true}]}, {"mode": 0, "limitForTimeBomb": 5.0}]
    })");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->limitLength, 80);
    EXPECT_FALSE(s->evaluLength);
    ASSERT_TRUE(s->goal);
    EXPECT_EQ(s->goal->pos, engine::Vec2(1, 2));
    EXPECT_EQ(s->goal->scale, engine::Vec3(1, 1, 1));
    ASSERT_EQ(s->floors.size(), 2u);
    EXPECT_EQ(s->floors[0].type, GimmickInfo::GIMMICK_TYPE::SPRING);
    EXPECT_FALSE(s->floors[0].objParams);
    EXPECT_EQ(static_cast<int>(s->floors[1].type), 99) << "an unknown kind is kept for the builder";
    ASSERT_TRUE(s->floors[1].objParams);
    EXPECT_TRUE(s->floors[1].objParams->empty());
    ASSERT_EQ(s->windows.size(), 2u);
    EXPECT_EQ(s->windows[0].mode, Mode::LIST);
    EXPECT_EQ(s->windows[0].bomNum, 3);
    ASSERT_TRUE(s->windows[0].bombs);
    EXPECT_FALSE((*s->windows[0].bombs)[0].isThrew) << "a loaded record starts with nothing thrown";
    EXPECT_EQ(s->windows[1].bombs, nullptr);
    EXPECT_EQ(s->windows[1].limitForTimeBomb, 5) << "a whole number written as a float is fine";
    EXPECT_TRUE(s->ropes.empty() && s->citizens.empty());
}

TEST(StageRecord, MalformedRecordsReadAsNothing) {
    // One bad field refuses the whole record. A vector may be missing altogether but not in part,
    // so a pos with only x fails. Range counts as well as type: 1e300 is beyond a float,
    // 3000000000 is beyond a 32-bit int, and villanItem 4 lies outside the kinds 0 to 3. Booleans
    // and numbers do not stand in for each other.
    const char* cases[] = {
        "",
        "not json",
        "{\"limitLength\": 100",
        "[1, 2, 3]",
        "{\"limitLength\": \"lots\"}",
        "{\"limitLength\": 1e300}",
        "{\"evaluLength\": [30, 50]}",
        "{\"evaluLength\": [30, 50, \"70\"]}",
        "{\"goal\": [1, 2]}",
        "{\"goal\": {\"pos\": {\"x\": 1}}}",
        "{\"goal\": {\"isMove\": 1}}",
        "{\"floors\": {\"type\": 1}}",
        "{\"floors\": [3]}",
        "{\"floors\": [{\"type\": 2.5}]}",
        "{\"floors\": [{\"objParams\": [1, \"x\"]}]}",
        "{\"windows\": [{\"villanItem\": 4}]}",
        "{\"windows\": [{\"bombs\": [{\"obj\": -1}]}]}",
        "{\"windows\": [{\"limitForTimeBomb\": 3000000000}]}",
        "{\"windows\": [{\"limitForTimeBomb\": 2.5}]}",
        "{\"windows\": [{\"mode\": true}]}",
        "{\"ropes\": [{\"isStart\": \"yes\"}]}",
        "{\"citizens\": [{\"scale\": {\"x\": 1, \"y\": 1}}]}",
    };
    for (const char* text : cases) EXPECT_FALSE(StageFromJson(text)) << text;
}

TEST(StageRecord, ARefusedRecordNamesItsFirstBadField) {
    // The error gives the path to the field, with dots between names and zero-based indexes in
    // brackets. In the windows case the first window is an empty object and passes, so the bad obj
    // is reported under windows[1].bombs[0].
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"limitLength\": ", "not well-formed JSON"},
        {"{\"limitLength\": \"lots\"}", "limitLength: not a number"},
        {"{\"evaluLength\": [30, 50]}", "evaluLength: not 3 numbers"},
        {"{\"evaluLength\": [30, 50, \"70\"]}", "evaluLength[2]: not a number"},
        {"{\"goal\": {\"pos\": {\"x\": 1}}}", "goal.pos.y: missing"},
        {"{\"floors\": [{}, 3]}", "floors[1]: not an object"},
        {"{\"floors\": [{\"objParams\": [1, \"x\"]}]}", "floors[0].objParams[1]: not a number"},
        {"{\"windows\": [{}, {\"bombs\": [{\"obj\": -1}]}]}", "windows[1].bombs[0].obj: not a throwable kind (0-3)"},
        {"{\"windows\": [{\"limitForTimeBomb\": 2.5}]}", "windows[0].limitForTimeBomb: not a whole number"},
        // Only the first bad field is told.
        {"{\"limitLength\": true, \"ropes\": [{\"isStart\": \"yes\"}]}", "limitLength: not a number"},
    };
    for (const auto& [text, why] : cases) {
        const inkfuse::StageParse parsed = inkfuse::ParseStage(text);
        EXPECT_FALSE(parsed.stage) << text;
        EXPECT_EQ(parsed.error, why) << text;
    }
    const inkfuse::StageParse good = inkfuse::ParseStage(StageToJson(FullStage()));
    ASSERT_TRUE(good.stage);
    EXPECT_EQ(good.error, "");
}

class StageRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep tests that run at the same time in separate folders; a
        // leftover folder under the same name is emptied before use.
        dir_ = fs::temp_directory_path() / ("inkfuse-stages-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Stage");
        engine::Resources::Init(dir_.string());
    }
    void TearDown() override {
        // The resources are shut down before the folder they read from is deleted.
        engine::Resources::Shutdown();
        fs::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next load. The name may include a sub-folder, but that must already exist, because opening a
    // stream creates no folders.
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "Stage" / name, std::ios::binary) << text;
    }
    fs::path dir_;
};

TEST_F(StageRepositoryTest, NumbersAreWrittenWithAtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {
        {1, "Stage/stage001"}, {7, "Stage/stage007"}, {42, "Stage/stage042"}, {123, "Stage/stage123"},
        {1000, "Stage/stage1000"}};
    // Three digits are a minimum width, not a limit: 7 is padded to 007 and 1000 keeps its four
    // digits.
    for (const auto& [n, path] : cases) EXPECT_EQ(StageRepository::PathOf(n), path);

    Put("stage007.json", StageToJson(FullStage()));
    Put("stage1000.json", "{\"limitLength\": 1000}");
    const auto seven = StageRepository::Load(7);
    ASSERT_TRUE(seven);
    ExpectSame(*seven, FullStage());
    ASSERT_TRUE(StageRepository::Load(1000));
    EXPECT_EQ(StageRepository::Load(1000)->limitLength, 1000);
    EXPECT_FALSE(StageRepository::Load(0));
    EXPECT_FALSE(StageRepository::Load(8));
    // An error starts with the record's path without extension. An absent file and a malformed one
    // are told apart by what follows it, though Load returns nothing for both.
    EXPECT_EQ(StageRepository::Read(8).error, "Stage/stage008: no such record");
    Put("stage009.json", "{\"ropes\": [{\"pos\": 1}]}");
    EXPECT_EQ(StageRepository::Read(9).error, "Stage/stage009: ropes[0].pos: not an {x, y} object");
    EXPECT_FALSE(StageRepository::Exists(100)) << "stage 100 is stage100, not stage1000";
}

// Copying a Stage copies only the shared pointer to its bombs, so handing out copies of one cached
// record would let a throw in one attempt show up in the next. Window 1 is the sample's LIST
// window, the one that has an array.
TEST_F(StageRepositoryTest, EachLoadIsTheCallersOwnRecord) {
    Put("stage001.json", StageToJson(FullStage()));
    const auto a = StageRepository::Load(1);
    const auto b = StageRepository::Load(1);
    ASSERT_TRUE(a && b);
    (*a->windows[1].bombs)[0].isThrew = true;
    EXPECT_FALSE((*b->windows[1].bombs)[0].isThrew);
}

TEST_F(StageRepositoryTest, CountTakesTheReadableRecordsOfTheFolder) {
    EXPECT_EQ(StageRepository::Count(), 0);
    Put("stage001.json", "{}");
    Put("stage002.json", StageToJson(FullStage()));
    Put("stage003.txt", "{\"limitLength\": 5}");
    Put("notes.md", "not a resource");
    Put("broken.json", "{\"floors\": 7}");
    // The three are stage001.json, stage002.json and stage003.txt, so the text extension counts
    // too. The .md file is not taken as a resource and broken.json does not parse.
    EXPECT_EQ(StageRepository::Count(), 3);
    EXPECT_FALSE(StageRepository::Load(4));
    fs::create_directories(dir_ / "Stage" / "old");
    Put("old/stage004.json", "{}");
    EXPECT_EQ(StageRepository::Count(), 3) << "sub-folders are not stages";
}

}  // namespace
