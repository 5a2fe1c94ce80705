#pragma once
#include <string>
#include <string_view>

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
    // Typing into a text field: text as it was typed (UTF-8) and the editing keys.
    enum class EditKey { Backspace, Enter, Paste };
    void TypeText(std::string_view utf8) { typedQueued_ += utf8; }
    void Key(EditKey k);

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
    const std::string& typed() const { return typed_; }
    int backspaces() const { return backspaces_; }
    bool enter() const { return enter_; }
    bool paste() const { return paste_; }

    // Whether a text field has the focus, so the window takes typing (and a phone shows its
    // keyboard) only while one does.
    bool textInputWanted = false;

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
    std::string typedQueued_, typed_;
    int backspacesQueued_ = 0, backspaces_ = 0;
    bool enterQueued_ = false, enter_ = false, pasteQueued_ = false, paste_ = false;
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
    // Text typed this frame, the backspaces pressed, and whether enter or paste (ctrl+V) was.
    static const std::string& inputString();
    static int backspaceCount();
    static bool GetEnterDown();
    static bool GetPasteDown();
    static void SetTextInput(bool on);
};

}  // namespace engine
