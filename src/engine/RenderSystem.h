#pragma once
#include <string_view>

#include "engine/Math.h"

struct SDL_Renderer;

namespace engine {

class Scene;
class InputState;

// Draws a scene: the main camera's world (sprites, trails, world text, world-space canvases by
// sorting layer and order), then the screen-space canvases by sorting order.
class RenderSystem {
public:
    static void Init();      // fonts (SDL2_ttf); safe to call again
    static void Shutdown();
    static void Draw(Scene& scene, SDL_Renderer* renderer, int width, int height);
};

// Pointer events for UI buttons, and lookups the runner needs.
class UISystem {
public:
    // Called in the input phase of every frame, after the input has been latched.
    static void DispatchPointer(Scene& scene, const InputState& input);
    // Screen position (pixels, origin bottom left) of the centre of the active button object with
    // this name; false when there is none.
    static bool ButtonScreenCenter(Scene& scene, std::string_view objectName, Vec2& out);
};

}  // namespace engine
