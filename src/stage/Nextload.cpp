#include "stage/Nextload.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "progress/ClearStageController.h"
#include "progress/Const.h"
#include "progress/HomeMaster.h"
#include "progress/UnlockStarNum.h"
#include "stage/GameMaster.h"
#include "stage/InterstitialGate.h"
#include "stage/Stage.h"
#include "stage/SceneNames.h"

namespace inkfuse {

void Nextload::Load(bool ads) {
    if (!ads) {
        LoadNext();
        return;
    }
    engine::Ref<Nextload> self(this);
    InterstitialGate::Before([self] {
        if (self) self->LoadNext();
    });
}

void Nextload::LoadNext() {
    if (GameMaster::playingCode()) {
        // A shared stage has no next one: back to the home screen it was started from.
        engine::SceneManager::LoadScene("home");
        return;
    }
    ++GameMaster::stageNo;
    const bool exists = StageRepository::Exists(GameMaster::stageNo);
    const UnlockStarNum unlock;
    const ClearStageController cs;
    const int level = (GameMaster::stageNo - 1) / kStagesPerLevel + 1;
    if (exists && cs.GetStarNum() > UnlockStarNum::ForLevel(unlock.unlockStarNum, level)) {
        // createStage is still set, so the reloaded scene builds the new stage.
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
        return;
    }
    HomeMaster::isLevelSelect = true;
    // Past the last record the page of the next number does not exist: open the last one.
    const int lastLevel = std::max(1, (StageRepository::Count() + kStagesPerLevel - 1) / kStagesPerLevel);
    engine::Preferences::SetInt(Const::prefSelectedLevel, std::clamp(level, 1, lastLevel));
    engine::SceneManager::LoadScene("home");
}

}  // namespace inkfuse
