/*
 * Decides whether a stage record may ship, and lists what is wrong as file, field and reason.
 * ValidateRecord first rewords the problems the game's checker finds, then parses the text itself
 * and runs LabRules over the tree for the lab's additions. Both kinds go into one list, in that
 * order. Only when that list is still empty is the text handed to the game's parser, whose refusal
 * then becomes the single problem.
 */
#include "lab/RecordValidator.h"

#include <string>

#include <nlohmann/json.hpp>

#include "stage/Stage.h"
#include "stage/StageCheck.h"

namespace lab {

namespace {

using nlohmann::json;

// The game's problem in the lab's words: file, field, reason.
LabProblem FromGame(const inkfuse::StageProblem& p) {
    std::string reason = p.rule;
    // An absent field turns the rule into a "missing" reason: "required" becomes "missing", and
    // both "required: a number" and "a number" become "missing: a number". A value that is present
    // but bad is quoted after the rule instead.
    if (p.value == "(missing)") {
        const std::string required = "required";
        if (reason == required) reason = "missing";
        else if (reason.starts_with(required + ": ")) reason = "missing: " + reason.substr(required.size() + 2);
        else reason = "missing: " + reason;
    } else if (!p.value.empty()) {
        reason += " (found " + p.value + ")";
    }
    return {p.file, p.field, reason};
}

// Collects the lab's problems for one file. It keeps a reference to the caller's list, which must
// outlive it, and its own copy of the file name.
class Extra {
public:
    Extra(std::string_view file, std::vector<LabProblem>& out) : file_(file), out_(out) {}

    void Fail(const std::string& field, const std::string& reason) { out_.push_back({file_, field, reason}); }

    // Only the listed fields; the game ignores a misspelt one, so the stage would quietly change.
    void Fields(const json& j, const std::string& at, std::initializer_list<const char*> known) {
        if (!j.is_object()) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) Fail(Join(at, it.key()), "unknown field");
        }
    }
    // Calls f with each object in the array and its path: key "bombs" under "windows[0]" gives
    // "windows[0].bombs[2]" for the third. An absent key, a non-array or a non-object element is
    // passed over without a problem.
    template <class F>
    void Each(const json& j, const char* key, const std::string& at, F f) {
        if (!j.is_object() || !j.contains(key) || !j[key].is_array()) return;
        for (size_t i = 0; i < j[key].size(); ++i)
            if (j[key][i].is_object()) f(j[key][i], Join(at, key) + "[" + std::to_string(i) + "]");
    }
    static std::string Join(const std::string& at, const std::string& key) { return at.empty() ? key : at + "." + key; }

private:
    std::string file_;
    std::vector<LabProblem>& out_;
};

// A field of the wrong type counts as absent here and gives the fallback.
double NumberOr(const json& j, const char* key, double fallback) {
    return j.contains(key) && j[key].is_number() ? j[key].get<double>() : fallback;
}

void LabRules(const json& root, std::string_view file, std::vector<LabProblem>& out) {
    Extra c(file, out);
    c.Fields(root, "", {"limitLength", "evaluLength", "ball", "goal", "floors", "ropes", "windows", "citizens", "notes", "ideas"});
    if (root.contains("notes") && !root["notes"].is_string()) c.Fail("notes", "must be a text");
    if (root.contains("ideas")) {
        const json& v = root["ideas"];
        // The type is tested first, so get runs only on an integer. A value written as 2.0 is
        // refused, since the parser stores it as a floating-point number.
        if (!v.is_number_integer() || v.get<long long>() < 1)
            c.Fail("ideas", "must be a whole number of ideas from 1 up, not " + v.dump());
    }
    if (root.contains("ball") && root["ball"].is_object()) c.Fields(root["ball"], "ball", {"pos"});
    if (root.contains("goal") && root["goal"].is_object()) {
        const json& g = root["goal"];
        c.Fields(g, "goal", {"pos", "scale", "rotateZ", "isMove", "limitLeftX", "limitRightX", "frequency"});
        // Equal limits are refused too. An absent limit counts as 0, so limitLeftX 1 with no
        // limitRightX is a problem.
        if (g.value("isMove", false) && NumberOr(g, "limitLeftX", 0) >= NumberOr(g, "limitRightX", 0))
            c.Fail("goal.limitRightX", "a sliding goal needs limitLeftX below limitRightX");
    }
    c.Each(root, "floors", "", [&](const json& f, const std::string& at) {
        c.Fields(f, at, {"type", "pos", "rotateZ", "moveSpeedX", "moveSpeedY", "moveX", "moveY", "size", "objParams"});
    });
    c.Each(root, "ropes", "", [&](const json& r, const std::string& at) { c.Fields(r, at, {"pos", "isStart"}); });
    c.Each(root, "windows", "", [&](const json& w, const std::string& at) {
        c.Fields(w, at, {"mode", "pos", "scale", "delay", "frequency", "bomNum", "initVelo", "initAngVelo", "villanItem",
                         "limitForTimeBomb", "bombs"});
        c.Each(w, "bombs", at, [&](const json& b, const std::string& bat) {
            c.Fields(b, bat, {"time", "obj", "initVelocity", "initAngVelo", "limitForTimeBomb"});
            // A fuse of 0 never runs out: the bomb would play as a normal one under a time bomb's look.
            if (NumberOr(b, "obj", 0) == 2 && NumberOr(b, "limitForTimeBomb", 0) <= 0)
                c.Fail(bat + ".limitForTimeBomb", "a time bomb needs a countdown above 0");
        });
    });
    c.Each(root, "citizens", "", [&](const json& z, const std::string& at) { c.Fields(z, at, {"pos", "scale"}); });
}

}  // namespace

std::vector<LabProblem> ValidateRecord(std::string_view text, std::string_view file) {
    std::vector<LabProblem> out;
    for (const inkfuse::StageProblem& p : inkfuse::CheckStageRecord(text, file)) out.push_back(FromGame(p));
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. That
    // is not an object, so LabRules is skipped and needs no check of its own on the root.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_object()) LabRules(root, file, out);
    // The game's own reading has the last word: a record it refuses is never played.
    if (out.empty()) {
        const inkfuse::StageParse parsed = inkfuse::ParseStage(text);
        if (!parsed.stage) {
            // An error shaped like "field: why" is split at its first ": " into field and reason;
            // without that separator the problem is filed against the whole file.
            const size_t colon = parsed.error.find(": ");
            if (colon == std::string::npos) out.push_back({std::string(file), "", "the game refuses it: " + parsed.error});
            else out.push_back({std::string(file), parsed.error.substr(0, colon), "the game refuses it: " + parsed.error.substr(colon + 2)});
        }
    }
    return out;
}

}  // namespace lab
