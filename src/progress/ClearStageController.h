#pragma once
#include <cstdint>

#include "progress/ClearStage.h"

namespace inkfuse {

// Reads and saves the progress record under "ClearStage". Construction takes a snapshot; the
// saves read the store afresh and write it back, leaving the snapshot as it was.
class ClearStageController {
public:
    // Where an unreadable stored text is kept before the first save replaces it.
    static constexpr const char* prefUnreadableBackup = "ClearStage.unreadable";

    ClearStage clearStages;

    ClearStageController();

    // The stored record, or a new one when nothing (readable) is stored. A stored `stars` shorter
    // than the stage count + 1 is grown with zeros; nothing is shortened. Never writes.
    ClearStage LoadClearList() const;
    void SaveClearStage(int stageNo);
    void SaveStarNum(int stageNo, int starNum);
    int GetStarNum() const;
    // The lowest stage number 1..stagesNum not cleared / without 3 stars, or 0.
    int SerchNotClearStage() const;
    int SerchNotAllStarStage() const;

private:
    void Write(const ClearStage& record) const;

    int32_t stagesNum = 0;
};

}  // namespace inkfuse
