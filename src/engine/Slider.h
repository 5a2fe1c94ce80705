#pragma once
#include <functional>

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"

namespace engine {

// A value between minValue and maxValue shown by a fill rect whose anchors follow it; dragging
// on the slider sets the value while interactable.
class Slider : public Selectable {
    INK_COMPONENT(Slider, Selectable)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;  // a child whose anchors are set from the value
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
    // Puts the fill rect's anchors where the value says.
    void UpdateVisuals();

    void Awake() override { UpdateVisuals(); }
    void Update() override;

protected:
    void OnPointerDown(const Vec2& screen) override { DragTo(screen); }
    void OnPointerDrag(const Vec2& screen) override { DragTo(screen); }

private:
    float Clamp(float v) const;
    void DragTo(const Vec2& screen);

    float value_ = 0;
};

}  // namespace engine
