/*
 * Converts the progress record to and from its stored JSON text. ToJson builds the text by hand,
 * which fixes member order and spacing, while FromJson parses within limits and checks each list
 * through ReadList. A single bad element rejects the whole text, so a caller gets a complete
 * record or none.
 */
#include "progress/ClearStage.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "stage/Stage.h"

namespace inkfuse {

namespace {

void AppendList(std::string& out, const std::vector<int32_t>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(list[i]);
    }
    out += ']';
}

// On failure the output may be partly filled; FromJson then drops both lists.
bool ReadList(const nlohmann::json& j, const char* member, int32_t lo, int32_t hi, std::vector<int32_t>& out) {
    const auto it = j.find(member);
    if (it == j.end() || !it->is_array() || it->size() > ClearStage::kMaxEntries) return false;
    out.clear();
    out.reserve(it->size());
    for (const nlohmann::json& v : *it) {
        if (!v.is_number_integer()) return false;
        // Has to come before the signed read: 18446744073709551615 would turn into -1 there and
        // pass a range that includes negatives.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return false;
        const int64_t n = v.get<int64_t>();
        if (n < lo || n > hi) return false;
        out.push_back(static_cast<int32_t>(n));
    }
    return true;
}

}  // namespace

// The extra element is index 0, so a stage number indexes the list directly: 5 stages give 6
// zeros.
ClearStage::ClearStage() : stars(static_cast<size_t>(StageRepository::Count()) + 1, 0) {}

ClearStage::ClearStage(std::vector<int32_t> nos, std::vector<int32_t> s)
    : clearStageNos(std::move(nos)), stars(std::move(s)) {}

std::string ClearStage::ToJson() const {
    std::string out = "{\"clearStageNos\":";
    AppendList(out, clearStageNos);
    out += ",\"stars\":";
    AppendList(out, stars);
    out += '}';
    return out;
}

std::optional<ClearStage> ClearStage::FromJson(std::string_view text) {
    // Two flat lists: anything bigger or deeper was not written by this game.
    const nlohmann::json j = engine::ParseJsonLimited(text, {kMaxTextBytes, 2});
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::vector<int32_t> nos, stars;
    // Stars are 0 to 3; a stored 1000 would open every level at once.
    if (!ReadList(j, "clearStageNos", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), nos) ||
        !ReadList(j, "stars", 0, 3, stars))
        return std::nullopt;
    return ClearStage(std::move(nos), std::move(stars));
}

}  // namespace inkfuse
