/*
 * Runs the home scene: it splits the stages into pages and draws star totals, lock overlay and
 * buttons for the page in nowLevel. Start builds the first page and ShowPage redraws it after a
 * page change; in both, CheckLockLevel runs before MakeStageButtons, which passes
 * selectedLevelIsLocked on to the buttons. Star counts and cleared stages come from the
 * ClearStageController made in Start, so the methods that use progress need Start to have run. A
 * stage is launched by filling static fields of PlayMaster and loading the main scene.
 */
#include "progress/HomeMaster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL_log.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progress/Const.h"
#include "progress/StageSelector.h"
#include "progress/UnlockStarNum.h"
#include "stage/PlayMaster.h"
#include "stage/ShareCode.h"
#include "stage/Stage.h"
#include "stage/StageCatalog.h"
#include "stage/SceneNames.h"

namespace inkfuse {

namespace {

void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void Write(engine::Text* t, int value) {
    if (t) t->text = std::to_string(value);
}

// The mark of a page circle is its first child.
void ShowMark(engine::GameObject* circle, bool shown) {
    if (circle && circle->childCount() > 0) circle->GetChild(0)->SetActive(shown);
}

}  // namespace

std::string HomeMaster::PlayCode(const std::string& code) {
    ShareCode::StageDecode decoded = ShareCode::DecodeStage(code);
    // A code that does not decode returns here, before PlayMaster is touched, so the player stays
    // on the home screen with nothing changed.
    if (!decoded.stage) return decoded.error;
    PlayMaster::customRecord = StageToJson(*decoded.stage, -1);
    PlayMaster::stageNo = 0;
    PlayMaster::createStage = true;
    engine::SceneManager::LoadScene("main");
    return {};
}

void HomeMaster::Start() {
    // Drops the record a played share code left in this static field, which outlives the scene.
    PlayMaster::customRecord.clear();
    if (isLevelSelect) OpenLevelSelect();
    unlockStarNum = UnlockStarNum().unlockStarNum;

    const int stored = engine::Preferences::GetInt(Const::prefSelectedLevel, 0);
    nowLevel = stored == 0 ? 1 : stored;

    stageCount = StageRepository::Count();
    // A partly filled last page counts as a page: with nine stages per level, 20 stages give
    // ceil(2.22) = 3 pages. No stages give 0, which is why the clamp below raises its upper bound
    // to 1.
    limitLevel = static_cast<int>(std::ceil(static_cast<float>(StageCount()) / static_cast<float>(kStagesPerLevel)));
    // A stored page that does not exist (the last stage closed a full level, or records went
    // away) opens the nearest one that does.
    nowLevel = std::clamp(nowLevel, 1, std::max(1, limitLevel));
    Write(nowLevelText, nowLevel);

    // One circle per page. With no stages the list stays empty, and nowLevel - 1 must not be used
    // as an index.
    pageCircle.assign(static_cast<size_t>(limitLevel), nullptr);
    for (engine::GameObject*& circle : pageCircle) {
        circle = scene().Instantiate(offImageObject);
        circle->SetParent(pageCircleTransform, true);
        circle->transform().SetLocalScale(engine::Vec3(1, 1, 1));
        ShowMark(circle, false);
    }
    if (!pageCircle.empty()) ShowMark(pageCircle[static_cast<size_t>(nowLevel - 1)], true);

    cs = std::make_unique<ClearStageController>();
    // Sets haveStars, which CheckLockLevel compares with the threshold, so it has to come first.
    SetAllStarNums();
    SetStageStarNums(nowLevel);
    CheckLockLevel();
    MakeStageButtons(nowLevel);
    JudgeDisactivateButtons();
}

int HomeMaster::StarsOf(int stageNo) const {
    const std::vector<int32_t>& s = cs->clearStages.stars;
    // The list is indexed by stage number. A stage beyond its end, such as one added after the
    // record was loaded, counts as 0 stars.
    return stageNo >= 0 && static_cast<size_t>(stageNo) < s.size() ? s[static_cast<size_t>(stageNo)] : 0;
}

void HomeMaster::SetAllStarNums() {
    haveStars = cs->GetStarNum();
    Write(clearAllStarNumText, haveStars);
    Write(maxClearAllStarNumText, stageMaxStar * StageCount());
}

void HomeMaster::SetStageStarNums(int levelNo) {
    int sum = 0, count = 0;
    // Level 2 covers stages 10 to 18. Only stages that exist enter the maximum: with 20 stages,
    // level 3 holds 19 and 20, so it shows a maximum of 6.
    for (int s = kStagesPerLevel * (levelNo - 1) + 1; s <= kStagesPerLevel * levelNo; ++s) {
        if (s > StageCount()) continue;
        sum += StarsOf(s);
        ++count;
    }
    Write(clearStageStarNumText, sum);
    Write(maxClearStageStarNumText, stageMaxStar * count);
}

void HomeMaster::CheckLockLevel() {
    // Reaching the threshold exactly opens the level: level 2 needs 20 stars, so 19 locks it and
    // 20 opens it.
    const int needed = UnlockStarNum::ForLevel(unlockStarNum, nowLevel);
    if (haveStars < needed) {
        Show(lockedImage, true);
        Show(lockedImageForStars, true);
        Write(unlockStarNumText, needed);
        selectedLevelIsLocked = true;
    } else {
        Show(lockedImage, false);
        Show(lockedImageForStars, false);
        selectedLevelIsLocked = false;
    }
}

void HomeMaster::MakeStageButtons(int levelNo) {
    // The old page's buttons go first, and the list is emptied so that no pointer to a destroyed
    // button stays in it.
    for (engine::GameObject* b : stageButtons) scene().Destroy(b);
    stageButtons.clear();
    for (int i = 0; i < kStagesPerLevel; ++i) {
        const int s = kStagesPerLevel * (levelNo - 1) + 1 + i;
        if (s > StageCount()) continue;
        engine::GameObject* button = scene().Instantiate(stageSelector);
        button->SetParent(content, false);
        auto* selector = button->GetComponent<StageSelector>();
        if (!selector) continue;  // not a stage button template
        // Must be set before SetStageNo, which treats every stage as cleared when this is on.
        selector->makeStage = makeStage;
        selector->SetStageNo(s, cs->clearStages.clearStageNos, selectedLevelIsLocked);
        // A record that cannot be played keeps its place, so the stages after it keep theirs.
        if (StageCatalog::Get().KnownBad(s)) selector->MarkUnplayable();
        // Needs the stage number that SetStageNo stored, since it picks the star count by that
        // number.
        selector->SetStarNum(cs->clearStages.stars);
        stageButtons.push_back(button);
    }
}

void HomeMaster::JudgeDisactivateButtons() {
    // Hiding these buttons at the ends is what keeps nowLevel in range; NextButton and PrevButton
    // do not check it.
    Show(prevButton, nowLevel != 1);
    Show(nextButton, nowLevel < limitLevel);  // also hidden when there is no stage at all
}

void HomeMaster::UpdatePageCircle() {
    for (engine::GameObject* circle : pageCircle) ShowMark(circle, false);
    if (nowLevel >= 1 && static_cast<size_t>(nowLevel) <= pageCircle.size())
        ShowMark(pageCircle[static_cast<size_t>(nowLevel - 1)], true);
}

void HomeMaster::OpenLevelSelect() {
    Show(topPanel, false);
    Show(levelSelectPanel, true);
}

void HomeMaster::CloseLevelSelect() {
    Show(levelSelectPanel, false);
    Show(topPanel, true);
}

bool HomeMaster::Back() {
    // Each press closes one thing, from the front backwards. A card inside a hidden parent is not
    // on screen, so it does not use up the press.
    for (engine::GameObject* card : overlays) {
        if (card && card->activeInHierarchy()) {
            card->SetActive(false);
            return true;
        }
    }
    if (settingPanel && settingPanel->activeSelf()) {
        settingPanel->SetActive(false);
        return true;
    }
    if (levelSelectPanel && levelSelectPanel->activeSelf()) {
        CloseLevelSelect();
        return true;
    }
    return false;
}

void HomeMaster::NextButton() {
    ++nowLevel;
    ShowPage();
}

void HomeMaster::PrevButton() {
    --nowLevel;
    ShowPage();
}

void HomeMaster::ShowPage() {
    Write(nowLevelText, nowLevel);
    SetStageStarNums(nowLevel);
    JudgeDisactivateButtons();
    CheckLockLevel();
    UpdatePageCircle();
    MakeStageButtons(nowLevel);
    engine::Preferences::SetInt(Const::prefSelectedLevel, nowLevel);
}

void HomeMaster::ToggleSettingButton() {
    if (settingPanel) settingPanel->SetActive(!settingPanel->activeSelf());
}

void HomeMaster::PlayNewLevel() {
    // First choice is the lowest stage not cleared, then the lowest one short of 3 stars. A result
    // of 0 means there is none, and a stage that isPlayable rejects is passed over too; if both
    // fail, the player picks a stage.
    const int s = cs->SerchNotClearStage();
    if (s != 0 && isPlayable(s)) {
        OpenStage(s);
        return;
    }
    const int t = cs->SerchNotAllStarStage();
    if (t != 0 && isPlayable(t)) {
        OpenStage(t);
        return;
    }
    OpenLevelSelect();
}

void HomeMaster::OpenStage(int stageNo) {
    SDL_Log("selected stageNo is [%d]", stageNo);
    engine::SceneManager::LoadScene("main");
    PlayMaster::stageNo = stageNo;
    PlayMaster::createStage = true;
    SDL_Log("opened stageNo is [%d]", PlayMaster::stageNo);
}

int HomeMaster::UnlockedMaxLevel() const {
    for (size_t j = 0; j < unlockStarNum.size(); ++j)
        if (haveStars < unlockStarNum[j]) return static_cast<int>(j) - 1;
    return static_cast<int>(unlockStarNum.size());
}

bool HomeMaster::isPlayable(int num) const {
    const std::vector<int32_t>& nos = cs->clearStages.clearStageNos;
    // An empty list has no maximum to dereference below, so a player with nothing cleared is
    // answered here.
    if (nos.empty()) return true;
    return num - 3 < *std::max_element(nos.begin(), nos.end()) && num < kStagesPerLevel * UnlockedMaxLevel() - 6;
}

}  // namespace inkfuse
