/*
 * Checks what can be told from the records alone, without playing them. CheckLayout looks at one
 * parsed record, passing every placed thing through the same bounds test and comparing the gaps
 * between throws with the length of the throw animation. CheckNumbering looks at a folder's file
 * names and also hands back the highest stage number, which the stage table uses as its loop
 * bound. Both collect problems in a list and carry on, so one run reports as many as it can.
 */
#include "lab/StageRules.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>

#include "content/ThrowClips.h"
#include "engine/AnimationClip.h"
#include "lab/StageFacts.h"
#include "progress/UnlockStarNum.h"
#include "stage/SceneNames.h"

namespace lab {

namespace {

using nlohmann::json;

// Writes x and y when both coordinates are numbers; on false they are untouched, so the caller
// must not read them.
bool Point(const json& j, const char* key, double& x, double& y) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_object()) return false;
    const json& p = j[key];
    if (!p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number()) return false;
    x = p["x"].get<double>();
    y = p["y"].get<double>();
    return true;
}

// A thing without a readable position is passed over without a problem. The edges themselves count
// as inside: x = 4.75 passes, 4.76 does not.
void Inside(const json& j, const std::string& at, const std::string& file, std::vector<LabProblem>& out) {
    double x, y;
    if (!Point(j, "pos", x, y)) return;
    char where[64];
    std::snprintf(where, sizeof where, "(%.2f, %.2f)", x, y);
    if (x < Playfield::kLeft || x > Playfield::kRight || y < Playfield::kGround)
        out.push_back({file, at + ".pos", std::string(where) + " is outside the playfield (x -4.75..4.75, y from the street at -6.8; the banner lies below it)"});
    else if (y > Playfield::kHudBottom)
        out.push_back({file, at + ".pos", std::string(where) + " is under the HUD (y above 6)"});
}

// Hands f each element with its path, such as floors[0], for the problem's text. A missing key or
// a non-array means no calls, but elements are not checked to be objects, so f has to do that. The
// contains test must come first, because indexing a const json by an absent key is undefined.
template <class F>
void Each(const json& r, const char* key, F f) {
    if (!r.contains(key) || !r[key].is_array()) return;
    for (size_t i = 0; i < r[key].size(); ++i) f(r[key][i], std::string(key) + "[" + std::to_string(i) + "]");
}

}  // namespace

std::vector<LabProblem> CheckLayout(const json& record, const std::string& file) {
    std::vector<LabProblem> out;
    if (!record.is_object()) return out;
    if (record.contains("goal")) {
        const json& g = record["goal"];
        Inside(g, "goal", file, out);
        if (g.is_object() && g.value("isMove", false)) {
            for (const char* k : {"limitLeftX", "limitRightX"})
                if (g.contains(k) && g[k].is_number() &&
                    (g[k].get<double>() < Playfield::kLeft || g[k].get<double>() > Playfield::kRight))
                    out.push_back({file, std::string("goal.") + k, "the goal would slide out of the playfield"});
        }
    }
    Each(record, "floors", [&](const json& j, const std::string& at) { Inside(j, at, file, out); });
    Each(record, "ropes", [&](const json& j, const std::string& at) { Inside(j, at, file, out); });
    Each(record, "citizens", [&](const json& j, const std::string& at) { Inside(j, at, file, out); });

    const inkfuse::ThrowClips& clips = inkfuse::SharedThrowClips();
    // The full length of both clips, unlike the lead in StageFacts::Read, which stops where the
    // bomb leaves the hand: the next throw has to wait for the whole animation.
    const double oneThrow = clips.doorOpen->length() + clips.throwing->length();
    Each(record, "windows", [&](const json& w, const std::string& at) {
        Inside(w, at, file, out);
        // The small tolerance lets a frequency equal to the throw's length pass despite rounding.
        if (w.is_object() && w.value("mode", 1) == 0 && w.contains("frequency") && w["frequency"].is_number() &&
            w["frequency"].get<double>() + 1e-6 < oneThrow) {
            char why[120];
            std::snprintf(why, sizeof why, "%.2f s between throws; one throw takes %.2f s", w["frequency"].get<double>(), oneThrow);
            out.push_back({file, at + ".frequency", why});
        }
        if (!w.is_object() || !w.contains("bombs") || !w["bombs"].is_array() || w.value("mode", 0) != 1) return;
        // Times are kept with their place in the record, because sorting loses it and the problem
        // must name the original entry. If a throw took 2 s, the times 1.0, 5.0, 2.5 would sort to
        // 1.0, 2.5, 5.0, and the 1.5 s gap would be reported at bombs[2] as coming after entry 0.
        std::vector<std::pair<double, size_t>> times;
        for (size_t i = 0; i < w["bombs"].size(); ++i) {
            const json& b = w["bombs"][i];
            if (b.is_object() && b.contains("time") && b["time"].is_number()) times.emplace_back(b["time"].get<double>(), i);
        }
        std::sort(times.begin(), times.end());
        for (size_t k = 1; k < times.size(); ++k) {
            if (times[k].first - times[k - 1].first + 1e-6 >= oneThrow) continue;
            char why[160];
            std::snprintf(why, sizeof why, "%.2f s after entry %zu; one throw takes %.2f s", times[k].first - times[k - 1].first,
                          times[k - 1].second, oneThrow);
            out.push_back({file, at + ".bombs[" + std::to_string(times[k].second) + "].time", why});
        }
    });
    return out;
}

std::vector<LabProblem> CheckNumbering(const std::string& dir, int& count) {
    std::vector<LabProblem> out;
    count = 0;
    std::set<int> numbers;
    std::error_code ec;
    const std::regex name("stage([0-9]{3,})\\.json");
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string file = e.path().filename().string();
        std::smatch m;
        // The round trip through FileName refuses extra padding: stage0007.json fits the pattern,
        // but 7 is spelled stage007.json, so it is reported as a stray name. Files with another
        // extension are ignored.
        if (std::regex_match(file, m, name) && StageFacts::FileName(std::stoi(m[1])) == file)
            numbers.insert(std::stoi(m[1]));
        else if (e.path().extension() == ".json")
            out.push_back({dir + "/" + file, "", "not a stage record name (stageNNN.json, from stage001.json)"});
    }
    // On a failed open the loop above had nothing to visit; returning here keeps the folder from
    // also being reported as empty, and count stays 0.
    if (ec) {
        out.push_back({dir, "", "cannot read the folder"});
        return out;
    }
    if (numbers.empty()) out.push_back({dir, "", "no stage records"});
    int expect = 1;
    // The set is sorted, so one pass finds the gaps: with 1, 2 and 5 present, expect stands at 3
    // when 5 comes up, and 3 and 4 are reported.
    for (int n : numbers) {
        for (; expect < n; ++expect)
            out.push_back({dir + "/" + StageFacts::FileName(expect), "", "missing: stage numbers run from 1 with no gap"});
        expect = n + 1;
    }
    // The highest number, not how many files there are: 1, 2 and 5 give 5, so callers must expect
    // gaps.
    count = numbers.empty() ? 0 : *numbers.rbegin();
    // One entry of the table does not count as a level. With 4 entries and 10 stages per level,
    // stage 30 would be the last one allowed.
    const int levels = static_cast<int>(inkfuse::UnlockStarNum().unlockStarNum.size()) - 1;
    for (int n : numbers)
        if (n > levels * inkfuse::kStagesPerLevel)
            out.push_back({dir + "/" + StageFacts::FileName(n), "",
                           "beyond the unlock table: " + std::to_string(levels) + " levels of " + std::to_string(inkfuse::kStagesPerLevel) + " stages"});
    return out;
}

}  // namespace lab
