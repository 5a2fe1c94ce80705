#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

namespace inkfuse {

class InkController;

// The "now" mark of the bomb timeline: it rides on the end of the clock's fill.
class TimelineNowMark : public engine::Component {
    INK_COMPONENT(TimelineNowMark, engine::Component)
public:
    engine::Slider* slider = nullptr;
    engine::RectTransform* mark = nullptr;
    void Update() override;
};

// Keeps the ink gauge's star markers apart: thresholds close together would stack their stars
// into one blot. The marker of the smallest threshold keeps its place; the next ones move left
// just enough to leave `minGap` pixels between centres.
class StarMarkerSpacing : public engine::Component {
    INK_COMPONENT(StarMarkerSpacing, engine::Component)
public:
    static constexpr float kMinGap = 64;
    InkController* ink = nullptr;
    void Update() override;
};

}  // namespace inkfuse
