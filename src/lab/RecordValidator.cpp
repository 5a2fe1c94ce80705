#include "lab/RecordValidator.h"

#include <cmath>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "stage/Stage.h"

namespace lab {

namespace {

using nlohmann::json;

class Checker {
public:
    Checker(std::string_view file, std::vector<LabProblem>& out) : file_(file), out_(out) {}

    void Fail(const std::string& field, const std::string& reason) { out_.push_back({file_, field, reason}); }

    // Only the listed fields; a misspelt field would otherwise be silently ignored by the game.
    void Fields(const json& j, const std::string& at, std::initializer_list<const char*> known) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) Fail(Join(at, it.key()), "unknown field");
        }
    }
    const json* Need(const json& j, const std::string& at, const char* key) {
        if (!j.contains(key)) {
            Fail(Join(at, key), "missing");
            return nullptr;
        }
        return &j[key];
    }
    bool Number(const json& j, const std::string& at, const char* key, double& out, bool required = true) {
        if (!j.contains(key)) {
            if (required) Fail(Join(at, key), "missing");
            return false;
        }
        const json& v = j[key];
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            Fail(Join(at, key), "must be a finite number, not " + v.dump());
            return false;
        }
        out = v.get<double>();
        return true;
    }
    bool Int(const json& j, const std::string& at, const char* key, long long& out, long long lo, long long hi,
             const std::string& what, bool required = true) {
        if (!j.contains(key)) {
            if (required) Fail(Join(at, key), "missing");
            return false;
        }
        const json& v = j[key];
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
            Fail(Join(at, key), "must be " + what + ", not " + v.dump());
            return false;
        }
        out = v.get<long long>();
        return true;
    }
    void Bool(const json& j, const std::string& at, const char* key, bool& out) {
        if (!j.contains(key)) return Fail(Join(at, key), "missing");
        if (!j[key].is_boolean()) return Fail(Join(at, key), "must be true or false, not " + j[key].dump());
        out = j[key].get<bool>();
    }
    void Vec(const json& j, const std::string& at, const char* key, bool three) {
        const json* v = Need(j, at, key);
        if (!v) return;
        const std::string here = Join(at, key);
        if (!v->is_object()) return Fail(here, "must be an object with x, y" + std::string(three ? ", z" : ""));
        double d;
        Number(*v, here, "x", d);
        Number(*v, here, "y", d);
        if (three) Number(*v, here, "z", d);
        Fields(*v, here, three ? std::initializer_list<const char*>{"x", "y", "z"} : std::initializer_list<const char*>{"x", "y"});
    }
    template <class F>
    void List(const json& j, const std::string& at, const char* key, F each) {
        const json* v = Need(j, at, key);
        if (!v) return;
        if (!v->is_array()) return Fail(Join(at, key), "must be a list");
        for (size_t i = 0; i < v->size(); ++i) {
            const std::string here = Join(at, key) + "[" + std::to_string(i) + "]";
            if (!(*v)[i].is_object()) {
                Fail(here, "must be an object");
                continue;
            }
            each((*v)[i], here);
        }
    }
    static std::string Join(const std::string& at, const std::string& key) { return at.empty() ? key : at + "." + key; }

private:
    std::string file_;
    std::vector<LabProblem>& out_;
};

}  // namespace

std::vector<LabProblem> ValidateRecord(std::string_view text, std::string_view file) {
    std::vector<LabProblem> out;
    Checker c(file, out);
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        c.Fail("", "not valid JSON");
        return out;
    }
    if (!root.is_object()) {
        c.Fail("", "a record is a JSON object");
        return out;
    }
    c.Fields(root, "", {"limitLength", "evaluLength", "ball", "goal", "floors", "ropes", "windows", "citizens", "notes"});
    if (root.contains("notes") && !root["notes"].is_string()) c.Fail("notes", "must be a text");

    double budget = 0;
    if (c.Number(root, "", "limitLength", budget) && budget <= 0) c.Fail("limitLength", "must be above 0");
    if (const json* e = c.Need(root, "", "evaluLength")) {
        if (!e->is_array() || e->size() != 3) {
            c.Fail("evaluLength", "must be a list of three thresholds");
        } else {
            double prev = -1;
            std::set<double> seen;
            for (size_t i = 0; i < 3; ++i) {
                const std::string here = "evaluLength[" + std::to_string(i) + "]";
                const json& v = (*e)[i];
                if (!v.is_number() || !std::isfinite(v.get<double>())) {
                    c.Fail(here, "must be a finite number");
                    continue;
                }
                const double t = v.get<double>();
                if (t <= 0) c.Fail(here, "must be above 0");
                if (budget > 0 && t >= budget) c.Fail(here, "must be below the budget limitLength");
                if (!seen.insert(t).second) c.Fail(here, "thresholds must be distinct");
                else if (t < prev) c.Fail(here, "thresholds must rise: 3 stars, 2 stars, 1 star");
                prev = t;
            }
        }
    }
    if (root.contains("ball") && !root["ball"].is_null()) {
        if (!root["ball"].is_object()) c.Fail("ball", "must be an object");
        else c.Vec(root["ball"], "ball", "pos", false);
    }
    if (const json* g = c.Need(root, "", "goal")) {
        if (!g->is_object()) {
            c.Fail("goal", "must be an object");
        } else {
            c.Fields(*g, "goal", {"pos", "scale", "rotateZ", "isMove", "limitLeftX", "limitRightX", "frequency"});
            c.Vec(*g, "goal", "pos", false);
            c.Vec(*g, "goal", "scale", true);
            double d, left = 0, right = 0, freq = 0;
            c.Number(*g, "goal", "rotateZ", d);
            bool moves = false;
            c.Bool(*g, "goal", "isMove", moves);
            c.Number(*g, "goal", "limitLeftX", left);
            c.Number(*g, "goal", "limitRightX", right);
            c.Number(*g, "goal", "frequency", freq);
            if (moves && freq <= 0) c.Fail("goal.frequency", "a sliding goal needs seconds above 0");
            if (moves && left >= right) c.Fail("goal.limitRightX", "a sliding goal needs limitLeftX below limitRightX");
        }
    }
    c.List(root, "", "floors", [&](const json& f, const std::string& at) {
        c.Fields(f, at, {"type", "pos", "rotateZ", "moveSpeedX", "moveSpeedY", "moveX", "moveY", "size", "objParams"});
        long long type = 0;
        const bool typed = c.Int(f, at, "type", type, 0, 11, "a gimmick kind from 0 to 11");
        c.Vec(f, at, "pos", false);
        c.Vec(f, at, "size", true);
        double d;
        for (const char* k : {"rotateZ", "moveSpeedX", "moveSpeedY", "moveX", "moveY"}) c.Number(f, at, k, d);
        size_t params = 0;
        if (f.contains("objParams") && !f["objParams"].is_null()) {
            if (!f["objParams"].is_array()) {
                c.Fail(at + ".objParams", "must be a list of numbers");
            } else {
                for (const json& p : f["objParams"])
                    if (!p.is_number() || !std::isfinite(p.get<double>())) c.Fail(at + ".objParams", "must hold numbers only");
                params = f["objParams"].size();
            }
        }
        // Windmills read two parameters, swings three, cannons two.
        const size_t need = !typed ? 0 : type == 3 ? 2 : (type >= 5 && type <= 7) ? 3 : type == 8 ? 2 : 0;
        if (params < need) c.Fail(at + ".objParams", "this gimmick kind needs " + std::to_string(need) + " parameters");
    });
    c.List(root, "", "ropes", [&](const json& r, const std::string& at) {
        c.Fields(r, at, {"pos", "isStart"});
        c.Vec(r, at, "pos", false);
        bool b;
        c.Bool(r, at, "isStart", b);
    });
    int tally = 0;
    c.List(root, "", "windows", [&](const json& w, const std::string& at) {
        c.Fields(w, at, {"mode", "pos", "scale", "delay", "frequency", "bomNum", "initVelo", "initAngVelo", "villanItem",
                         "limitForTimeBomb", "bombs"});
        long long mode = 0, item = 0, limit = 0;
        const bool moded = c.Int(w, at, "mode", mode, 0, 1, "0 (PERIOD) or 1 (LIST)");
        c.Vec(w, at, "pos", false);
        c.Vec(w, at, "scale", true);
        double delay = 0, freq = 0, num = 0, d;
        c.Number(w, at, "delay", delay);
        c.Number(w, at, "frequency", freq);
        c.Number(w, at, "bomNum", num);
        c.Vec(w, at, "initVelo", false);
        c.Number(w, at, "initAngVelo", d);
        c.Int(w, at, "villanItem", item, 0, 3, "a thrown kind from 0 to 3");
        c.Int(w, at, "limitForTimeBomb", limit, 0, 999, "whole seconds from 0 to 999");
        if (moded && mode == 0) {
            if (freq <= 0) c.Fail(at + ".frequency", "a periodic window needs seconds between throws above 0");
            if (delay < 0) c.Fail(at + ".delay", "must be 0 or more");
            if (num < 0) c.Fail(at + ".bomNum", "must be 0 or more");
        }
        if (moded && mode == 1) {
            const json* bombs = c.Need(w, at, "bombs");
            if (bombs && (!bombs->is_array() || bombs->empty())) c.Fail(at + ".bombs", "a scheduled window needs a list of throws");
            if (!bombs || !bombs->is_array()) return;
            c.List(w, at, "bombs", [&](const json& b, const std::string& bat) {
                c.Fields(b, bat, {"time", "obj", "initVelocity", "initAngVelo", "limitForTimeBomb"});
                double t = 0, a;
                if (c.Number(b, bat, "time", t) && t < 0) c.Fail(bat + ".time", "must be 0 or more");
                long long obj = 0, lim = 0;
                if (c.Int(b, bat, "obj", obj, 0, 3, "a thrown kind from 0 to 3") && obj != 3) ++tally;
                c.Vec(b, bat, "initVelocity", false);
                c.Number(b, bat, "initAngVelo", a);
                if (c.Int(b, bat, "limitForTimeBomb", lim, 0, 999, "whole seconds from 0 to 999") && obj == 2 && lim <= 0)
                    c.Fail(bat + ".limitForTimeBomb", "a time bomb needs a countdown above 0");
            });
        }
    });
    c.List(root, "", "citizens", [&](const json& z, const std::string& at) {
        c.Fields(z, at, {"pos", "scale"});
        c.Vec(z, at, "pos", false);
        c.Vec(z, at, "scale", true);
    });
    if (tally == 0 && root.contains("windows") && root["windows"].is_array())
        c.Fail("windows", "no scheduled bomb: the tally would be empty and the stage could not be cleared");
    // The game's own reading has the last word: a record it refuses is never played.
    if (out.empty()) {
        const inkfuse::StageParse parsed = inkfuse::ParseStage(text);
        if (!parsed.stage) {
            const size_t colon = parsed.error.find(": ");
            if (colon == std::string::npos) c.Fail("", "the game refuses it: " + parsed.error);
            else c.Fail(parsed.error.substr(0, colon), "the game refuses it: " + parsed.error.substr(colon + 2));
        }
    }
    return out;
}

}  // namespace lab
