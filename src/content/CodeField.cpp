/*
 * Collects typed and pasted characters into a filtered value and draws its tail with a caret. Text
 * enters through Append, which enforces the character range and length limit, and Redraw turns the
 * value and focus state into what is shown. Update does nothing without the focus.
 */
#include "content/CodeField.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/Clipboard.h"

namespace inkfuse {

namespace {

constexpr float kBlink = 0.5f;  // real seconds the caret is on, then off

}  // namespace

void CodeField::SetValue(std::string v) {
    value_.clear();
    Append(v);
}

void CodeField::Append(const std::string& s) {
    for (char c : s) {
        if (value_.size() >= maxLength) break;
        // Bytes of multibyte UTF-8 characters fail this test whether char is signed or not, so
        // they are dropped whole.
        if (c > ' ' && c < 0x7f) value_ += c;
    }
    Redraw();
}

void CodeField::Focus() {
    focused_ = true;
    caretOn_ = true;
    blink_ = 0;
    engine::Input::SetTextInput(true);
    Redraw();
}

void CodeField::Blur() {
    // A field without the focus leaves text input alone, as another field may be using it.
    if (focused_) engine::Input::SetTextInput(false);
    focused_ = false;
    caretOn_ = false;
    Redraw();
}

void CodeField::OnDisable() { Blur(); }

void CodeField::Update() {
    if (!focused_) return;
    bool changed = false;
    if (const std::string& typed = engine::Input::inputString(); !typed.empty()) {
        Append(typed);
        changed = true;
    }
    for (int i = engine::Input::backspaceCount(); i > 0 && !value_.empty(); --i) {
        value_.pop_back();
        changed = true;
    }
    if (engine::Input::GetPasteDown()) {
        Append(Clipboard::Get());
        changed = true;
    }
    blink_ += engine::Time::unscaledDeltaTime();
    if (changed) {
        // The caret stays lit while typing.
        blink_ = 0;
        caretOn_ = true;
    } else if (blink_ >= kBlink) {
        blink_ = 0;
        caretOn_ = !caretOn_;
        changed = true;
    }
    if (changed) Redraw();
    // Enter comes last, so the callback sees characters typed or pasted in this same frame.
    if (engine::Input::GetEnterDown() && onSubmit) onSubmit();
}

void CodeField::Redraw() {
    if (placeholder) placeholder->gameObject()->SetActive(value_.empty() && !focused_);
    if (!text) return;
    shown_.clear();
    if (value_.size() > shownChars) {
        shown_ += "\xE2\x80\xA6";  // an ellipsis: the start scrolled out of the field
        // With 30 characters and room for 24, the copy starts at index 6.
        shown_.append(value_, value_.size() - shownChars, shownChars);
    } else {
        shown_ += value_;
    }
    if (caretOn_) shown_ += '|';
    if (text->text != shown_) text->text = shown_;
}

}  // namespace inkfuse
