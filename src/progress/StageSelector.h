#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace inkfuse {

// One stage button of the home screen: its number, its look (cleared, open or locked) and its
// stars; a click opens the stage.
class StageSelector : public engine::Component {
    INK_COMPONENT(StageSelector, engine::Component)
public:
    engine::Text* stageNoTxt = nullptr;
    engine::GameObject* releasePanel = nullptr;
    engine::GameObject* lockPanel = nullptr;
    bool makeStage = false;
    std::array<engine::GameObject*, 3> stars{nullptr, nullptr, nullptr};
    bool isLock = false;

    void SetStageNo(int no, const std::vector<int32_t>& clearStages, bool forcedLock);
    void SetStarNum(const std::vector<int32_t>& s);
    // The record of this stage cannot be played: the locked look, whatever was cleared before.
    void MarkUnplayable();
    void Select();
    // A button that first becomes active brings the banner back.
    void Start() override;

    int stageNoForView() const { return stageNo; }

private:
    int32_t stageNo = 0;
};

}  // namespace inkfuse
