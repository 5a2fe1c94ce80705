/*
 * Gives a stage button its look and opens its stage when selected. SetStageNo comes first: it
 * stores the number that SetStarNum and Select work with, and it reads makeStage, so that flag
 * must already be set. Select hands the choice over in static fields of PlayMaster and loads the
 * editing scene or the main scene, depending on makeStage.
 */
#include "progress/StageSelector.h"

#include <algorithm>
#include <string>

#include <SDL_log.h>

#include "ads/GoogleMobileAdManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "stage/PlayMaster.h"
#include "stage/SceneNames.h"

namespace inkfuse {

namespace {

void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void StageSelector::Start() {
    if (GoogleMobileAdManager* ads = FindFirst<GoogleMobileAdManager>()) ads->ShowBanner();
}

void StageSelector::SetStageNo(int no, const std::vector<int32_t>& clearStages, bool forcedLock) {
    stageNo = no;
    // Replays and tests press a stage's button by this name.
    gameObject()->name = "StageButton" + std::to_string(no);
    const bool cleared = makeStage || std::find(clearStages.begin(), clearStages.end(), no) != clearStages.end();
    // Up to three past the highest cleared stage, and the first three of every level.
    const bool reachable = (!clearStages.empty() && *std::max_element(clearStages.begin(), clearStages.end()) >= no - 3) ||
                           (no % kStagesPerLevel >= 1 && no % kStagesPerLevel <= 3);
    auto* button = GetComponent<engine::Button>();
    // Cleared is tested before the lock, so a cleared stage stays open even on a locked level. A
    // stage not yet cleared needs both reachable and an open level: with 5 the highest cleared,
    // stage 8 is reachable and 9 is not, while 10 is, being the first of its level.
    if (cleared) {
        Show(releasePanel, false);
        Show(lockPanel, false);
        if (button) button->interactable = true;
        if (stageNoTxt) stageNoTxt->color = engine::Color::White();
    } else if (reachable && !forcedLock) {
        Show(releasePanel, true);
        Show(lockPanel, false);
        if (button) button->interactable = true;
        if (stageNoTxt) stageNoTxt->color = engine::Color::Black();
    } else {
        Show(releasePanel, false);
        Show(lockPanel, true);
        if (button) button->interactable = false;
        isLock = true;
    }
    if (stageNoTxt) stageNoTxt->text = std::to_string(no);
}

void StageSelector::SetStarNum(const std::vector<int32_t>& s) {
    // A stage the star list does not reach keeps its stars as they are.
    if (stageNo < 0 || static_cast<size_t>(stageNo) >= s.size()) return;
    // Capped at the number of star slots, so a larger stored count cannot index past the array.
    const int n = std::min<int>(s[static_cast<size_t>(stageNo)], static_cast<int>(stars.size()));
    for (int i = 0; i < n; ++i)
        if (engine::GameObject* slot = stars[static_cast<size_t>(i)]; slot && slot->childCount() > 0)
            slot->GetChild(0)->SetActive(true);
}

void StageSelector::Select() {
    if (makeStage) {
        engine::SceneManager::LoadScene("makeStage");
        PlayMaster::stageNo = stageNo;
        PlayMaster::createStage = true;
        return;
    }
    SDL_Log("selected stageNo is [%d]", stageNo);
    engine::SceneManager::LoadScene("main");
    PlayMaster::stageNo = stageNo;
    PlayMaster::createStage = true;
    SDL_Log("opened stageNo is [%d]", PlayMaster::stageNo);
}

}  // namespace inkfuse
