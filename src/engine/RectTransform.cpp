/*
 * Finds where UI nodes lie by climbing from a node to its root canvas and composing frames on the
 * way back down. Each step turns the parent's rect and pixel mapping into the child's. This code
 * caches no layout, so a changed anchor or Transform shows in the next query. The queries without
 * a view argument build the current one first, then ask FrameOf, which fails for a node under no
 * root canvas.
 */
#include "engine/RectTransform.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace {
// The local rotation and scale of a transform as a 2D matrix.
glm::mat3 LocalLinear(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.localRotation());
    const Vec3 s = t.localScale();
    glm::mat3 m(1.0f);
    m[0] = Vec3(r[0][0] * s.x, r[0][1] * s.x, 0);
    m[1] = Vec3(r[1][0] * s.y, r[1][1] * s.y, 0);
    return m;
}

View CurrentView(const Scene& scene) {
    const Engine& e = Engine::Current();
    return View::Make(scene, e.screenWidth(), e.screenHeight());
}
}  // namespace

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
    return *this;
}

RectTransform& RectTransform::Stretch(Vec2 inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    // The pivot is left as it is. At its default of 0.5 half of this comes off each end: a parent
    // 1080 wide with an inset of 20 gives a width of 1040, from 20 to 1060.
    sizeDelta = -2.0f * inset;
    return *this;
}

Vec2 RectTransform::SizeIn(const engine::Rect& parentRect) const {
    return parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
}

engine::Rect RectTransform::RectIn(const engine::Rect& parentRect) const {
    const Vec2 size = SizeIn(parentRect);
    return {-pivot * size, (Vec2(1, 1) - pivot) * size};
}

Vec2 RectTransform::PivotPositionIn(const engine::Rect& parentRect) const {
    const Vec2 lo = parentRect.PointAt(anchorMin), hi = parentRect.PointAt(anchorMax);
    return lo + (hi - lo) * pivot + anchoredPosition;
}

UIFrame RectTransform::ChildFrame(const UIFrame& parent, const GameObject& child) {
    const Transform& t = child.transform();
    const Vec2 offset(t.localPosition());
    UIFrame f;
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        const Vec2 at = rt->PivotPositionIn(parent.rect) + offset;
        f.rect = rt->RectIn(parent.rect);
        // The translation stands outside the rotation and scale, so both act about the pivot,
        // which is the origin of the rect.
        f.toPixels = parent.toPixels * Translate2(at) * LocalLinear(t);
    } else {
        // Moving the edges back cancels the translation below: with edges -50 and 50 and an offset
        // of 10, -60 and 40 land on -50 and 50 again when there is no rotation or scale.
        f.rect = {parent.rect.min - offset, parent.rect.max - offset};
        f.toPixels = parent.toPixels * Translate2(offset) * LocalLinear(t);
    }
    return f;
}

bool RectTransform::FrameOf(const GameObject& node, const View& view, UIFrame& out) {
    // Only a root canvas ends the climb; a nested one is laid out like any other child.
    if (const Canvas* c = node.GetComponent<Canvas>(); c && c->isRootCanvas()) return c->RootFrame(view, out);
    const GameObject* p = node.parent();
    if (!p) return false;
    UIFrame pf;
    if (!FrameOf(*p, view, pf)) return false;
    out = ChildFrame(pf, node);
    return true;
}

engine::Rect RectTransform::rect() const {
    UIFrame f;
    if (FrameOf(*gameObject(), CurrentView(scene()), f)) return f.rect;
    // With an empty parent rect the anchors add nothing, so the size is just sizeDelta.
    return RectIn({});
}

bool RectTransform::GetScreenCorners(Vec2 out[4]) const {
    const View view = CurrentView(scene());
    UIFrame f;
    if (!FrameOf(*gameObject(), view, f)) return false;
    const Vec2 local[4] = {f.rect.min, {f.rect.min.x, f.rect.max.y}, f.rect.max, {f.rect.max.x, f.rect.min.y}};
    for (int i = 0; i < 4; ++i) out[i] = view.PixelToScreen(Apply(f.toPixels, local[i]));
    return true;
}

bool RectTransform::GetScreenCenter(Vec2& out) const {
    const View view = CurrentView(scene());
    UIFrame f;
    if (!FrameOf(*gameObject(), view, f)) return false;
    out = view.PixelToScreen(Apply(f.toPixels, f.rect.center()));
    return true;
}

}  // namespace engine
