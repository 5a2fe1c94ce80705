/*
 * Converts between screen pixels and world units and picks a scene's main camera. Both conversions
 * measure from the screen's centre, where the camera's x and y lie, and scale by PixelsPerUnit;
 * the short overloads pass in the current Screen size. The shakeOffset plays no part in them.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Camera* Camera::main() {
    if (!Engine::HasCurrent() || !Engine::Current().hasScene()) return nullptr;
    return MainIn(Engine::Current().scene());
}

Camera* Camera::MainIn(const Scene& scene) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    scene.ForEach<Camera>([&](Camera& c) {
        if (!c.enabled()) return;
        // The null tests keep the first match of each kind, since later cameras are visited too.
        if (!first) first = &c;
        if (!tagged && c.gameObject()->CompareTag("MainCamera")) tagged = &c;
    });
    return tagged ? tagged : first;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height() > 0 ? Screen::height() : 1);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ScreenToWorldPoint(screen, Screen::width(), Screen::height());
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return WorldToScreenPoint(world, Screen::width(), Screen::height());
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, int width, int height) const {
    const Vec3 eye = transform().position();
    // World units per pixel: size 8 on a height of 1600 gives 100 pixels per unit, so 50 pixels
    // right of centre is 0.5 units.
    const float upp = 1.0f / PixelsPerUnit(height);
    return {eye.x + (screen.x - 0.5f * static_cast<float>(width)) * upp,
            eye.y + (screen.y - 0.5f * static_cast<float>(height)) * upp, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int width, int height) const {
    const Vec3 eye = transform().position();
    const float ppu = PixelsPerUnit(height);
    return {0.5f * static_cast<float>(width) + (world.x - eye.x) * ppu,
            0.5f * static_cast<float>(height) + (world.y - eye.y) * ppu, world.z - eye.z};
}

}  // namespace engine
