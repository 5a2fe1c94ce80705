#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

// A fading ribbon behind a moving object: the object's world position is sampled every frame
// (game time) and each sample lives `time` seconds. Samples sit in a fixed ring, so a long trail
// drops its oldest points instead of allocating.
class TrailRenderer : public Renderer {
    INK_COMPONENT(TrailRenderer, Renderer)
public:
    static constexpr int kCapacity = 256;

    float time = 0.5f;            // seconds a sample lives
    float startWidth = 0.2f;      // at the object
    float endWidth = 0.0f;        // at the oldest sample
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    float minVertexDistance = 0.05f;  // world units between kept samples

    TrailRenderer();
    void Clear() { count_ = 0; }
    int positionCount() const { return count_; }
    // i = 0 is the oldest sample.
    Vec2 GetPosition(int i) const;

    void OnEnable() override;
    void Update() override;
    void Render(RenderContext& ctx) override;

private:
    struct Point {
        Vec2 position;
        float time;
    };
    const Point& At(int i) const { return ring_[static_cast<size_t>((head_ + i) % kCapacity)]; }
    void Push(const Vec2& p, float t);
    void DropExpired(float now);

    std::vector<Point> ring_;
    int head_ = 0;   // index of the oldest sample
    int count_ = 0;
};

}  // namespace engine
