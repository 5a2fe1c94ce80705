#pragma once
#include "engine/Math.h"

namespace engine {

// Raw pointer and key events of one frame, fed by SDL events or by a replay; latched at the
// start of the frame into what the game reads through Input.
class InputState {
public:
    // Screen positions in pixels, origin at the bottom left.
    void PointerDown(const Vec2& screen);
    void PointerMove(const Vec2& screen);
    void PointerUp(const Vec2& screen);
    void BackKey() { backQueued_ = true; }
    // The secondary button (right mouse button) and the wheel, used by authoring tools only.
    void EditDown(const Vec2& screen);
    void EditUp(const Vec2& screen);
    void Wheel(float steps) { wheelQueued_ += steps; }

    // Start of a frame: what was fed since the last latch becomes this frame's input.
    void Latch();

    bool pressed() const { return pressed_; }
    bool held() const { return held_; }
    bool released() const { return released_; }
    Vec2 position() const { return position_; }
    bool back() const { return back_; }
    bool editPressed() const { return editPressed_; }
    bool editHeld() const { return editHeld_; }
    float wheel() const { return wheel_; }

private:
    bool downQueued_ = false, upQueued_ = false, backQueued_ = false;
    bool rawHeld_ = false;
    Vec2 rawPosition_{0, 0};
    Vec2 pressPosition_{0, 0};
    bool pressed_ = false, held_ = false, released_ = false, back_ = false;
    Vec2 position_{0, 0};
    bool editDownQueued_ = false, rawEditHeld_ = false;
    bool editPressed_ = false, editHeld_ = false;
    float wheelQueued_ = 0, wheel_ = 0;
};

// What the game reads: the primary pointer (mouse button 0 or the first touch) and the back key.
class Input {
public:
    static bool GetPointerDown();  // pressed this frame
    static bool GetPointer();      // held
    static bool GetPointerUp();    // released this frame
    static Vec2 pointerPosition(); // screen pixels, origin bottom left
    static Vec3 pointerWorldPosition();  // through the main camera, z = 0
    static bool GetBackDown();
    // Authoring only: the secondary button and the wheel steps of this frame (up is positive).
    static bool GetEditPointerDown();
    static bool GetEditPointer();
    static float wheelDelta();
};

}  // namespace engine
