#include "content/HudMarks.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "lines/InkController.h"

namespace inkfuse {

void TimelineNowMark::Update() {
    if (!slider || !mark) return;
    auto* bar = slider->gameObject()->GetComponent<engine::RectTransform>();
    if (!bar) return;
    mark->anchoredPosition.x = (slider->normalizedValue() - 0.5f) * bar->sizeDelta.x;
}

void StarMarkerSpacing::Update() {
    if (!ink) return;
    // Markers stand leftwards of the full end: a larger threshold is farther left (smaller x).
    // The map is ordered by threshold, so each marker need only clear the one before it.
    bool first = true;
    float previous = 0;
    for (auto& [threshold, ref] : ink->starUIs) {
        engine::GameObject* marker = ref.get();
        auto* rt = marker ? marker->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) continue;
        if (!first && rt->anchoredPosition.x > previous - kMinGap) rt->anchoredPosition.x = previous - kMinGap;
        previous = rt->anchoredPosition.x;
        first = false;
    }
}

}  // namespace inkfuse
