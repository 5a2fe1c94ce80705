/*
 * Turns the JSON text of one stage record into a list of broken rules, empty when it passes.
 * CheckStageRecord parses the text and stops at once if that fails or the root is not an object;
 * otherwise it runs a fixed sequence of section checks, from ink to citizens, which share one
 * Checker. The Checker looks fields up, tests them and collects problems up to a cap, after which
 * further ones are dropped. The order of the section checks therefore decides which problems are
 * kept. Keys that no check looks up pass unnoticed.
 */
#include "stage/StageCheck.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"

namespace inkfuse {

namespace {

using json = nlohmann::json;
using L = StageLimits;

// Text over 40 bytes is cut to 37 plus three dots, so the result is never longer than 40: a
// 41-byte value loses its last four. A null pointer stands for an absent field.
std::string Shown(const json* v) {
    if (!v) return "(missing)";
    std::string s = v->dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Prints whole numbers without a fraction: 50.0 is turned into the integer 50 first, as dump would
// otherwise write "50.0". The 1e15 limit keeps the cast to int64_t in range.
std::string Num(double d) {
    json j = d;
    if (d == std::trunc(d) && std::fabs(d) < 1e15) j = static_cast<int64_t>(d);
    return j.dump();
}

// A record number as the game will hold it: a 32-bit float. Every rule compares that float, so a
// record that passes still passes once written back from what the game read.
bool GameFloat(const json& v, double& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range test has to come before the cast, since converting a double beyond the float range
    // is undefined. 1e39 is finite as a double but stops here, and out is left as it was.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<double>(static_cast<float>(d));
    return true;
}
// Rounds a bound the same way as the record's number, so a value written exactly at the limit
// passes: 0.05 in a record becomes 0.05f and equals F(kMinScale), while the unrounded 0.05 would
// be a hair below it.
double F(double bound) { return static_cast<double>(static_cast<float>(bound)); }

// Holds the problems, their cap and the file name for one record. Number and Whole return true
// only for a value that passed and write through out only then, so a caller's initial value
// survives a missing or bad field.
class Checker {
public:
    Checker(std::string_view file, size_t maxProblems) : file_(file), max_(maxProblems) {}

    std::vector<StageProblem> problems;

    bool full() const { return problems.size() >= max_; }

    void Add(const std::string& field, const json* value, std::string rule) {
        if (full()) return;
        problems.push_back({file_, field, Shown(value), std::move(rule)});
    }

    // An explicit null counts as absent, so "scale": null is treated like no scale key at all. The
    // pointer leads into the record itself and is valid only while that lives.
    static const json* Field(const json& o, const char* key) {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return nullptr;
        return &*it;
    }

    // A finite number within [lo, hi]; absent is fine unless required.
    bool Number(const json& o, const char* key, const std::string& path, double lo, double hi, bool required,
                double* out = nullptr) {
        const json* v = Field(o, key);
        const std::string p = Join(path, key);
        if (!v) {
            if (required) Add(p, nullptr, "required: a number from " + Num(lo) + " to " + Num(hi));
            return false;
        }
        if (!v->is_number()) {
            Add(p, v, "must be a finite number");
            return false;
        }
        double d = 0;
        // GameFloat must run first because it fills d. The test and out use the rounded float,
        // while the message shows the number as the record has it.
        if (!GameFloat(*v, d) || d < F(lo) || d > F(hi)) {
            Add(p, v, "must be a number from " + Num(lo) + " to " + Num(hi));
            return false;
        }
        if (out) *out = d;
        return true;
    }

    // A whole number within [lo, hi] (5.0 counts as 5).
    bool Whole(const json& o, const char* key, const std::string& path, int64_t lo, int64_t hi, bool required,
               const std::string& rule, int64_t* out = nullptr) {
        const json* v = Field(o, key);
        const std::string p = Join(path, key);
        if (!v) {
            if (required) Add(p, nullptr, "required: " + rule);
            return false;
        }
        bool ok = false;
        int64_t n = 0;
        // Non-negative integers from the parser are unsigned and must be tested before
        // is_number_integer, which is true for them too. Comparing as uint64_t before the cast
        // keeps 18446744073709551615 from turning into -1. Since hi is cast as well, it must not
        // be negative.
        if (v->is_number_unsigned()) {
            const uint64_t u = v->get<uint64_t>();
            ok = u <= static_cast<uint64_t>(hi);
            n = ok ? static_cast<int64_t>(u) : 0;
        } else if (v->is_number_integer()) {
            n = v->get<int64_t>();
            ok = true;
        } else if (v->is_number_float()) {
            const double d = v->get<double>();
            // Takes 5.0 and rejects 5.5; the 1e15 limit keeps the cast on the next line in range.
            ok = std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15;
            n = ok ? static_cast<int64_t>(d) : 0;
        }
        if (!ok || n < lo || n > hi) {
            Add(p, v, rule);
            return false;
        }
        if (out) *out = n;
        return true;
    }

    // An absent field reports nothing and leaves out as it was. The numbers 0 and 1 are not
    // accepted as booleans.
    void Bool(const json& o, const char* key, const std::string& path, bool* out = nullptr) {
        const json* v = Field(o, key);
        if (!v) return;
        if (!v->is_boolean()) Add(Join(path, key), v, "must be true or false");
        else if (out) *out = v->get<bool>();
    }

    // An object field; null when absent or of another kind (then reported).
    const json* Object(const json& o, const char* key, const std::string& path, bool required) {
        const json* v = Field(o, key);
        if (!v) {
            if (required) Add(Join(path, key), nullptr, "required");
            return nullptr;
        }
        if (!v->is_object()) {
            Add(Join(path, key), v, "must be an object");
            return nullptr;
        }
        return v;
    }

    const json* Array(const json& o, const char* key, const std::string& path, size_t maxLen, bool required) {
        const json* v = Field(o, key);
        const std::string p = Join(path, key);
        if (!v) {
            if (required) Add(p, nullptr, "required: a list");
            return nullptr;
        }
        if (!v->is_array()) {
            Add(p, v, "must be a list");
            return nullptr;
        }
        // An overlong list comes back as null, as a missing one does, so callers never walk its
        // entries. The limit itself is allowed: 64 floors pass, 65 do not.
        if (v->size() > maxLen) {
            Add(p, nullptr, "has " + std::to_string(v->size()) + " entries, at most " + std::to_string(maxLen) +
                                " allowed");
            problems.back().value = "[...]";
            return nullptr;
        }
        return v;
    }

    // The object may be optional, but once it is there both x and y are required.
    void Position(const json& o, const char* key, const std::string& path, bool required) {
        const json* v = Object(o, key, path, required);
        if (!v) return;
        const std::string p = Join(path, key);
        Number(*v, "x", p, -L::kMaxCoordinate, L::kMaxCoordinate, true);
        Number(*v, "y", p, -L::kMaxCoordinate, L::kMaxCoordinate, true);
    }

    // Optional as a whole, but a velocity that gives only x is reported for its missing y.
    void Velocity(const json& o, const char* key, const std::string& path) {
        const json* v = Object(o, key, path, false);
        if (!v) return;
        const std::string p = Join(path, key);
        Number(*v, "x", p, -L::kMaxSpeed, L::kMaxSpeed, true);
        Number(*v, "y", p, -L::kMaxSpeed, L::kMaxSpeed, true);
    }

    // x and y: a magnitude from kMinScale to kMaxScale, either sign (a negative x mirrors); z
    // does not reach the physics and only has to be a sane number.
    void Scale(const json& o, const char* key, const std::string& path) {
        const json* v = Object(o, key, path, false);
        if (!v) return;
        const std::string p = Join(path, key);
        for (const char* axis : {"x", "y"}) {
            double d = 0;
            // The second test runs only for a value that passed the range, so one axis gets one
            // message. -1 passes; 0.03 lies within -20 to 20 but is too near 0 and is reported
            // here.
            if (Number(*v, axis, p, -L::kMaxScale, L::kMaxScale, true, &d) && std::fabs(d) < F(L::kMinScale))
                Add(Join(p, axis), Field(*v, axis),
                    "must be at least " + Num(L::kMinScale) + " from 0 (a vanishing shape)");
        }
        Number(*v, "z", p, -L::kMaxScale, L::kMaxScale, true);
    }

    void Angle(const json& o, const char* key, const std::string& path) {
        Number(o, key, path, -L::kMaxAngle, L::kMaxAngle, false);
    }

    // An empty path stands for the root of the record, so its keys get no leading dot: "goal",
    // then "goal.pos", then "goal.pos.x".
    static std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    std::string file_;
    size_t max_;
};

constexpr const char* kGimmickRule = "must be a gimmick kind from 0 to 11";
constexpr const char* kFallRule = "must be a thrown kind: 0 (normal), 1 (heavy), 2 (time bomb) or 3 (scissors)";

void CheckGoal(Checker& c, const json& root) {
    const json* g = c.Object(root, "goal", "", true);
    if (!g) return;
    c.Position(*g, "pos", "goal", true);
    c.Scale(*g, "scale", "goal");
    c.Angle(*g, "rotateZ", "goal");
    bool moving = false;
    // Has to be read before frequency, because it decides whether that field is required. If
    // absent or not a boolean, moving stays false.
    c.Bool(*g, "isMove", "goal", &moving);
    c.Number(*g, "limitLeftX", "goal", -L::kMaxCoordinate, L::kMaxCoordinate, false);
    c.Number(*g, "limitRightX", "goal", -L::kMaxCoordinate, L::kMaxCoordinate, false);
    double f = 0;
    // The range starts at 0 so that a still goal may carry a frequency of 0; a moving one needs
    // more, which is tested after the range.
    if (c.Number(*g, "frequency", "goal", 0, L::kMaxSeconds, moving, &f) && moving && f <= 0)
        c.Add("goal.frequency", Checker::Field(*g, "frequency"), "must be above 0 for a sliding goal");
}

// Checks each entry as a number first, then what the kind of floor demands. type is -1 when the
// floor's own type was missing or wrong; that matches no kind, so only the first part applies.
void CheckParams(Checker& c, const json& g, const std::string& path, int64_t type) {
    const json* p = c.Array(g, "objParams", path, L::kMaxObjParams, false);
    const std::string pp = Checker::Join(path, "objParams");
    if (p) {
        for (size_t i = 0; i < p->size(); ++i) {
            const json& v = (*p)[i];
            double d = 0;
            if (!GameFloat(v, d) || std::fabs(d) > F(L::kMaxParam))
                c.Add(Checker::Index(pp, i), &v, "must be a number from -" + Num(L::kMaxParam) + " to " + Num(L::kMaxParam));
        }
    }
    // How many parameters the kind reads, and which of them is a direction (0 left, 1 right).
    size_t needed = 0, direction = 0;
    switch (type) {
        case 3: needed = 2; direction = 1; break;           // windmill: speed, direction
        case 5: case 6: case 7: needed = 3; direction = 2; break;  // swing: tilt, speed, direction
        case 8: needed = 2; direction = 1; break;           // cannon: tilt, direction
        default: break;
    }
    if (needed) {
        const size_t have = p ? p->size() : 0;
        // Returning here protects the index below: kind 5 reads its direction from index 2, which
        // a list of two entries does not have.
        if (have < needed) {
            c.Add(pp, p, "this kind needs " + std::to_string(needed) + " parameters");
            return;
        }
        const json& v = (*p)[direction];
        double d = 0;
        // Truncation goes towards 0, so -0.5 gives 0 and 1.9 gives 1. The test sees the rounded
        // float, so 1.99999999 becomes 2 and is reported. An entry that fails GameFloat was
        // already handled in the loop above.
        if (GameFloat(v, d) && !(d > -1 && d < 2))
            c.Add(Checker::Index(pp, direction), &v, "a direction: must truncate to 0 (left) or 1 (right)");
    }
    // With fewer than two entries nothing more is asked of this kind. Unlike in Scale the sign
    // counts, so a size of -1 is rejected.
    if (type == 9 && p && p->size() >= 2) {
        for (size_t i = 0; i < 2; ++i) {
            const json& v = (*p)[i];
            double d = 0;
            if (GameFloat(v, d) && !(d >= F(L::kMinScale) && d <= F(L::kMaxScale)))
                c.Add(Checker::Index(pp, i), &v,
                      "a block size: must be from " + Num(L::kMinScale) + " to " + Num(L::kMaxScale));
        }
    }
}

void CheckFloors(Checker& c, const json& root) {
    const json* floors = c.Array(root, "floors", "", L::kMaxFloors, false);
    if (!floors) return;
    for (size_t i = 0; i < floors->size() && !c.full(); ++i) {
        const std::string p = Checker::Index("floors", i);
        const json& g = (*floors)[i];
        // An entry of the wrong kind is skipped and the loop goes on, so one run can list the
        // problems of several floors.
        if (!g.is_object()) {
            c.Add(p, &g, "must be an object");
            continue;
        }
        int64_t type = -1;
        c.Whole(g, "type", p, 0, 11, true, kGimmickRule, &type);
        c.Position(g, "pos", p, true);
        c.Angle(g, "rotateZ", p);
        c.Number(g, "moveSpeedX", p, -L::kMaxSpeed, L::kMaxSpeed, false);
        c.Number(g, "moveSpeedY", p, -L::kMaxSpeed, L::kMaxSpeed, false);
        c.Number(g, "moveX", p, -L::kMaxCoordinate, L::kMaxCoordinate, false);
        c.Number(g, "moveY", p, -L::kMaxCoordinate, L::kMaxCoordinate, false);
        c.Scale(g, "size", p);
        CheckParams(c, g, p, type);
    }
}

void CheckRopes(Checker& c, const json& root) {
    const json* ropes = c.Array(root, "ropes", "", L::kMaxRopes, false);
    if (!ropes) return;
    for (size_t i = 0; i < ropes->size() && !c.full(); ++i) {
        const std::string p = Checker::Index("ropes", i);
        const json& r = (*ropes)[i];
        if (!r.is_object()) {
            c.Add(p, &r, "must be an object");
            continue;
        }
        c.Position(r, "pos", p, true);
        c.Bool(r, "isStart", p);
    }
}

// Returns how many entries of this schedule count towards the tally (all but scissors).
size_t CheckBombs(Checker& c, const json& w, const std::string& path, bool required) {
    const json* bombs = c.Array(w, "bombs", path, L::kMaxBombsPerWindow, required);
    if (!bombs) return 0;
    size_t tally = 0;
    for (size_t i = 0; i < bombs->size() && !c.full(); ++i) {
        const std::string p = Checker::Index(Checker::Join(path, "bombs"), i);
        const json& b = (*bombs)[i];
        if (!b.is_object()) {
            c.Add(p, &b, "must be an object");
            continue;
        }
        c.Number(b, "time", p, 0, L::kMaxSeconds, true);
        int64_t obj = -1;
        // Only an obj that passed is counted: 0, 1 and 2 add one, while 3 and a rejected value add
        // nothing. A bad time in the same entry does not change the count.
        if (c.Whole(b, "obj", p, 0, 3, true, kFallRule, &obj) && obj != 3) ++tally;
        c.Velocity(b, "initVelocity", p);
        c.Number(b, "initAngVelo", p, -L::kMaxAngle, L::kMaxAngle, false);
        c.Whole(b, "limitForTimeBomb", p, 0, L::kMaxTimeBombSeconds, false,
                "must be a whole number of seconds from 0 to " + std::to_string(L::kMaxTimeBombSeconds));
    }
    return tally;
}

void CheckWindows(Checker& c, const json& root) {
    const json* windows = c.Array(root, "windows", "", L::kMaxWindows, false);
    size_t tally = 0, periodic = 0;
    if (windows) {
        for (size_t i = 0; i < windows->size() && !c.full(); ++i) {
            const std::string p = Checker::Index("windows", i);
            const json& w = (*windows)[i];
            if (!w.is_object()) {
                c.Add(p, &w, "must be an object");
                continue;
            }
            // Starts at -1 so that a rejected mode sets off neither the PERIOD nor the LIST rules
            // below.
            int64_t mode = -1;
            c.Whole(w, "mode", p, 0, 1, true, "must be 0 (PERIOD) or 1 (LIST)", &mode);
            c.Position(w, "pos", p, true);
            c.Scale(w, "scale", p);
            c.Number(w, "delay", p, 0, L::kMaxSeconds, false);
            double f = 0;
            // Only a PERIOD window must have a frequency. There 0.05 lies within 0 to 600 but
            // under kMinPeriod, so it is reported here; a LIST window may carry it.
            if (c.Number(w, "frequency", p, 0, L::kMaxSeconds, mode == 0, &f) && mode == 0 && f < L::kMinPeriod)
                c.Add(Checker::Join(p, "frequency"), Checker::Field(w, "frequency"),
                      "a periodic window needs at least " + Num(L::kMinPeriod) + " s between throws");
            c.Number(w, "bomNum", p, 0, L::kMaxBomNum, false);
            c.Velocity(w, "initVelo", p);
            c.Number(w, "initAngVelo", p, -L::kMaxAngle, L::kMaxAngle, false);
            c.Whole(w, "villanItem", p, 0, 3, false, kFallRule);
            c.Whole(w, "limitForTimeBomb", p, 0, L::kMaxTimeBombSeconds, false,
                    "must be a whole number of seconds from 0 to " + std::to_string(L::kMaxTimeBombSeconds));
            // The bombs of a PERIOD window are checked too, but they do not count towards the
            // tally, as only a LIST window schedules them.
            const size_t n = CheckBombs(c, w, p, mode == 1);
            if (mode == 1) tally += n;
            // Testing for equality reports the excess once: the ninth periodic window gets the
            // message, a tenth does not.
            if (mode == 0 && ++periodic == L::kMaxPeriodicWindows + 1)
                c.Add(p, nullptr, "at most " + std::to_string(L::kMaxPeriodicWindows) + " periodic windows allowed");
        }
    }
    // The clear comes when the last scheduled bomb is in the bin; without one it could never
    // come, or would come by accident.
    if (tally == 0) {
        // If the loop above ended early because the problem list was full, tally may still be 0;
        // Add then does nothing, so no false message appears.
        c.Add("windows", nullptr, "no scheduled bomb: needs at least one (a LIST window entry that is not scissors)");
        // When there is a windows list, "(missing)" would mislead, so it is replaced. The field
        // test confirms that the last problem is the one just added, since Add may have dropped
        // it.
        if (windows && !c.problems.empty() && c.problems.back().field == "windows") c.problems.back().value = "[...]";
    }
}

void CheckCitizens(Checker& c, const json& root) {
    const json* citizens = c.Array(root, "citizens", "", L::kMaxCitizens, false);
    if (!citizens) return;
    for (size_t i = 0; i < citizens->size() && !c.full(); ++i) {
        const std::string p = Checker::Index("citizens", i);
        const json& e = (*citizens)[i];
        if (!e.is_object()) {
            c.Add(p, &e, "must be an object");
            continue;
        }
        c.Position(e, "pos", p, true);
        c.Scale(e, "scale", p);
    }
}

void CheckInk(Checker& c, const json& root) {
    double budget = 0;
    // A missing or out-of-range budget leaves haveBudget false, and the comparison at the end is
    // skipped, so one bad field does not cause a second message about the thresholds.
    const bool haveBudget = c.Number(root, "limitLength", "", 0, L::kMaxBudget, true, &budget);
    if (haveBudget && budget <= 0) c.Add("limitLength", Checker::Field(root, "limitLength"), "must be above 0");
    const json* e = Checker::Field(root, "evaluLength");
    const std::string rule = "three star thresholds, each above 0, rising, the last below limitLength";
    if (!e) {
        c.Add("evaluLength", nullptr, "required: " + rule);
        return;
    }
    if (!e->is_array() || e->size() != 3) {
        c.Add("evaluLength", e, rule);
        return;
    }
    // Starting at 0 lets one test cover two rules: the first threshold must be above 0, and each
    // later one above its predecessor.
    double prev = 0;
    for (size_t i = 0; i < 3; ++i) {
        const json& v = (*e)[i];
        double d = 0;
        if (!GameFloat(v, d)) {
            c.Add(Checker::Index("evaluLength", i), &v, "must be a finite number");
            return;
        }
        // Compares rounded floats, so 1 and 1.00000001 are equal and reported as not distinct.
        // Checking ends at the first bad threshold, since the next would be measured against it.
        if (d <= prev) {
            c.Add(Checker::Index("evaluLength", i), &v,
                  i == 0      ? std::string("must be above 0")
                  : d == prev ? "thresholds must be distinct: the one before it is " + Num(prev) + " too"
                              : "thresholds must rise (3 stars, 2 stars, 1 star): above the one before it, " + Num(prev));
            return;
        }
        prev = d;
    }
    // After the loop prev holds the last and largest threshold. With 30, 60 and 90 a budget of 100
    // passes and one of 90 does not.
    if (haveBudget && budget > 0 && prev >= budget)
        c.Add("evaluLength[2]", &(*e)[2], "must be below the budget limitLength (" + Num(budget) + ")");
}

}  // namespace

std::string StageProblem::Line() const {
    std::string s = file;
    // Empty parts are left out together with their separators: a text that cannot be parsed has no
    // field or value, so its line is just the file and the rule.
    if (!field.empty()) s += ": " + field;
    if (!value.empty()) s += " = " + value;
    s += ": " + rule;
    return s;
}

std::vector<StageProblem> CheckStageRecord(std::string_view text, std::string_view file, size_t maxProblems) {
    // A cap of 0 is raised to 1. With 0 the Checker would be full from the start, and its empty
    // list would read as a good record.
    Checker c(file, maxProblems == 0 ? 1 : maxProblems);
    std::string why;
    const json root = engine::ParseJsonLimited(text, {L::kMaxFileBytes, L::kMaxDepth}, &why);
    if (root.is_discarded()) {
        c.problems.push_back({std::string(file), "", "", "the record " + why});
        // problems is a member of c, so a plain return would copy it; the move hands the list over
        // instead.
        return std::move(c.problems);
    }
    if (!root.is_object()) {
        c.problems.push_back({std::string(file), "", Shown(&root), "a record is a JSON object"});
        return std::move(c.problems);
    }
    CheckInk(c, root);
    // Both the ball and its pos may be absent; a pos that is given must be complete.
    if (const json* b = c.Object(root, "ball", "", false)) c.Position(*b, "pos", "ball", false);
    CheckGoal(c, root);
    CheckFloors(c, root);
    CheckRopes(c, root);
    CheckWindows(c, root);
    CheckCitizens(c, root);
    return std::move(c.problems);
}

bool FirstStageProblem(std::string_view text, std::string_view file, StageProblem& out) {
    // A cap of 1 keeps just the earliest problem and ends the entry loops once it is found. out is
    // written only when there is one.
    std::vector<StageProblem> p = CheckStageRecord(text, file, 1);
    if (p.empty()) return false;
    out = std::move(p.front());
    return true;
}

}  // namespace inkfuse
