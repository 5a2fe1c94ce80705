#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace inkfuse {

// Lays the active children of its object out in rows of `columns` cells, left to right and top
// to bottom from the top centre of its rect, in sibling order; a lone short row is centred.
class GridLayout : public engine::Component {
    INK_COMPONENT(GridLayout, engine::Component)
public:
    int columns = 3;
    engine::Vec2 cellSize{250, 250};
    engine::Vec2 spacing{40, 40};

    void Update() override;
};

}  // namespace inkfuse
