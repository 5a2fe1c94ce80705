/*
 * Turns stage records from JSON text into Stage values and back, and finds them among the
 * resources by stage number. ParseStage builds a JSON tree and pulls fields out through a
 * RecordReader, which remembers the first failure while reading goes on; the half-filled Stage is
 * then dropped. StageToJson writes the same field names in a fixed order, so its text can be
 * parsed again. StageRepository makes the resource path, loads the text and hands it to
 * ParseStage, putting the path in front of a failure.
 */
#include "stage/Stage.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace inkfuse {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;
using FallObject = StartPipeTypes::FALL_OBJECT;
using PipeMode = StartPipeTypes::MODE;

// Reads one record. A field that is missing keeps its constructed value; a field that is present
// must have the right shape, otherwise the whole record is refused. The first bad field is kept
// as "path: reason" with the path in record terms, e.g. "windows[1].bombs[0].obj".
class RecordReader {
public:
    // Empty means no failure so far, so this is also the success flag. Fail writes it once; later
    // failures leave it alone.
    std::string error;

    bool ok() const { return error.empty(); }

    void Float(const json& o, const char* key, float& out) {
        if (const json* v = Field(o, key)) out = AsFloat(*v, o, key);
    }
    void Bool(const json& o, const char* key, bool& out) {
        if (const json* v = Field(o, key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else Fail(o, key, "not true or false");
        }
    }
    void Int(const json& o, const char* key, int32_t& out) {
        if (const json* v = Field(o, key)) out = AsInt(*v, o, key);
    }
    template <class E>
    void Enum(const json& o, const char* key, E& out) {
        if (const json* v = Field(o, key)) out = static_cast<E>(AsInt(*v, o, key));
    }
    // A throwable kind indexes the window's templates, so only the four kinds are accepted.
    void Fall(const json& o, const char* key, FallObject& out) {
        Enum(o, key, out);
        // Tested on whatever `out` holds now: a missing field keeps its default kind, which
        // passes, and a value that was no whole number has become 0 with its error already set.
        const auto k = static_cast<int32_t>(out);
        if (k < 0 || k > static_cast<int32_t>(FallObject::SCISSORS)) Fail(o, key, "not a throwable kind (0-3)");
    }
    void V2(const json& o, const char* key, engine::Vec2& out) {
        if (const json* v = Field(o, key)) {
            if (!v->is_object()) {
                Fail(o, key, "not an {x, y} object");
                return;
            }
            // Must come before the components are read: a failure inside looks its parent up by
            // address, and "goal.pos.x: missing" would otherwise read "x: missing".
            Name(*v, o, key);
            // Braces evaluate left to right, so with both components gone it is x that gets
            // reported.
            out = {Component(*v, "x"), Component(*v, "y")};
        }
    }
    void V3(const json& o, const char* key, engine::Vec3& out) {
        if (const json* v = Field(o, key)) {
            if (!v->is_object()) {
                Fail(o, key, "not an {x, y, z} object");
                return;
            }
            Name(*v, o, key);
            out = {Component(*v, "x"), Component(*v, "y"), Component(*v, "z")};
        }
    }
    // The array field `key` of `o`, read as numbers.
    void Floats(const json& o, const char* key, std::vector<float>& out) {
        // Needs the key to be there, since at() throws on a missing one; ParseStage looks it up
        // first and skips null.
        const json& v = o.at(key);
        if (!v.is_array()) {
            Fail(o, key, "not an array");
            return;
        }
        out.clear();
        for (size_t i = 0; i < v.size(); ++i) out.push_back(AsFloat(v[i], o, key, static_cast<int>(i)));
    }
    // Calls read(element) for each element of an array field; a null or missing field is absent.
    template <class F>
    bool List(const json& o, const char* key, F&& read) {
        const json* v = Field(o, key);
        if (!v) return false;
        if (!v->is_array()) {
            Fail(o, key, "not an array");
            return false;
        }
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            if (!e.is_object()) {
                Fail(o, key, "not an object", static_cast<int>(i));
                return false;
            }
            // Named before read() so that nested fields get their full path: element 1 of windows
            // becomes "windows[1]", its first bomb "windows[1].bombs[0]".
            Name(e, o, key, static_cast<int>(i));
            read(e);
        }
        // Also true for an empty array, so the caller can tell an empty list from an absent one.
        // Bad fields inside the elements show in ok(), not here.
        return true;
    }
    // An object field, or null when absent.
    const json* Object(const json& o, const char* key) {
        const json* v = Field(o, key);
        if (v && !v->is_object()) {
            Fail(o, key, "not an object");
            return nullptr;
        }
        if (v) Name(*v, o, key);
        return v;
    }
    void Fail(const json& o, const char* key, const char* reason, int index = -1) {
        if (ok()) error = PathOf(o, key, index).append(": ").append(reason);
    }

private:
    // Treats null like a missing key. The pointer goes into the parsed tree and is good only while
    // that tree stays unchanged.
    static const json* Field(const json& o, const char* key) {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return nullptr;
        return &*it;
    }
    float AsFloat(const json& v, const json& o, const char* key, int index = -1) {
        if (!v.is_number()) {
            Fail(o, key, "not a number", index);
            return 0;
        }
        const double d = v.get<double>();
        // Tested on the double first: 1e39 fits a double but not a float, and converting it would
        // be undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            Fail(o, key, "out of range", index);
            return 0;
        }
        return static_cast<float>(d);
    }
    // Whole numbers only; 5.0 is as good as 5, 2.5 is refused.
    int32_t AsInt(const json& v, const json& o, const char* key) {
        // A double holds any 32-bit integer exactly, so one test serves both number forms. A value
        // that is no number gets 0.5, which fails the whole-number test and so shares its error.
        // The bounds are tested before the cast, which would be undefined for 3000000000.
        double d = 0;
        if (v.is_number_integer()) d = static_cast<double>(v.get<int64_t>());
        else if (v.is_number_float()) d = v.get<double>();
        else d = 0.5;
        if (d == std::trunc(d) && d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(d);
        Fail(o, key, "not a whole number");
        return 0;
    }
    float Component(const json& v, const char* key) {
        // Does not go through Field, so a null component is refused as "not a number" instead of
        // being skipped.
        auto it = v.find(key);
        if (it == v.end()) {
            Fail(v, key, "missing");
            return 0;
        }
        return AsFloat(*it, v, key);
    }
    // Paths are only built for what is read, and records are small: a list is enough.
    void Name(const json& child, const json& parent, const char* key, int index = -1) {
        paths_.emplace_back(&child, PathOf(parent, key, index));
    }
    // Puts the stored name of `o` before the key. The root has no name, so its fields get no
    // prefix, as in "floors[2]". The loop runs on after a match, so an object must be named just
    // once or its prefix doubles.
    std::string PathOf(const json& o, const char* key, int index) const {
        std::string path;
        for (const auto& [node, name] : paths_)
            if (node == &o) path.append(name).append(".");
        path.append(key);
        if (index >= 0) path.append("[").append(std::to_string(index)).append("]");
        return path;
    }

    // Keyed by node address, so the parsed tree must outlive the reader and not be modified;
    // ParseStage keeps it const and declares it first.
    std::vector<std::pair<const json*, std::string>> paths_;
};

// A float written with the fewest digits that read back as the same float, so that 0.1 stays 0.1
// and 2 stays 2.
ojson Num(float f) {
    // Whole values go out as integers, giving 2 instead of 2.0. The bound keeps the cast within
    // int64_t.
    if (f == std::trunc(f) && std::fabs(f) < 1e15f) return ojson(static_cast<int64_t>(f));
    char buf[32];
#ifdef __EMSCRIPTEN__
    // That standard library has no floating-point to_chars: the shortest %g that reads back.
    for (int digits = 1; digits <= 9; ++digits) {
        // Nine significant digits identify any finite float, so a match comes by then at the
        // latest. For 0.1f the first try, "0.1", already matches.
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return ojson(std::strtod(buf, nullptr));
#else
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // The short digits are read again as a double: 0.1f widened directly would print as
    // 0.10000000149..., while the text "0.1" gives the double that prints as 0.1.
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return ojson(d);
#endif
}
ojson V2(engine::Vec2 v) { return ojson{{"x", Num(v.x)}, {"y", Num(v.y)}}; }
ojson V3(engine::Vec3 v) { return ojson{{"x", Num(v.x)}, {"y", Num(v.y)}, {"z", Num(v.z)}}; }
template <class E>
ojson En(E e) {
    return ojson(static_cast<int32_t>(e));
}

}  // namespace

StageParse ParseStage(std::string_view text) {
    // The last argument turns exceptions off, so malformed text gives a discarded value instead of
    // a throw.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return {std::nullopt, "not well-formed JSON"};
    if (!root.is_object()) return {std::nullopt, "not a JSON object"};

    RecordReader r;
    Stage s;
    r.Float(root, "limitLength", s.limitLength);
    if (auto it = root.find("evaluLength"); it != root.end() && !it->is_null()) {
        std::vector<float> e;
        r.Floats(root, "evaluLength", e);
        // Checked before the length: a field that is not an array leaves `e` empty, and the length
        // message would hide the real reason.
        if (!r.ok()) return {std::nullopt, r.error};
        if (e.size() != 3) return {std::nullopt, "evaluLength: not 3 numbers"};
        s.evaluLength = std::array<float, 3>{e[0], e[1], e[2]};
    }
    if (const json* b = r.Object(root, "ball")) {
        BallInfo ball;
        r.V2(*b, "pos", ball.pos);
        // Set even when "pos" is absent: an empty object gives a ball at (0, 0), no object leaves
        // s.ball unset.
        s.ball = ball;
    }
    if (const json* g = r.Object(root, "goal")) {
        GoalInfo goal;
        r.V2(*g, "pos", goal.pos);
        r.V3(*g, "scale", goal.scale);
        r.Float(*g, "rotateZ", goal.rotateZ);
        r.Bool(*g, "isMove", goal.isMove);
        r.Float(*g, "limitLeftX", goal.limitLeftX);
        r.Float(*g, "limitRightX", goal.limitRightX);
        r.Float(*g, "frequency", goal.frequency);
        s.goal = goal;
    }
    r.List(root, "floors", [&](const json& e) {
        GimmickInfo g;
        r.Enum(e, "type", g.type);
        r.V2(e, "pos", g.pos);
        r.Float(e, "rotateZ", g.rotateZ);
        r.Float(e, "moveSpeedX", g.moveSpeedX);
        r.Float(e, "moveSpeedY", g.moveSpeedY);
        r.Float(e, "moveX", g.moveX);
        r.Float(e, "moveY", g.moveY);
        r.V3(e, "size", g.size);
        if (auto it = e.find("objParams"); it != e.end() && !it->is_null()) {
            // Created before reading, so an empty array stays distinct from a missing field.
            g.objParams.emplace();
            r.Floats(e, "objParams", *g.objParams);
        }
        s.floors.push_back(std::move(g));
    });
    r.List(root, "ropes", [&](const json& e) {
        RopeInfo rope;
        r.V2(e, "pos", rope.pos);
        r.Bool(e, "isStart", rope.isStart);
        s.ropes.push_back(rope);
    });
    r.List(root, "windows", [&](const json& e) {
        WindowInfo w;
        r.Enum(e, "mode", w.mode);
        r.V2(e, "pos", w.pos);
        r.V3(e, "scale", w.scale);
        r.Float(e, "delay", w.delay);
        r.Float(e, "frequency", w.frequency);
        r.Float(e, "bomNum", w.bomNum);
        r.V2(e, "initVelo", w.initVelo);
        r.Float(e, "initAngVelo", w.initAngVelo);
        r.Fall(e, "villanItem", w.villanItem);
        r.Int(e, "limitForTimeBomb", w.limitForTimeBomb);
        // A new array per window, attached only if the field is there: null keeps meaning no
        // schedule, and an empty array an empty one.
        auto bombs = std::make_shared<BombArray>();
        const bool present = r.List(e, "bombs", [&](const json& b) {
            BombData d;
            r.Float(b, "time", d.time);
            r.Fall(b, "obj", d.obj);
            r.V2(b, "initVelocity", d.initVelocity);
            r.Float(b, "initAngVelo", d.initAngVelo);
            r.Int(b, "limitForTimeBomb", d.limitForTimeBomb);
            bombs->push_back(d);
        });
        if (present) w.bombs = std::move(bombs);
        s.windows.push_back(std::move(w));
    });
    r.List(root, "citizens", [&](const json& e) {
        CitizenInfo c;
        r.V2(e, "pos", c.pos);
        r.V3(e, "scale", c.scale);
        s.citizens.push_back(c);
    });
    // Covers the reads above at once. The failure reported is the first in the order of these
    // calls, not of the text: a bad ball wins over a bad goal written before it.
    if (!r.ok()) return {std::nullopt, r.error};
    return {std::move(s), {}};
}

std::optional<Stage> StageFromJson(std::string_view text) { return ParseStage(text).stage; }

std::string StageToJson(const Stage& s, int indent) {
    // ordered_json keeps insertion order, so the assignments below fix the order in the text;
    // plain json would sort the keys.
    ojson root;
    root["limitLength"] = Num(s.limitLength);
    if (s.evaluLength) {
        ojson e = ojson::array();
        for (float f : *s.evaluLength) e.push_back(Num(f));
        root["evaluLength"] = std::move(e);
    }
    if (s.ball) root["ball"] = ojson{{"pos", V2(s.ball->pos)}};
    if (s.goal) {
        const GoalInfo& g = *s.goal;
        ojson o;
        o["pos"] = V2(g.pos);
        o["scale"] = V3(g.scale);
        o["rotateZ"] = Num(g.rotateZ);
        o["isMove"] = g.isMove;
        o["limitLeftX"] = Num(g.limitLeftX);
        o["limitRightX"] = Num(g.limitRightX);
        o["frequency"] = Num(g.frequency);
        root["goal"] = std::move(o);
    }
    ojson floors = ojson::array();
    for (const GimmickInfo& g : s.floors) {
        ojson o;
        o["type"] = En(g.type);
        o["pos"] = V2(g.pos);
        o["rotateZ"] = Num(g.rotateZ);
        o["moveSpeedX"] = Num(g.moveSpeedX);
        o["moveSpeedY"] = Num(g.moveSpeedY);
        o["moveX"] = Num(g.moveX);
        o["moveY"] = Num(g.moveY);
        o["size"] = V3(g.size);
        if (g.objParams) {
            // Started as an array because a default value is null: an empty objParams would be
            // written as null and read back as absent.
            ojson p = ojson::array();
            for (float f : *g.objParams) p.push_back(Num(f));
            o["objParams"] = std::move(p);
        }
        floors.push_back(std::move(o));
    }
    root["floors"] = std::move(floors);
    ojson ropes = ojson::array();
    for (const RopeInfo& r : s.ropes) ropes.push_back(ojson{{"pos", V2(r.pos)}, {"isStart", r.isStart}});
    root["ropes"] = std::move(ropes);
    ojson windows = ojson::array();
    for (const WindowInfo& w : s.windows) {
        ojson o;
        o["mode"] = En(w.mode);
        o["pos"] = V2(w.pos);
        o["scale"] = V3(w.scale);
        o["delay"] = Num(w.delay);
        o["frequency"] = Num(w.frequency);
        o["bomNum"] = Num(w.bomNum);
        o["initVelo"] = V2(w.initVelo);
        o["initAngVelo"] = Num(w.initAngVelo);
        o["villanItem"] = En(w.villanItem);
        o["limitForTimeBomb"] = w.limitForTimeBomb;
        if (w.bombs) {
            ojson bombs = ojson::array();
            // isThrew is left out, so a schedule read back starts with no throw made.
            for (const BombData& b : *w.bombs) {
                ojson d;
                d["time"] = Num(b.time);
                d["obj"] = En(b.obj);
                d["initVelocity"] = V2(b.initVelocity);
                d["initAngVelo"] = Num(b.initAngVelo);
                d["limitForTimeBomb"] = b.limitForTimeBomb;
                bombs.push_back(std::move(d));
            }
            o["bombs"] = std::move(bombs);
        }
        windows.push_back(std::move(o));
    }
    root["windows"] = std::move(windows);
    ojson citizens = ojson::array();
    for (const CitizenInfo& c : s.citizens) citizens.push_back(ojson{{"pos", V2(c.pos)}, {"scale", V3(c.scale)}});
    root["citizens"] = std::move(citizens);
    // A negative indent gives compact text on one line.
    return root.dump(indent);
}

std::string StageRepository::PathOf(int stageNo) {
    char num[16];
    // Pads to three digits but does not cut: 7 gives "Stage/stage007", 1000 gives
    // "Stage/stage1000".
    std::snprintf(num, sizeof num, "%03d", stageNo);
    return std::string(kFolder) + "/stage" + num;
}

StageRepository::Loaded StageRepository::Read(int stageNo) {
    const std::string path = PathOf(stageNo);
    const auto text = engine::Resources::LoadText(path);
    if (!text) return {nullptr, path + ": no such record"};
    StageParse parsed = ParseStage(*text);
    if (!parsed.stage) return {nullptr, path + ": " + parsed.error};
    return {std::make_shared<Stage>(std::move(*parsed.stage)), {}};
}

int StageRepository::Count() {
    int n = 0;
    // Reads and parses each listed path, so the cost grows with the folder. The result is not the
    // highest number: with 1 and 3 good and 2 broken it is 2.
    for (const std::string& path : engine::Resources::ListFolder(kFolder))
        if (const auto text = engine::Resources::LoadText(path); text && StageFromJson(*text)) ++n;
    return n;
}

}  // namespace inkfuse
