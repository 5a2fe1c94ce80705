#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace inkfuse {

class GameMaster;

// The hints of the first stage: all together, each alone in turn, nothing for three steps, and
// again. They show from the start of each attempt until its first line is placed or its first
// bomb is released.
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

private:
    // Whether this frame of the attempt may still show hints.
    bool MayShow();

    bool waiting_ = true;   // the attempt has neither a placed line nor a released bomb yet
    bool showing_ = false;  // the cycle is running
};

}  // namespace inkfuse
