#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace inkfuse {

// A one-line field for typing a code: while it has the focus it takes typed text (the window's
// text input is on only then), backspace, paste (ctrl+V) and enter, which submits. Codes are
// plain ASCII, so spaces and line breaks in what is typed or pasted are dropped. It shows the end
// of what was typed, with a blinking caret.
class CodeField : public engine::Component {
    INK_COMPONENT(CodeField, engine::Component)
public:
    engine::Text* text = nullptr;         // what was typed, and the caret
    engine::Text* placeholder = nullptr;  // shown while nothing is typed
    size_t maxLength = 8192;
    size_t shownChars = 24;  // the end that fits the field
    std::function<void()> onSubmit;

    const std::string& value() const { return value_; }
    void SetValue(std::string v);
    // Adds what may go into a code from `s`.
    void Append(const std::string& s);
    void Focus();
    void Blur();
    bool focused() const { return focused_; }

    void Update() override;
    void OnDisable() override;

private:
    void Redraw();

    std::string value_;
    std::string shown_;  // reused, so redrawing allocates only when the field grows
    bool focused_ = false;
    bool caretOn_ = false;
    float blink_ = 0;
};

}  // namespace inkfuse
