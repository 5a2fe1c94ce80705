/*
 * Draws a UI tree and finds the object under a pixel. Both start from RootFrame, which gives the
 * root's rectangle and its matrix to pixels, and walk the active children with
 * RectTransform::ChildFrame, so what is drawn and what is hit share one layout.
 */
#include "engine/Canvas.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"

namespace engine {

namespace {
// Draws a node's own graphics before its children, so children cover their parent and later
// siblings cover earlier ones.
void DrawNode(RenderContext& ctx, const GameObject& node, const UIFrame& frame, float pixelScale) {
    for (const auto& c : node.components()) {
        if (!c->enabled() || !c->Type().IsA(Graphic::StaticType())) continue;
        static_cast<Graphic*>(c.get())->DrawUI(ctx, frame, pixelScale);
    }
    for (int i = 0; i < node.childCount(); ++i) {
        const GameObject* child = node.GetChild(i);
        if (child->activeSelf()) DrawNode(ctx, *child, RectTransform::ChildFrame(frame, *child), pixelScale);
    }
}

bool TakesPointer(const GameObject& node) {
    for (const auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (c->Type().IsA(Selectable::StaticType())) return true;
        if (c->Type().IsA(Graphic::StaticType()) && static_cast<const Graphic*>(c.get())->raycastTarget) return true;
    }
    return false;
}

// Tests in the node's own space, so turned or scaled frames work. A frame squashed to nothing has
// no inverse and is never hit.
bool Inside(const UIFrame& f, const Vec2& pixel) {
    if (std::fabs(Determinant2(f.toPixels)) < 1e-12f) return false;
    return f.rect.Contains(Apply(glm::inverse(f.toPixels), pixel));
}

// Visits nodes in drawing order and overwrites the hit, so the last match is the topmost. Children
// are tried even when the parent is missed, as they may reach outside its rectangle.
void HitNode(const GameObject& node, const UIFrame& frame, const Vec2& pixel, GameObject*& hit) {
    if (TakesPointer(node) && Inside(frame, pixel)) hit = const_cast<GameObject*>(&node);
    for (int i = 0; i < node.childCount(); ++i) {
        const GameObject* child = node.GetChild(i);
        if (child->activeSelf()) HitNode(*child, RectTransform::ChildFrame(frame, *child), pixel, hit);
    }
}
}  // namespace

float Canvas::ScaleFactor(int screenWidth) const {
    return referenceResolution.x > 0 ? static_cast<float>(screenWidth) / referenceResolution.x : 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

bool Canvas::RootFrame(const View& view, UIFrame& out) const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        const float s = ScaleFactor(view.width);
        if (s <= 0) return false;
        // A 540 x 1200 view on a reference width of 1080 has scale 0.5 and a canvas of 1080 x
        // 2400.
        out.rect = {{0, 0}, {referenceResolution.x, static_cast<float>(view.height) / s}};
        glm::mat3 m(1.0f);
        m[0] = Vec3(s, 0, 0);
        // Canvas y goes up while pixel y goes down: at scale 0.5 and height 1200, y = 0 lands on
        // pixel 1200 and y = 2400 on pixel 0.
        m[1] = Vec3(0, -s, 0);
        m[2] = Vec3(0, static_cast<float>(view.height), 1);
        out.toPixels = m;
        return true;
    }
    if (!view.camera) return false;
    const RectTransform* rt = GetComponent<RectTransform>();
    out.rect = rt ? rt->RectIn({}) : Rect{};
    out.toPixels = view.worldToPixels * Mat3From(transform().localToWorld());
    return true;
}

void Canvas::Render(RenderContext& ctx) const {
    UIFrame root;
    if (!RootFrame(ctx.view(), root)) return;
    // Text is rasterised at the canvas's own scale, so animating an element's scale stretches
    // its texture instead of making it again every frame.
    const float pixelScale = renderMode == RenderMode::ScreenSpaceOverlay
                                 ? ScaleFactor(ctx.view().width)
                                 : std::sqrt(std::fabs(Determinant2(root.toPixels)));
    // A world canvas uses the geometric mean of its two axes: 2 by 8 pixels per unit gives
    // sqrt(16) = 4.
    DrawNode(ctx, *gameObject(), root, pixelScale);
}

GameObject* Canvas::Raycast(const View& view, const Vec2& pixel) const {
    UIFrame root;
    if (!RootFrame(view, root)) return nullptr;
    GameObject* hit = nullptr;
    HitNode(*gameObject(), root, pixel, hit);
    return hit;
}

}  // namespace engine
