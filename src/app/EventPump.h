#pragma once
#include <SDL_events.h>

#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace app {

// Turns a window's SDL events into the engine's input and lifecycle calls. The mouse and the
// first finger down drive the one pointer; mouse events SDL makes from touches are dropped so
// a touch is never counted twice.
class EventPump {
public:
    explicit EventPump(engine::Engine& engine) : engine_(engine) {}

    // The window's size in points and its drawable size in pixels; the engine hears of the
    // latter (its screen follows every change).
    void SetWindowSize(int pointsW, int pointsH, int pixelsW, int pixelsH);
    void Handle(const SDL_Event& e);
    // Once a frame: the platform's text input follows whether a text field has the focus.
    void SyncTextInput();

    bool closed() const { return closed_; }
    // The window changed size since the last call (the caller re-reads the sizes).
    bool TakeResized() {
        const bool r = resized_;
        resized_ = false;
        return r;
    }

    // Window pixels (origin top left) to engine screen positions (origin at the bottom left of
    // the game's screen inside the window).
    engine::Vec2 FromPixels(float px, float py) const;

private:
    engine::Vec2 FromPoints(int x, int y) const;
    engine::Vec2 FromFinger(float nx, float ny) const;

    engine::Engine& engine_;
    float pointsToPixelsX_ = 1, pointsToPixelsY_ = 1;
    int pixelsW_ = 1, pixelsH_ = 1;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool closed_ = false;
    bool resized_ = false;
    bool textInput_ = true;  // SDL starts with it on; the first sync turns it off
};

}  // namespace app
