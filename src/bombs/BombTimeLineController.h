#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AnimationClip;
class Slider;
}  // namespace engine

namespace inkfuse {

class PlayMaster;
class LifeController;
class StartPipeController;

// The stage clock of the scheduled windows: starts each throw early enough for its bomb to
// leave the villain's hand on the entry's time, and shows the time left on a slider.
class BombTimeLineController : public engine::Component {
    INK_COMPONENT(BombTimeLineController, engine::Component)
public:
    PlayMaster* gm = nullptr;
    LifeController* lc = nullptr;
    std::vector<engine::Ref<StartPipeController>> spcs;
    engine::Slider* slider = nullptr;
    float time = 0;
    float maxtime = 0;
    bool isStop = false;
    // The very clips the windows' throw animation plays; only their lengths are read here.
    std::shared_ptr<const engine::AnimationClip> doorOpenAnim;
    std::shared_ptr<const engine::AnimationClip> bombThrowingAnim;
    float threwTiming = 0.5f;

    void InitTime();
    void ResetTime();
    void ToggleStop(bool b);

    // How long before an entry's time its window's throw must start.
    float LeadTime() const;
    // Added after the latest entry to give the length of the schedule.
    float TailTime() const;

    void Awake() override;
    void Update() override;
};

}  // namespace inkfuse
