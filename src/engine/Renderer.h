#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/SortingLayers.h"

namespace engine {

class RenderContext;

// Base of everything drawn in the world. Renderers are drawn by sorting layer, then by
// sortingOrder, then farther (larger z) first, then in creation order.
class Renderer : public Component {
    INK_COMPONENT(Renderer, Component)
public:
    int sortingOrder = 0;

    const std::string& sortingLayerName() const { return SortingLayers::NameOf(layer_); }
    void SetSortingLayerName(std::string_view name) { layer_ = SortingLayers::IdOf(name); }
    int sortingLayerID() const { return layer_; }
    void SetSortingLayerID(int id) { layer_ = SortingLayers::IsValid(id) ? id : SortingLayers::kDefault; }

    // Draws through ctx.view().worldToPixels. Called only while enabled and active.
    virtual void Render(RenderContext& ctx) = 0;

private:
    int layer_ = SortingLayers::kDefault;
};

}  // namespace engine
