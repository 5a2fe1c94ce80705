/*
 * Turns sprite meshes into batched pixel-space triangles and hands them to SDL in drawing order.
 * Begin sets the target and view, the draw calls append vertices and indices, and End sends what
 * is left and frees the temporary textures. The batch is sent early when a textured quad comes up
 * or, on a software renderer, when triangles change between opaque and translucent. Clipped
 * sprites take a detour through a scratch buffer, where each triangle is cut before it joins the
 * batch. Retired textures wait in one list shared by all contexts.
 */
#include "engine/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
// How far edge-feather vertices reach out, in pixels.
constexpr float kFringePixels = 1.0f;

// The renderer is kept with the texture because only a Begin on that same renderer may destroy it.
struct Retired {
    SDL_Renderer* renderer;
    SDL_Texture* texture;
};
std::vector<Retired>& RetiredList() {
    static std::vector<Retired> list;
    return list;
}

// Expects t in 0 to 1; outside that range a colour channel could leave the range of a byte.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    SDL_Vertex v;
    v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
    v.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)};
    v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    return v;
}
}  // namespace

glm::mat3 Mat3From(const Mat4& m) {
    glm::mat3 r(1.0f);
    r[0] = Vec3(m[0][0], m[0][1], 0);
    r[1] = Vec3(m[1][0], m[1][1], 0);
    r[2] = Vec3(m[3][0], m[3][1], 1);
    return r;
}

glm::mat3 Translate2(const Vec2& t) {
    glm::mat3 r(1.0f);
    r[2] = Vec3(t, 1);
    return r;
}

glm::mat3 Scale2(const Vec2& s) {
    glm::mat3 r(1.0f);
    r[0][0] = s.x;
    r[1][1] = s.y;
    return r;
}

View View::Make(const Scene& scene, int width, int height) {
    View v;
    v.width = width;
    v.height = height;
    v.camera = Camera::MainIn(scene);
    // Without a camera or a height the mapping stays the identity and v.camera tells callers
    // whether there is a world to draw.
    if (v.camera && height > 0) {
        const Vec3 eye = v.camera->transform().position() + Vec3(v.camera->shakeOffset, 0);
        const float ppu = v.camera->PixelsPerUnit(height);
        v.pixelsPerUnit = ppu;
        glm::mat3 m(1.0f);
        m[0] = Vec3(ppu, 0, 0);
        m[1] = Vec3(0, -ppu, 0);
        // Puts the camera's eye at the middle of the target. At 1080 by 1920 with 100 pixels per
        // unit and the eye at the origin, world (1, 2) maps to pixel (640, 760).
        m[2] = Vec3(0.5f * static_cast<float>(width) - eye.x * ppu, 0.5f * static_cast<float>(height) + eye.y * ppu, 1);
        v.worldToPixels = m;
    }
    return v;
}

FillClip::Plane FillClip::ToPixels(const glm::mat3& toPixels, const Vec2& n, float d) {
    const glm::mat2 a(toPixels);
    const Vec2 t(toPixels[2]);
    // Normals go through the inverse transpose so that n.p <= d holds for the same points after
    // the move; `toPixels` must be invertible. With scale 2 and shift 10, x <= 5 becomes 0.5x <=
    // 10, which is x <= 20, the image of 5.
    const Vec2 np = glm::transpose(glm::inverse(a)) * n;
    return {np, d + glm::dot(np, t)};
}

SDL_Color RenderContext::ToSDL(const Color& c) {
    auto byte = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void RenderContext::Begin(SDL_Renderer* renderer, const View& view) {
    renderer_ = renderer;
    view_ = view;
    persistent_ = SDL_RenderGetWindow(renderer) != nullptr;
    vertices_.clear();
    indices_.clear();
    SDL_RendererInfo info;
    splitOpaque_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    runOpaque_ = false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    auto& retired = RetiredList();
    if (!retired.empty()) {
        // Entries of other renderers stay in the list until those renderers begin a draw of their
        // own.
        for (const Retired& r : retired)
            if (r.renderer == renderer) SDL_DestroyTexture(r.texture);
        retired.erase(std::remove_if(retired.begin(), retired.end(),
                                     [renderer](const Retired& r) { return r.renderer == renderer; }),
                      retired.end());
    }
}

void RenderContext::End() {
    Flush();
    for (SDL_Texture* t : temporary_) SDL_DestroyTexture(t);
    temporary_.clear();
    renderer_ = nullptr;
}

void RenderContext::Retire(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (texture) RetiredList().push_back({renderer, texture});
}

// The textures belong to their renderers, which free them when they go.
void RenderContext::ForgetRetired() { RetiredList().clear(); }

// `out` is good only until the next call, since growing the vector may move its storage. The
// returned index holds until Flush.
int RenderContext::AddVertices(int count, SDL_Vertex*& out) {
    const size_t base = vertices_.size();
    vertices_.resize(base + static_cast<size_t>(count));
    out = vertices_.data() + base;
    return static_cast<int>(base);
}

void RenderContext::AddTriangle(int a, int b, int c) {
    if (splitOpaque_) {
        const auto& v = vertices_;
        // The bitwise and of the three alphas is 255 only when each one is 255, so one translucent
        // corner makes the triangle translucent. Vertex colours must therefore be written before
        // AddTriangle is called.
        RunOf((v[static_cast<size_t>(a)].color.a & v[static_cast<size_t>(b)].color.a &
               v[static_cast<size_t>(c)].color.a) == 255);
    }
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void RenderContext::RunOf(bool opaque) {
    if (opaque == runOpaque_) return;
    DrawRun();
    runOpaque_ = opaque;
}

void RenderContext::DrawRun() {
    if (indices_.empty() || !renderer_) return;
    if (runOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    if (runOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Only the indices go. The vertices must stay, because triangles still to be added may use
    // vertices that were placed before this run was drawn.
    indices_.clear();
}

void RenderContext::Flush() {
    DrawRun();
    vertices_.clear();
}

void RenderContext::DrawSprite(const Sprite& sprite, const glm::mat3& m, const Color& tint, const FillClip* clip) {
    const auto& sv = sprite.vertices();
    const auto& si = sprite.indices();
    if (si.empty() || tint.a <= 0) return;
    const float det = Determinant2(m);
    // A flattened shape covers no area, and its matrix has no inverse for the normals below.
    if (std::fabs(det) < 1e-12f) return;
    // Normals go through the inverse transpose so feathering stays outward under any scale.
    const glm::mat2 normalMat = glm::transpose(glm::inverse(glm::mat2(m)));

    // Clipped shapes are transformed aside first and only their kept parts are batched.
    SDL_Vertex* out = nullptr;
    int base = 0;
    if (clip) {
        scratch_.resize(sv.size());
        out = scratch_.data();
    } else {
        base = AddVertices(static_cast<int>(sv.size()), out);
    }
    for (size_t i = 0; i < sv.size(); ++i) {
        const SpriteVertex& v = sv[i];
        Vec2 p = Apply(m, v.position);
        if (v.fringe.x != 0 || v.fringe.y != 0) {
            // The matrix gives only the direction; the reach is the fringe's own length in pixels.
            // Under a scale of 3, fringe (0, 1) becomes (0, 1/3) and is stretched back to (0, 1),
            // so the feather keeps its width at any zoom.
            const Vec2 n = normalMat * v.fringe;
            const float len = glm::length(n);
            if (len > 1e-12f) p += n * (glm::length(v.fringe) * kFringePixels / len);
        }
        out[i].position = {p.x, p.y};
        out[i].color = ToSDL(v.color * tint);
        out[i].tex_coord = {0, 0};
    }
    if (!clip) {
        if (splitOpaque_) {
            for (size_t i = 0; i + 2 < si.size(); i += 3)
                AddTriangle(base + si[i], base + si[i + 1], base + si[i + 2]);
        } else {
            for (int idx : si) indices_.push_back(base + idx);
        }
        return;
    }
    for (size_t i = 0; i + 2 < si.size(); i += 3)
        ClipTriangle(scratch_[static_cast<size_t>(si[i])], scratch_[static_cast<size_t>(si[i + 1])],
                     scratch_[static_cast<size_t>(si[i + 2])], *clip);
}

void RenderContext::ClipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const FillClip& clip) {
    // Each region cuts the whole triangle afresh and batches its own piece, so an area lying in
    // both regions is batched twice.
    for (int r = 0; r < clip.count; ++r) {
        const FillClip::Region& region = clip.regions[r];
        // Cutting a convex polygon with a half-plane adds at most one corner, so two planes turn 3
        // into at most 5. The bound of 7 below leaves room for the two vertices that one step can
        // write.
        SDL_Vertex poly[8] = {a, b, c};
        int n = 3;
        for (int k = 0; k < region.count && n > 0; ++k) {
            const FillClip::Plane& pl = region.planes[k];
            SDL_Vertex next[8];
            int m = 0;
            auto side = [&](const SDL_Vertex& v) { return pl.n.x * v.position.x + pl.n.y * v.position.y - pl.d; };
            for (int i = 0; i < n && m < 7; ++i) {
                const SDL_Vertex& p = poly[i];
                const SDL_Vertex& q = poly[(i + 1) % n];
                const float sp = side(p), sq = side(q);
                if (sp <= 0) next[m++] = p;
                // The edge crosses the plane, so the two distances differ and the division is
                // defined. With sp = -1 and sq = 3 the cut lies at t = 0.25 from p.
                if ((sp <= 0) != (sq <= 0)) next[m++] = Lerp(p, q, sp / (sp - sq));
            }
            std::copy(next, next + m, poly);
            n = m;
        }
        if (n < 3) continue;
        SDL_Vertex* out = nullptr;
        const int base = AddVertices(n, out);
        std::copy(poly, poly + n, out);
        // The piece is convex, so a fan from its first corner fills it.
        for (int i = 1; i + 1 < n; ++i) AddTriangle(base, base + i, base + i + 1);
    }
}

void RenderContext::DrawTexture(SDL_Texture* texture, const Vec2 corners[4], const Color& tint) {
    if (!texture || !renderer_) return;
    // The quad bypasses the batch, so the waiting triangles must go out first to stay beneath it.
    Flush();
    const SDL_Color c = ToSDL(tint);
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, c, uv[i]};
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, quad, 6);
}

}  // namespace engine
