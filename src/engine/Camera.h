#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;

// An orthographic 2D camera looking down -z at the xy plane from its transform's x, y.
// Screen positions are pixels with the origin at the bottom left.
class Camera : public Component {
    INK_COMPONENT(Camera, Component)
public:
    bool orthographic = true;     // the only projection we draw
    float orthographicSize = 8;   // half the visible height, in world units
    Color backgroundColor = Color::Hex(0x31475e);
    // Added to the view's centre when drawing only (a screen shake); never moves the transform.
    Vec2 shakeOffset{0, 0};

    // The first enabled camera tagged "MainCamera" in the active scene, else its first camera.
    static Camera* main();
    static Camera* MainIn(const Scene& scene);

    // Width over height of the screen.
    float aspect() const;
    // Pixels per world unit on a screen `screenHeight` pixels tall.
    float PixelsPerUnit(int screenHeight) const { return static_cast<float>(screenHeight) / (2.0f * orthographicSize); }

    // z: the screen point's distance in front of the camera, and back.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The same for a screen of the given size (the renderer's target may differ from Screen).
    Vec3 ScreenToWorldPoint(const Vec3& screen, int width, int height) const;
    Vec3 WorldToScreenPoint(const Vec3& world, int width, int height) const;
};

}  // namespace engine
