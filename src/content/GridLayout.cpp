/*
 * Re-places the active children every frame in two passes: the first counts them to find the row
 * width, the second positions them, so children shown, hidden or destroyed close up by themselves.
 */
#include "content/GridLayout.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace inkfuse {

void GridLayout::Update() {
    int count = 0;
    for (int c = 0; c < gameObject()->childCount(); ++c) {
        const engine::GameObject* child = gameObject()->GetChild(c);
        if (child->activeSelf() && !child->destroyPending()) ++count;
    }
    // A single short row is centred as it is; full rows span all the columns.
    const int perRow = count < columns ? count : columns;
    // With the defaults a full row is 3 * 250 + 2 * 40 = 830 wide, which puts the cell centres at
    // -290, 0 and 290. The column count must be at least 1, since it divides the index below.
    const float rowWidth = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    int i = 0;
    for (int c = 0; c < gameObject()->childCount(); ++c) {
        engine::GameObject* child = gameObject()->GetChild(c);
        if (!child->activeSelf() || child->destroyPending()) continue;
        auto* rt = child->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const int col = i % columns, row = i / columns;
        rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition = {-rowWidth * 0.5f + cellSize.x * 0.5f + static_cast<float>(col) * (cellSize.x + spacing.x),
                                -cellSize.y * 0.5f - static_cast<float>(row) * (cellSize.y + spacing.y)};
        ++i;
    }
}

}  // namespace inkfuse
