#pragma once
#include <SDL_render.h>

#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class Camera;
class Scene;
class Sprite;

// 2D affine matrices (glm::mat3 with a homogeneous third row) for drawing.
glm::mat3 Mat3From(const Mat4& m);  // the xy projection of a 3D transform
glm::mat3 Translate2(const Vec2& t);
glm::mat3 Scale2(const Vec2& s);
inline Vec2 Apply(const glm::mat3& m, const Vec2& p) { return Vec2(m * Vec3(p, 1.0f)); }
inline float Determinant2(const glm::mat3& m) { return m[0][0] * m[1][1] - m[1][0] * m[0][1]; }

// What the screen shows: its size and the main camera's mapping from world units to target
// pixels (origin top left, y down, as SDL draws).
struct View {
    int width = 0, height = 0;
    Camera* camera = nullptr;
    glm::mat3 worldToPixels{1.0f};
    float pixelsPerUnit = 1;

    static View Make(const Scene& scene, int width, int height);
    // Engine screen positions have their origin at the bottom left.
    Vec2 ScreenToPixel(const Vec2& screen) const { return {screen.x, static_cast<float>(height) - screen.y}; }
    Vec2 PixelToScreen(const Vec2& pixel) const { return {pixel.x, static_cast<float>(height) - pixel.y}; }
};

// A UI node's layout: its rect in its own units and the mapping from those units to pixels.
struct UIFrame {
    glm::mat3 toPixels{1.0f};
    Rect rect;
};

// The part of a shape that is kept: the union of up to two convex regions, each the
// intersection of up to two half-planes n.p <= d in pixels.
struct FillClip {
    struct Plane {
        Vec2 n;
        float d;
    };
    struct Region {
        Plane planes[2];
        int count = 0;
    };
    Region regions[2];
    int count = 0;

    // A half-plane given in the units of `toPixels`' source space, moved into pixels.
    static Plane ToPixels(const glm::mat3& toPixels, const Vec2& n, float d);
};

// The state of one Draw: target, view and a batch of untextured triangles that is flushed before
// any textured draw so the order of drawing is kept.
class RenderContext {
public:
    void Begin(SDL_Renderer* renderer, const View& view);
    // Flushes and frees the textures made for this draw only.
    void End();

    SDL_Renderer* renderer() const { return renderer_; }
    const View& view() const { return view_; }
    // A renderer without a window (a screenshot's) lives for one draw: its textures are too.
    bool persistent() const { return persistent_; }

    // A sprite's mesh through `toPixels`, colours multiplied by `tint`.
    void DrawSprite(const Sprite& sprite, const glm::mat3& toPixels, const Color& tint, const FillClip* clip = nullptr);
    // Space for `count` batched vertices; returns the index of the first one.
    int AddVertices(int count, SDL_Vertex*& out);
    void AddTriangle(int a, int b, int c);
    // A textured quad, corners in pixels: top left, top right, bottom right, bottom left.
    void DrawTexture(SDL_Texture* texture, const Vec2 corners[4], const Color& tint);
    void Flush();

    void KeepUntilEnd(SDL_Texture* texture) { temporary_.push_back(texture); }

    // A texture of a lasting renderer that is no longer needed; destroyed the next time that
    // renderer draws (it may be gone already when its user is destroyed).
    static void Retire(SDL_Renderer* renderer, SDL_Texture* texture);
    static void ForgetRetired();

    static SDL_Color ToSDL(const Color& c);

private:
    void ClipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const FillClip& clip);
    // Starts a run of opaque or of translucent triangles, drawing the run before it.
    void RunOf(bool opaque);
    void DrawRun();

    SDL_Renderer* renderer_ = nullptr;
    View view_;
    bool persistent_ = false;
    // A software target fills a blended triangle through a temporary surface of its own, an
    // opaque one in place: opaque triangles go in runs of their own, drawn without blending
    // (the same pixels, since blending full alpha replaces).
    bool splitOpaque_ = false;
    bool runOpaque_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_Texture*> temporary_;
};

}  // namespace engine
