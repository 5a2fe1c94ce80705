#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderContext.h"
#include "engine/SortingLayers.h"

namespace engine {

class GameObject;

// The root of a UI tree. A screen canvas covers the screen and is laid out on a 1080 x 1920
// reference, scaled to match the screen's width (taller screens get a taller canvas). A world
// canvas is placed by its Transform (usually with a small scale) and its own RectTransform, and
// sorts among the world's renderers. Inside a canvas, objects draw in hierarchy order.
class Canvas : public Component {
    INK_COMPONENT(Canvas, Component)
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};

    const std::string& sortingLayerName() const { return SortingLayers::NameOf(layer_); }
    void SetSortingLayerName(std::string_view name) { layer_ = SortingLayers::IdOf(name); }
    int sortingLayerID() const { return layer_; }
    void SetSortingLayerID(int id) { layer_ = SortingLayers::IsValid(id) ? id : SortingLayers::kDefault; }

    // Pixels per canvas unit of a screen canvas.
    float ScaleFactor(int screenWidth) const;
    // No canvas above it; nested canvases draw as part of their root's tree.
    bool isRootCanvas() const;
    // The canvas object's own layout.
    bool RootFrame(const View& view, UIFrame& out) const;

    void Render(RenderContext& ctx) const;
    // The topmost object under a pixel that takes the pointer (a graphic with raycastTarget, or
    // a button or slider), or null.
    GameObject* Raycast(const View& view, const Vec2& pixel) const;

private:
    int layer_ = SortingLayers::kDefault;
};

}  // namespace engine
