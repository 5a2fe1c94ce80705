#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "progress/ClearStageController.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace inkfuse {

// The home scene: the top panel with its play action, the level pages of nine stage buttons with
// the star counts and the lock overlay, and the settings panel.
class HomeMaster : public engine::Component {
    INK_COMPONENT(HomeMaster, engine::Component)
public:
    std::unique_ptr<ClearStageController> cs;
    int nowLevel = 1;
    // The number of stage records (from the catalog, which reads no record to count them).
    int stageCount = 0;
    // True as the scene starts: open on the level selection instead of the top panel.
    static inline bool isLevelSelect = false;
    std::array<int32_t, 7> unlockStarNum{};
    engine::Prefab stageSelector;
    std::vector<engine::GameObject*> stageButtons;
    engine::GameObject* content = nullptr;
    bool makeStage = false;
    engine::Text* clearAllStarNumText = nullptr;
    engine::Text* maxClearAllStarNumText = nullptr;
    engine::Text* nowLevelText = nullptr;
    engine::Text* clearStageStarNumText = nullptr;
    engine::Text* maxClearStageStarNumText = nullptr;
    engine::GameObject* nextButton = nullptr;
    engine::GameObject* prevButton = nullptr;
    engine::GameObject* lockedImage = nullptr;
    engine::GameObject* lockedImageForStars = nullptr;
    engine::Text* unlockStarNumText = nullptr;
    engine::GameObject* pageCircleTransform = nullptr;
    engine::Prefab offImageObject;
    std::vector<engine::GameObject*> pageCircle;
    int limitLevel = 0;
    int stageMaxStar = 3;
    int haveStars = 0;
    bool selectedLevelIsLocked = false;
    engine::GameObject* topPanel = nullptr;
    engine::GameObject* levelSelectPanel = nullptr;
    engine::GameObject* settingPanel = nullptr;

    void Start() override;

    void OpenLevelSelect();
    // Plays the stage a share code holds, outside the progress. Returns why it cannot, or
    // empty when the stage is on its way.
    std::string PlayCode(const std::string& code);
    // Back from the level selection to the top panel.
    void CloseLevelSelect();
    // The back key: closes the innermost open panel (settings, then the level selection).
    // False when only the top panel is open, so the app may quit.
    bool Back();
    // Cards shown over the panels (typing a code); the back key closes them first.
    std::vector<engine::GameObject*> overlays;
    void NextButton();
    void PrevButton();
    void ToggleSettingButton();
    void PlayNewLevel();
    void OpenStage(int stageNo);

    void SetAllStarNums();
    void SetStageStarNums(int levelNo);
    void CheckLockLevel();
    void MakeStageButtons(int levelNo);
    void JudgeDisactivateButtons();
    void UpdatePageCircle();
    int UnlockedMaxLevel() const;
    bool isPlayable(int num) const;

private:
    // The page of `nowLevel`, after a previous/next press, remembered for the next visit.
    void ShowPage();
    int StageCount() const { return stageCount; }
    int StarsOf(int stageNo) const;
};

}  // namespace inkfuse
