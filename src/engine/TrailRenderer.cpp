/*
 * Update samples the object's position into a ring, and Render turns the surviving samples into a
 * strip of quads with two vertices per point. Both drop expired samples first, so the tail shrinks
 * even while nothing new is added.
 */
#include "engine/TrailRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RenderContext.h"
#include "engine/Time.h"

namespace engine {

namespace {
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

TrailRenderer::TrailRenderer() : ring_(kCapacity) {}

Vec2 TrailRenderer::GetPosition(int i) const { return At(i).position; }

void TrailRenderer::Push(const Vec2& p, float t) {
    // When full, the oldest slot is given up first: with head_ at 255 it wraps to 0, and the new
    // point lands in slot 255.
    if (count_ == kCapacity) {
        head_ = (head_ + 1) % kCapacity;
        --count_;
    }
    ring_[static_cast<size_t>((head_ + count_) % kCapacity)] = {p, t};
    ++count_;
}

void TrailRenderer::DropExpired(float now) {
    while (count_ > 0 && now - At(0).time > time) {
        head_ = (head_ + 1) % kCapacity;
        --count_;
    }
}

// A trail starts where the object is now, not where it was when last seen.
void TrailRenderer::OnEnable() { Clear(); }

void TrailRenderer::Update() {
    const float now = Time::time();
    DropExpired(now);
    if (!emitting) return;
    const Vec2 p(transform().position());
    if (count_ == 0 || glm::distance(At(count_ - 1).position, p) >= minVertexDistance) Push(p, now);
}

void TrailRenderer::Render(RenderContext& ctx) {
    const float now = Time::time();
    DropExpired(now);
    const bool live = emitting;
    // While emitting, the current position counts as an extra last point of age 0, so the ribbon
    // reaches the object between samples.
    const int n = count_ + (live ? 1 : 0);
    // One point spans no segment, and a zero lifetime would divide by zero in ageAt.
    if (n < 2 || time <= 0) return;
    const Vec2 headPos(transform().position());
    auto pointAt = [&](int i) { return i < count_ ? At(i).position : headPos; };
    auto ageAt = [&](int i) { return i < count_ ? std::clamp((now - At(i).time) / time, 0.0f, 1.0f) : 0.0f; };

    const glm::mat3& m = ctx.view().worldToPixels;
    SDL_Vertex* out = nullptr;
    const int base = ctx.AddVertices(2 * n, out);
    for (int i = 0; i < n; ++i) {
        const Vec2 p = pointAt(i);
        // Direction along the trail at this point, from its neighbours.
        Vec2 d = pointAt(std::min(i + 1, n - 1)) - pointAt(std::max(i - 1, 0));
        // Coinciding neighbours give no direction, so a fixed one avoids dividing by zero.
        const float len = glm::length(d);
        d = len > 1e-6f ? d / len : Vec2(1, 0);
        const float age = ageAt(i);
        // With the default widths, age 0.5 gives 0.1, half of it on each side.
        const float w = startWidth + (endWidth - startWidth) * age;
        const Vec2 side = Vec2(-d.y, d.x) * (0.5f * w);
        const SDL_Color c = RenderContext::ToSDL(Mix(startColor, endColor, age));
        const Vec2 a = Apply(m, p + side), b = Apply(m, p - side);
        out[2 * i] = {{a.x, a.y}, c, {0, 0}};
        out[2 * i + 1] = {{b.x, b.y}, c, {0, 0}};
    }
    for (int i = 0; i + 1 < n; ++i) {
        const int a0 = base + 2 * i, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
        ctx.AddTriangle(a0, b0, b1);
        ctx.AddTriangle(a0, b1, a1);
    }
}

}  // namespace engine
