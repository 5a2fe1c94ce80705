/*
 * Turns a stage number into the list of drags that hints draw. PathOf derives the solution file
 * from the located stage record, Load reads a bounded amount of it, and Parse converts the
 * replay's times to play time and sorts the drags. A failure at any of these stages gives an empty
 * path or list, so callers have one case to handle.
 */
#include "stage/HintSolution.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/Resources.h"
#include "stage/GameMaster.h"
#include "stage/Stage.h"

namespace inkfuse {

namespace {

namespace fs = std::filesystem;

// A solution is a handful of drags; anything larger is not one.
constexpr size_t kMaxBytes = size_t{256} << 10;
constexpr size_t kMaxSteps = 64;

// Numbers that are not finite as floats are refused too. `out` may already be overwritten when
// this returns false.
bool ReadPoint(const nlohmann::json& j, engine::Vec2& out) {
    if (!j.is_object() || !j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
        return false;
    out = {j["x"].get<float>(), j["y"].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace

std::string HintSolution::PathOf(int stageNo) {
    if (stageNo < 1 || stageNo > 999) return "";
    const auto record = engine::Resources::Locate(StageRepository::PathOf(stageNo));
    if (!record) return "";
    // Named after the record: "stage001.json" solves "stage001.json".
    std::error_code ec;
    // Two parents up reaches the folder that holds both: "x/stages/stage001.json" leads to
    // "x/solutions/stage001.json".
    const fs::path path = fs::path(*record).parent_path().parent_path() / "solutions" / (fs::path(*record).stem().string() + ".json");
    return fs::is_regular_file(path, ec) ? path.string() : "";
}

std::vector<HintStep> HintSolution::Load(int stageNo) {
    const std::string path = PathOf(stageNo);
    if (path.empty()) return {};
    std::ifstream f(path, std::ios::binary);
    // One byte over the limit, so an oversized file reaches the parser too long instead of being
    // cut to a size that passes.
    std::string text(kMaxBytes + 1, '\0');
    f.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(f.gcount()));
    return Parse(text, GameMaster::kReadyWait);
}

std::vector<HintStep> HintSolution::Parse(const std::string& text, float playStart) {
    const nlohmann::json j = engine::ParseJsonLimited(text, {kMaxBytes, 8});
    std::vector<HintStep> steps;
    if (!j.is_object() || !j.contains("inputs") || !j["inputs"].is_array()) return steps;
    for (const auto& in : j["inputs"]) {
        // Counts accepted drags in file order, before the sort; malformed entries are skipped and
        // use up no room.
        if (steps.size() == kMaxSteps) break;
        if (!in.is_object() || !in.contains("drag") || !in.contains("t") || !in["t"].is_number()) continue;
        const auto& d = in["drag"];
        HintStep s;
        if (!d.is_object() || !ReadPoint(d.value("from", nlohmann::json()), s.from) ||
            !ReadPoint(d.value("to", nlohmann::json()), s.to))
            continue;
        const double t = in["t"].get<double>();
        const double duration = d.contains("duration") && d["duration"].is_number() ? d["duration"].get<double>() : 0;
        if (!std::isfinite(t) || !std::isfinite(duration) || t < 0 || duration < 0) continue;
        // With playStart 2, a drag at t = 1.5 gets -0.5 and counts as a gimmick move; one at 3.5
        // gets 1.5.
        s.at = static_cast<float>(t) - playStart;
        s.duration = static_cast<float>(std::min(duration, 10.0));
        s.gimmick = s.at < 0;
        steps.push_back(s);
    }
    // Stable, so drags with equal times keep their order in the file.
    std::stable_sort(steps.begin(), steps.end(), [](const HintStep& a, const HintStep& b) { return a.at < b.at; });
    return steps;
}

}  // namespace inkfuse
