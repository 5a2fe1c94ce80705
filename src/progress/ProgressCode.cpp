/*
 * Turns the stored progress text into a code and back. An import runs in two steps: Check returns
 * the text or a reason for refusal and changes nothing, then Apply stores that text. Apply does
 * not examine what it is given, so it must only receive text that Check returned.
 */
#include "progress/ProgressCode.h"

#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "engine/Preferences.h"
#include "progress/ClearStage.h"
#include "progress/Const.h"
#include "stage/ShareCode.h"

namespace inkfuse {

std::string ProgressCode::Export() {
    std::string text = engine::Preferences::GetString(Const::prefClearStage, "");
    // Text that cannot be read is replaced by a fresh record, so that the exported code can be
    // read on import.
    if (text.empty() || !ClearStage::FromJson(text)) text = ClearStage().ToJson();
    return ShareCode::Pack(ShareCode::Kind::PROGRESS, text);
}

ProgressCode::Checked ProgressCode::Check(std::string_view code) {
    ShareCode::Unpacked u = ShareCode::Unpack(ShareCode::Kind::PROGRESS, code);
    if (!u.text) return {std::nullopt, std::move(u.error)};
    const std::optional<ClearStage> record = ClearStage::FromJson(*u.text);
    if (!record) return {std::nullopt, "The code holds no progress"};
    // Only what this game itself could have saved (the reader already refused stars outside 0 to
    // 3): the stored text, every cleared stage a stage the record covers, and none twice.
    if (record->ToJson() != *u.text) return {std::nullopt, "The code holds progress in an unknown form"};
    if (record->stars.empty() || record->stars.size() > kMaxStages + 1 || record->stars[0] != 0)
        return {std::nullopt, "The code holds progress for an impossible number of stages"};
    std::unordered_set<int32_t> seen;
    for (int32_t n : record->clearStageNos) {
        // Index 0 belongs to no stage, so 31 entries cover stages 1 to 30. Testing n < 1 first
        // keeps a negative number from becoming a huge size_t.
        if (n < 1 || static_cast<size_t>(n) >= record->stars.size())
            return {std::nullopt, "The code holds a cleared stage that does not exist"};
        if (!seen.insert(n).second) return {std::nullopt, "The code holds a stage cleared twice"};
    }
    return {std::move(u.text), {}};
}

void ProgressCode::Apply(const std::string& text) {
    engine::Preferences::SetString(Const::prefClearStage, text);
    engine::Preferences::Save();
}

std::optional<std::string> ProgressCode::WriteFile(const std::string& dataDir, const std::string& code) {
    if (dataDir.empty()) return std::nullopt;
    const std::filesystem::path path = std::filesystem::path(dataDir) / "progress-code.txt";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << code << "\n";
    // Buffered output may fail only when it is flushed, so the stream is tested afterwards; that
    // test also catches a file that did not open.
    out.flush();
    if (!out) return std::nullopt;
    return path.string();
}

}  // namespace inkfuse
