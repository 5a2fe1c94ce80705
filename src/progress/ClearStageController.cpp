#include "progress/ClearStageController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Preferences.h"
#include "progress/Const.h"
#include "stage/Stage.h"

namespace inkfuse {

using engine::Preferences;

ClearStageController::ClearStageController() : clearStages(LoadClearList()) {
    stagesNum = static_cast<int32_t>(clearStages.stars.size()) - 1;
}

ClearStage ClearStageController::LoadClearList() const {
    const std::string text = Preferences::GetString(Const::prefClearStage, "");
    if (text.empty()) return ClearStage();
    std::optional<ClearStage> stored = ClearStage::FromJson(text);
    if (!stored) return ClearStage();
    // Stages added since the record was first written start with no stars.
    const size_t wanted = static_cast<size_t>(StageRepository::Count()) + 1;
    if (stored->stars.size() < wanted) stored->stars.resize(wanted, 0);
    return std::move(*stored);
}

void ClearStageController::SaveClearStage(int stageNo) {
    ClearStage record = LoadClearList();
    if (std::find(record.clearStageNos.begin(), record.clearStageNos.end(), stageNo) != record.clearStageNos.end())
        return;
    record.clearStageNos.push_back(stageNo);
    Write(record);
}

void ClearStageController::SaveStarNum(int stageNo, int starNum) {
    if (stageNo < 0) return;
    ClearStage record = LoadClearList();
    // A stage beyond every record there was: the array grows rather than being written past.
    if (static_cast<size_t>(stageNo) >= record.stars.size()) record.stars.resize(static_cast<size_t>(stageNo) + 1, 0);
    starNum = std::clamp(starNum, 0, 3);
    if (record.stars[static_cast<size_t>(stageNo)] < starNum) record.stars[static_cast<size_t>(stageNo)] = starNum;
    Write(record);
}

void ClearStageController::Write(const ClearStage& record) const {
    // A stored text that is not a record is the player's progress all the same: keep it where it
    // can be recovered before the new record takes its place.
    const std::string old = Preferences::GetString(Const::prefClearStage, "");
    if (!old.empty() && !ClearStage::FromJson(old)) Preferences::SetString(prefUnreadableBackup, old);
    Preferences::SetString(Const::prefClearStage, record.ToJson());
}

int ClearStageController::GetStarNum() const {
    // Read records hold 0 to 3 per stage, but a record made in code may not: sum wide, clamp.
    int64_t sum = 0;
    for (int32_t s : clearStages.stars) sum += s;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int ClearStageController::SerchNotClearStage() const {
    const std::vector<int32_t>& nos = clearStages.clearStageNos;
    for (int s = 1; s <= stagesNum; ++s)
        if (std::find(nos.begin(), nos.end(), s) == nos.end()) return s;
    return 0;
}

int ClearStageController::SerchNotAllStarStage() const {
    for (int s = 1; s <= stagesNum; ++s)
        if (clearStages.stars[static_cast<size_t>(s)] != 3) return s;
    return 0;
}

}  // namespace inkfuse
