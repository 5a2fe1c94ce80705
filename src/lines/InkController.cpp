#include "lines/InkController.h"

#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace inkfuse {

namespace {
constexpr int kShow = engine::Animator::StringToHash("show");
}

void InkController::Awake() {
    engine::GameObject* parent = gameObject()->parent();
    anim = parent ? parent->GetComponent<engine::Animator>() : nullptr;
}

void InkController::Update() { SmoothInkUI(); }

float InkController::Ratio(float ink) const { return inkLimit > 0 ? ink / inkLimit : 0.0f; }

void InkController::Initialized(float limit, std::span<const float> evalu) {
    inkLimit = limit;
    inkValue = limit;
    starUIs.clear();

    size_t used = 0;
    if (slider) {
        engine::GameObject* bar = slider->gameObject();
        auto* barRect = bar->GetComponent<engine::RectTransform>();
        const float w = barRect ? barRect->sizeDelta.x : 0.0f;
        for (float k : evalu) {
            // One marker per threshold: a repeated one would only shadow the first.
            if (starUIs.contains(k)) continue;
            if (used == markers_.size() || !markers_[used]) {
                // Keeps the template's local placement under the bar.
                engine::GameObject* made = scene().Instantiate(starObj, bar);
                if (used == markers_.size()) markers_.emplace_back(made);
                else markers_[used] = made;
            }
            engine::GameObject* marker = markers_[used++].get();
            marker->SetActive(true);
            if (engine::GameObject* star = marker->Find("Star")) star->SetActive(true);
            if (engine::GameObject* shadow = marker->Find("Star_shadow")) shadow->SetActive(false);
            starUIs[k] = marker;
            // Measured leftwards from the full end: the marker stands where the fill ends once k
            // units are used.
            if (auto* rt = marker->GetComponent<engine::RectTransform>())
                rt->anchoredPosition = {-(limit > 0 ? k / limit : 0.0f) * w, 0.0f};
        }
    }
    for (size_t i = used; i < markers_.size(); ++i)
        if (markers_[i]) markers_[i]->SetActive(false);
}

std::pair<bool, float> InkController::SetInkVisionUI(float useInk, bool b) {
    // Not even the fixed cost is left.
    if (inkValue - fixedInk < 0) return {false, 0.0f};
    // The whole line is not affordable: the most it may use beyond the fixed cost.
    if (inkValue - (fixedInk + useInk) < 0) return {false, inkValue - fixedInk};

    if (slider) slider->SetValue(Ratio(inkValue - (fixedInk + useInk)));
    if (b) {
        inkValue -= fixedInk + useInk;
        const float used = inkLimit - inkValue;
        for (auto& [key, marker] : starUIs) {
            if (!marker || !(key < used)) continue;
            if (engine::GameObject* star = marker->Find("Star")) star->SetActive(false);
            if (engine::GameObject* shadow = marker->Find("Star_shadow")) shadow->SetActive(true);
        }
    }
    return {true, useInk};
}

void InkController::RevertInk() {
    if (slider) slider->SetValue(Ratio(inkValue));
}

void InkController::SmoothInkUI() {
    if (!sliderVision) return;
    const float t = Ratio(inkValue);
    const float v = sliderVision->value();
    sliderVision->SetValue(t + 0.8f * (v - t));
}

int32_t InkController::GetStarCount() const {
    int32_t n = 0;
    for (const auto& [key, marker] : starUIs) {
        if (!marker) continue;
        const engine::GameObject* star = marker->Find("Star");
        if (star && star->activeSelf()) ++n;
    }
    return n;
}

void InkController::MoveDown() { isTouched = true; }

void InkController::MoveUp() { isTouched = false; }

void InkController::GameStart() {
    if (anim) anim->SetBool(kShow, true);
}

engine::Task InkController::MovingDelay() {
    co_await engine::Wait{sliderUIMoveDelay};
    // Keeps the gauge up while the player is still drawing.
    if (!isTouched && anim) anim->SetBool(kShow, false);
}

}  // namespace inkfuse
