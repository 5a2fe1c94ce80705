/*
 * Keeps a number within a range, shows it by moving the fill rect's anchors, and turns pointer
 * positions back into values. Drags pass through SetValue, so they are clamped and reported like a
 * change made in code.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

float Slider::Clamp(float v) const {
    // Sorted because std::clamp needs its lower bound first; a range from 10 down to 0 therefore
    // works.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compares stored values: setting 1.4 on a 0 to 1 slider already at 1 reports nothing.
    if (value_ != before && onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Also holds for reversed ranges: 4 on a range from 10 to 0 gives -6 / -10 = 0.6.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    RectTransform* fill = fillRect.get();
    if (!fill) return;
    const float t = normalizedValue();
    switch (direction) {
        case Direction::LeftToRight: fill->anchorMin = {0, 0}; fill->anchorMax = {t, 1}; break;
        // Grows from the far edge: at t = 0.25 the fill covers 0.75 to 1.
        case Direction::RightToLeft: fill->anchorMin = {1 - t, 0}; fill->anchorMax = {1, 1}; break;
        case Direction::BottomToTop: fill->anchorMin = {0, 0}; fill->anchorMax = {1, t}; break;
        case Direction::TopToBottom: fill->anchorMin = {0, 1 - t}; fill->anchorMax = {1, 1}; break;
    }
}

// Range or direction may have been changed directly.
void Slider::Update() {
    value_ = Clamp(value_);
    UpdateVisuals();
    Selectable::Update();
}

void Slider::DragTo(const Vec2& screen) {
    // The fill's parent is the area the value spans; without one, the slider's own rect.
    const GameObject* area = gameObject();
    if (RectTransform* fill = fillRect.get())
        if (GameObject* p = fill->gameObject()->parent(); p && p->GetComponent<RectTransform>()) area = p;
    const Engine& e = Engine::Current();
    const View view = View::Make(scene(), e.screenWidth(), e.screenHeight());
    UIFrame f;
    // A nearly zero determinant means the frame is squashed flat and cannot be inverted.
    if (!RectTransform::FrameOf(*area, view, f) || std::fabs(Determinant2(f.toPixels)) < 1e-12f) return;
    const Vec2 local = Apply(glm::inverse(f.toPixels), view.ScreenToPixel(screen));
    // Position as a fraction of the area; the floor avoids dividing by an empty rect's size.
    const Vec2 t = (local - f.rect.min) / glm::max(f.rect.size(), Vec2(1e-6f));
    float n = 0;
    switch (direction) {
        case Direction::LeftToRight: n = t.x; break;
        case Direction::RightToLeft: n = 1 - t.x; break;
        case Direction::BottomToTop: n = t.y; break;
        case Direction::TopToBottom: n = 1 - t.y; break;
    }
    SetNormalizedValue(std::clamp(n, 0.0f, 1.0f));
}

}  // namespace engine
