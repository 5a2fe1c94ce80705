#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Slider.h"

namespace inkfuse {

// The ink gauge: the stage's ink budget, the ink left, the two bars and the star markers.
// A line of world length L costs fixedInk + 3.12 * L ink units.
class InkController : public engine::Component {
    INK_COMPONENT(InkController, engine::Component)

public:
    engine::Animator* anim = nullptr;  // on the gauge's parent; bool "show"
    float sliderUIMoveDelay = 3.5f;
    bool isTouched = false;
    engine::Slider* sliderVision = nullptr;  // ink left, smoothed
    engine::Slider* slider = nullptr;        // preview: ink left after the line being drawn
    float inkLimit = 0;
    float inkValue = 0;
    float fixedInk = 10;
    engine::Prefab starObj;  // children "Star" (lit) and "Star_shadow" (lost)
    std::map<float, engine::Ref<engine::GameObject>> starUIs;

    // New budget and thresholds: full ink, all markers rebuilt and lit.
    void Initialized(float limit, std::span<const float> evalu);
    // Previews (b false) or spends (b true) one line of `useInk` units beyond the fixed cost.
    // Returns whether the whole line is affordable and how many units it may use.
    std::pair<bool, float> SetInkVisionUI(float useInk, bool b);
    // The preview bar goes back to the ink left.
    void RevertInk();
    void SmoothInkUI();
    int32_t GetStarCount() const;
    void MoveDown();
    void MoveUp();
    void GameStart();
    engine::Task MovingDelay();

    void Awake() override;
    void Update() override;

private:
    // Bar value of an amount of ink; an empty budget reads as an empty bar.
    float Ratio(float ink) const;

    // Every marker this gauge has made. They are made once and reused by each Initialized, so
    // retries never pile markers up; the ones a stage does not use are hidden.
    std::vector<engine::Ref<engine::GameObject>> markers_;
};

}  // namespace inkfuse
