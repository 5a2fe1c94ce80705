#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace inkfuse {

class GameMaster;

// The hints of the first stage, cycled while the stage waits to start: nothing, all together,
// each alone in turn, nothing for three steps, and again.
class TutorialController : public engine::Component {
    INK_COMPONENT(TutorialController, engine::Component)
public:
    float intervalTimer = 0;
    float intervel = 1.5f;
    GameMaster* gm = nullptr;
    std::vector<engine::GameObject*> tutorialObjs;
    int32_t tutorialNo = -1;
    int32_t preTutorialNo = -1;

    void Start() override;
    void Update() override;

    void DispObj(bool b);
};

}  // namespace inkfuse
