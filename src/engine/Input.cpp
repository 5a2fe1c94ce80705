/*
 * Collects pointer and key events as they arrive and turns them into one stable snapshot per
 * frame. The event methods write only queued and raw fields; Latch copies these into the fields
 * the getters return and clears the queues. Input's static calls read that snapshot from the
 * current engine, so answers do not change between two latches.
 */
#include "engine/Input.h"

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace engine {

void InputState::PointerDown(const Vec2& screen) {
    // With several presses in one frame, the first one's position is kept.
    if (!downQueued_) pressPosition_ = screen;
    downQueued_ = true;
    rawHeld_ = true;
    rawPosition_ = screen;
}

void InputState::PointerMove(const Vec2& screen) { rawPosition_ = screen; }

void InputState::PointerUp(const Vec2& screen) {
    // A release without a known press is dropped, so the game never sees an up that had no down.
    if (rawHeld_ || downQueued_) upQueued_ = true;
    rawHeld_ = false;
    rawPosition_ = screen;
}

void InputState::EditDown(const Vec2& screen) {
    editDownQueued_ = true;
    rawEditHeld_ = true;
    rawPosition_ = screen;
}

void InputState::EditUp(const Vec2& screen) {
    rawEditHeld_ = false;
    rawPosition_ = screen;
}

void InputState::Latch() {
    pressed_ = downQueued_;
    released_ = upQueued_;
    // A tap that begins and ends within one frame still reads as held for that frame.
    held_ = rawHeld_ || pressed_;
    back_ = backQueued_;
    position_ = rawPosition_;
    bool keepUp = false;
    if (pressed_) {
        // A press is seen where it happened, however far the pointer went in the same frame;
        // the rest of the way (and a release elsewhere) comes in the next frame.
        position_ = pressPosition_;
        // Press at (10,10), drag to (50,10) and release in one frame: this frame reports the press
        // at (10,10), the next the release at (50,10). If the pointer did not move, both are
        // reported together.
        if (released_ && !(rawPosition_ == pressPosition_)) {
            released_ = false;
            held_ = true;
            keepUp = true;
        }
    }
    // Only the queued events are cleared; the raw held flag and position carry over until another
    // event changes them.
    downQueued_ = backQueued_ = false;
    upQueued_ = keepUp;
    editPressed_ = editDownQueued_;
    editHeld_ = rawEditHeld_ || editPressed_;
    wheel_ = wheelQueued_;
    editDownQueued_ = false;
    wheelQueued_ = 0;
    // Swapped, so both buffers keep their room and a frame of typing allocates nothing.
    typed_.swap(typedQueued_);
    // After the swap the queue holds the previous frame's text, which must not be delivered again.
    typedQueued_.clear();
    backspaces_ = backspacesQueued_;
    enter_ = enterQueued_;
    paste_ = pasteQueued_;
    backspacesQueued_ = 0;
    enterQueued_ = pasteQueued_ = false;
}

void InputState::Key(EditKey k) {
    switch (k) {
        // Backspaces are counted so that none is lost in a slow frame; repeated Enter or Paste
        // within a frame merges into one.
        case EditKey::Backspace: ++backspacesQueued_; break;
        case EditKey::Enter: enterQueued_ = true; break;
        case EditKey::Paste: pasteQueued_ = true; break;
    }
}

// Refers to the live buffer, whose content is replaced at the next latch; copy it to keep it
// longer.
const std::string& Input::inputString() { return Engine::Current().input().typed(); }
int Input::backspaceCount() { return Engine::Current().input().backspaces(); }
bool Input::GetEnterDown() { return Engine::Current().input().enter(); }
bool Input::GetPasteDown() { return Engine::Current().input().paste(); }
// Takes effect at once, without waiting for a latch.
void Input::SetTextInput(bool on) { Engine::Current().input().textInputWanted = on; }

bool Input::GetPointerDown() { return Engine::Current().input().pressed(); }
bool Input::GetPointer() { return Engine::Current().input().held(); }
bool Input::GetPointerUp() { return Engine::Current().input().released(); }
Vec2 Input::pointerPosition() { return Engine::Current().input().position(); }
bool Input::GetBackDown() { return Engine::Current().input().back(); }
bool Input::GetEditPointerDown() { return Engine::Current().input().editPressed(); }
bool Input::GetEditPointer() { return Engine::Current().input().editHeld(); }
float Input::wheelDelta() { return Engine::Current().input().wheel(); }

Vec3 Input::pointerWorldPosition() {
    Camera* cam = Camera::main();
    const Vec2 p = pointerPosition();
    // Without a main camera the screen pixels themselves are returned as the world position.
    if (!cam) return {p.x, p.y, 0};
    Vec3 w = cam->ScreenToWorldPoint(Vec3(p, 0));
    w.z = 0;
    return w;
}

}  // namespace engine
