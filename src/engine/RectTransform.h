#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/RenderContext.h"

namespace engine {

class GameObject;

// The layout of a UI object inside its parent's rect, in canvas units (a screen canvas is 1080
// units wide): anchors are fractions of the parent's rect; anchoredPosition places the pivot
// relative to the anchors' reference point; sizeDelta is the size beyond the anchors' span. The
// object's Transform adds its local position as an offset and its local rotation and scale.
class RectTransform : public Component {
    INK_COMPONENT(RectTransform, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Anchors at one point with a fixed size.
    RectTransform& Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});
    // Anchors spread over the parent, inset by `inset` on every side.
    RectTransform& Stretch(Vec2 inset = {0, 0});

    // Size and own rect (origin at the pivot) for a parent rect.
    Vec2 SizeIn(const engine::Rect& parentRect) const;
    engine::Rect RectIn(const engine::Rect& parentRect) const;
    // The pivot's position in the parent's units.
    Vec2 PivotPositionIn(const engine::Rect& parentRect) const;

    // The rect in its current layout (uses the active engine's screen).
    engine::Rect rect() const;
    // Corners in screen pixels (origin bottom left): bottom left, top left, top right, bottom
    // right. False when the object is under no canvas.
    bool GetScreenCorners(Vec2 out[4]) const;
    bool GetScreenCenter(Vec2& out) const;

    // Layout of a UI node below `parent` (a node without a RectTransform keeps the parent's rect
    // and moves by its Transform).
    static UIFrame ChildFrame(const UIFrame& parent, const GameObject& child);
    // Layout of any node through its ancestors up to its root canvas.
    static bool FrameOf(const GameObject& node, const View& view, UIFrame& out);
};

}  // namespace engine
