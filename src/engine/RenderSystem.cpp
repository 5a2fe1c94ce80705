/*
 * Draws a scene and routes the pointer to its UI, with both sides relying on the same sorted
 * lists. Draw walks the lists forward, the world first and the overlay canvases on top; hit tests
 * walk them backward, so what was drawn last is asked first. The lists live in one shared Frame
 * and hold raw pointers, so they are refilled before each walk. A press is remembered between
 * calls to DispatchPointer, so that drags and the release reach the selectable that took it.
 */
#include "engine/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/AssetFolder.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/RenderContext.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Selectable.h"

namespace engine {

namespace {

// One thing drawn in the world, with its sort key.
struct WorldItem {
    int layer;
    int order;
    float z;
    // The order of collection. It is unique within a list and settles ties, which std::sort would
    // otherwise leave in any order.
    int seq;
    // Exactly one of renderer and canvas is set; Draw picks the call by testing this one.
    Renderer* renderer;
    const Canvas* canvas;
};

bool WorldBefore(const WorldItem& a, const WorldItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther from the camera first
    return a.seq < b.seq;
}

struct CanvasItem {
    int layer;
    int order;
    int seq;
    const Canvas* canvas;
};

bool CanvasBefore(const CanvasItem& a, const CanvasItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
}

// Reused every frame.
struct Frame {
    RenderContext ctx;
    std::vector<WorldItem> world;
    std::vector<CanvasItem> overlays;
    // Filled by hit tests only, with canvases and no renderers.
    std::vector<WorldItem> worldCanvases;
};
Frame& Shared() {
    static Frame f;
    return f;
}

void CollectWorld(const Scene& scene, std::vector<WorldItem>& out, bool withRenderers) {
    out.clear();
    int seq = 0;
    if (withRenderers)
        scene.ForEach<Renderer>([&](Renderer& r) {
            if (r.enabled())
                out.push_back({SortingLayers::OrderOf(r.sortingLayerID()), r.sortingOrder, r.transform().position().z,
                               seq++, &r, nullptr});
        });
    scene.ForEach<Canvas>([&](Canvas& c) {
        // A nested canvas gets no entry of its own; the root's entry fixes its place among the
        // other items.
        if (c.enabled() && c.renderMode == Canvas::RenderMode::WorldSpace && c.isRootCanvas())
            out.push_back({SortingLayers::OrderOf(c.sortingLayerID()), c.sortingOrder, c.transform().position().z,
                           seq++, nullptr, &c});
    });
    std::sort(out.begin(), out.end(), WorldBefore);
}

void CollectOverlays(const Scene& scene, std::vector<CanvasItem>& out) {
    out.clear();
    int seq = 0;
    scene.ForEach<Canvas>([&](Canvas& c) {
        if (c.enabled() && c.renderMode == Canvas::RenderMode::ScreenSpaceOverlay && c.isRootCanvas())
            out.push_back({SortingLayers::OrderOf(c.sortingLayerID()), c.sortingOrder, seq++, &c});
    });
    std::sort(out.begin(), out.end(), CanvasBefore);
}

std::string AssetDir() {
    // A folder named in the engine's config wins; the search runs only when there is no engine or
    // its setting is empty.
    if (Engine::HasCurrent() && !Engine::Current().config().assetDir.empty()) return Engine::Current().config().assetDir;
    return FindAssetFolder().found;
}

}  // namespace

void RenderSystem::Init() {
    // A failure here is only logged, and the game goes on without text.
    if (!Font::Init(AssetDir())) SDL_Log("inkfuse: text is off: %s", SDL_GetError());
}

void RenderSystem::Shutdown() {
    Font::Shutdown();
    RenderContext::ForgetRetired();
    Frame& f = Shared();
    // The entries point into scenes, so none are kept past shutdown.
    f.world.clear();
    f.overlays.clear();
    f.worldCanvases.clear();
}

void RenderSystem::Draw(Scene& scene, SDL_Renderer* renderer, int width, int height) {
    if (!renderer) return;
    Frame& f = Shared();
    const View view = View::Make(scene, width, height);
    RenderContext& ctx = f.ctx;
    ctx.Begin(renderer, view);

    // The clear is always opaque: the camera colour's alpha is ignored, and without a camera the
    // screen is cleared to black.
    const SDL_Color bg = RenderContext::ToSDL(view.camera ? view.camera->backgroundColor : Color::Black());
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);

    // The world needs a camera; screen canvases do not.
    if (view.camera) {
        CollectWorld(scene, f.world, true);
        for (const WorldItem& item : f.world) {
            if (item.renderer)
                item.renderer->Render(ctx);
            else
                item.canvas->Render(ctx);
        }
    }
    CollectOverlays(scene, f.overlays);
    for (const CanvasItem& item : f.overlays) item.canvas->Render(ctx);
    ctx.End();
}

namespace {

// Outlives a single call because press and release usually come in different frames. The users
// below check the reference for null before touching the object.
Ref<Selectable>& Pressed() {
    static Ref<Selectable> pressed;
    return pressed;
}

// The selectable that takes the pointer at a screen position: the topmost object that takes
// the pointer, then the nearest selectable at or above it.
Selectable* HitSelectable(const Scene& scene, const View& view, const Vec2& screen) {
    Frame& f = Shared();
    const Vec2 pixel = view.ScreenToPixel(screen);
    GameObject* hit = nullptr;
    CollectOverlays(scene, f.overlays);
    for (auto it = f.overlays.rbegin(); it != f.overlays.rend() && !hit; ++it) hit = it->canvas->Raycast(view, pixel);
    // Overlays are drawn over the world, so a hit on one of them keeps the pointer from reaching
    // the world canvases.
    if (!hit && view.camera) {
        CollectWorld(scene, f.worldCanvases, false);
        for (auto it = f.worldCanvases.rbegin(); it != f.worldCanvases.rend() && !hit; ++it)
            hit = it->canvas->Raycast(view, pixel);
    }
    if (!hit) return nullptr;
    for (GameObject* go = hit; go; go = go->parent()) {
        // A disabled selectable is passed over and the climb goes on to its parents.
        if (Selectable* s = go->GetComponent<Selectable>(); s && s->enabled()) return s;
        // Tested after the selectable, so one on the canvas object itself still counts, but the
        // climb never leaves the nearest canvas.
        if (go->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

void UISystem::DispatchPointer(Scene& scene, const InputState& input) {
    Ref<Selectable>& pressed = Pressed();
    // Leaves before the view is built when nothing can happen, which includes a held pointer that
    // no selectable took.
    if (!input.pressed() && !input.released() && !(input.held() && pressed)) return;
    const Engine& e = Engine::Current();
    const View view = View::Make(scene, e.screenWidth(), e.screenHeight());
    const Vec2 at = input.position();

    if (input.pressed()) {
        if (Selectable* old = pressed.get()) old->pressed_ = false;
        pressed.reset();
        Selectable* s = HitSelectable(scene, view, at);
        // An object that is not interactable still takes the hit: the press is lost and does not
        // pass to what lies behind it.
        if (s && s->IsInteractable()) {
            pressed = s;
            s->pressed_ = true;
            s->ApplyTint();
            s->OnPointerDown(at);
        }
    } else if (input.held() && !input.released()) {
        // Drags go to the pressed selectable wherever the pointer is now, even outside its rect.
        if (Selectable* s = pressed.get(); s && s->IsInteractable()) s->OnPointerDrag(at);
    }

    // Not an else branch, so a press and a release arriving in the same call are both handled, in
    // that order.
    if (input.released()) {
        Selectable* s = pressed.get();
        // Cleared before the callbacks, so during OnPointerUp no press is on record.
        pressed.reset();
        if (!s) return;
        s->pressed_ = false;
        s->ApplyTint();
        // The release counts as over only if a fresh hit test finds the same selectable, so
        // sliding off, or something now covering it, gives false.
        const bool over = s->IsInteractable() && HitSelectable(scene, view, at) == s;
        s->OnPointerUp(at, over);
    }
}

bool UISystem::ButtonScreenCenter(Scene& scene, std::string_view objectName, Vec2& out) {
    const Engine& e = Engine::Current();
    const View view = View::Make(scene, e.screenWidth(), e.screenHeight());
    bool found = false;
    scene.ForEach<Button>([&](Button& b) {
        // The flag makes the first match stand, since the loop visits the remaining buttons too. A
        // button of that name under no root canvas is skipped and the search goes on; if none
        // fits, `out` is left untouched.
        if (found || b.gameObject()->name != objectName) return;
        UIFrame f;
        if (!RectTransform::FrameOf(*b.gameObject(), view, f)) return;
        out = view.PixelToScreen(Apply(f.toPixels, f.rect.center()));
        found = true;
    });
    return found;
}

}  // namespace engine
