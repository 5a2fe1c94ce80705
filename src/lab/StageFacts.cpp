/*
 * Turns one stage record on disk into the numbers that the lab's searches and reports work from.
 * Read is lenient about fields: a missing or wrongly typed one keeps its default, while a file
 * that cannot be opened or does not hold an object gives nothing. It then walks the windows to
 * find when the first and the last bomb are let go, and the solver later takes its drawing times
 * and its attempt length from the last of these.
 */
#include "lab/StageFacts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/ThrowClips.h"
#include "engine/AnimationClip.h"

namespace lab {

// Pads to at least three digits: 7 gives stage007.json and 1000 gives stage1000.json.
// CheckNumbering compares names on disk with this spelling, so both change together.
std::string StageFacts::FileName(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "stage%03d.json", stage);
    return name;
}

std::optional<StageFacts> StageFacts::Read(const std::string& dir, int stage) {
    StageFacts f;
    f.stage = stage;
    f.path = dir + "/" + FileName(stage);
    std::ifstream in(f.path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object,
    // so broken JSON leaves by the same return as an array would.
    f.record = nlohmann::json::parse(text.str(), nullptr, false);
    if (!f.record.is_object()) return std::nullopt;
    const nlohmann::json& r = f.record;
    auto num = [](const nlohmann::json& j, const char* k, double d = 0) {
        return j.is_object() && j.contains(k) && j[k].is_number() ? j[k].get<double>() : d;
    };
    f.limitLength = static_cast<float>(num(r, "limitLength"));
    if (r.contains("evaluLength") && r["evaluLength"].is_array())
        for (size_t i = 0; i < 3 && i < r["evaluLength"].size(); ++i)
            if (r["evaluLength"][i].is_number()) f.thresholds[i] = r["evaluLength"][i].get<float>();
    if (r.contains("ideas") && r["ideas"].is_number_integer() && r["ideas"].get<long long>() > 0)
        f.ideas = static_cast<int>(std::min<long long>(r["ideas"].get<long long>(), 1000));
    if (r.contains("notes") && r["notes"].is_string()) {
        f.notes = r["notes"].get<std::string>();
    } else {
        // Or from the side file beside the records' folder: {"7": "what stage 7 teaches"}.
        std::ifstream side((std::filesystem::path(dir).lexically_normal().parent_path() / "stage-notes.json").string());
        const nlohmann::json notes = side ? nlohmann::json::parse(side, nullptr, false) : nlohmann::json();
        const std::string key = std::to_string(stage);
        if (notes.is_object() && notes.contains(key) && notes[key].is_string()) f.notes = notes[key].get<std::string>();
    }

    const inkfuse::ThrowClips& clips = inkfuse::SharedThrowClips();
    // Seconds from the start of a periodic throw to the bomb leaving the hand: the whole door
    // clip, then the share threwTiming of the throwing clip. The listed times of mode 1 get no
    // lead, since they are taken as release times already.
    const double lead = clips.doorOpen->length() + clips.throwing->length() * clips.threwTiming;
    bool any = false;
    auto release = [&](double t) {
        f.firstRelease = any ? std::min(f.firstRelease, t) : t;
        f.lastRelease = any ? std::max(f.lastRelease, t) : t;
        any = true;
    };
    if (r.contains("windows") && r["windows"].is_array()) {
        for (const auto& w : r["windows"]) {
            if (!w.is_object()) continue;
            if (num(w, "mode") == 1 && w.contains("bombs") && w["bombs"].is_array()) {
                for (const auto& b : w["bombs"]) {
                    release(Playfield::kPlayStart + num(b, "time"));
                    // An entry with obj 3 still moves the release times but stays out of the
                    // tally.
                    if (num(b, "obj") != 3) ++f.tallyBombs;
                }
            } else if (num(w, "mode") == 0) {
                // A periodic window with no limit throws for as long as the stage runs; the
                // first few throws are what a line has to meet.
                const double n = num(w, "bomNum", 3);
                // A bomNum of 25 is cut to 10 throws, and 0 or less counts as 3.
                const int throws = n <= 0 ? 3 : static_cast<int>(std::min(n, 10.0));
                for (int k = 0; k < throws; ++k)
                    release(Playfield::kPlayStart + num(w, "delay") + k * num(w, "frequency") + lead);
            }
        }
    }
    // Without any release the solver still needs a time range: this gives it 1.25 s to 1.8 s.
    if (!any) f.firstRelease = f.lastRelease = Playfield::kPlayStart;
    return f;
}

}  // namespace lab
