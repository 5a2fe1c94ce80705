#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace inkfuse {

// A small strip that tells the player when progress could not be written (it is tried again at
// the next save), or that this copy of the game does not save because another one holds the
// data folder. It never blocks play: it shows for a few seconds of real time and hides.
class SaveNotice : public engine::Component {
    INK_COMPONENT(SaveNotice, engine::Component)
public:
    static constexpr const char* kNotSaved = "Progress not saved. Will try again.";
    static constexpr const char* kReadOnly = "Open twice: this copy will not save.";
    static constexpr float kShowSeconds = 4.0f;

    engine::GameObject* panel = nullptr;  // shown while the notice is up
    engine::Text* label = nullptr;

    void Start() override;
    void Update() override;

    bool showing() const { return left_ > 0; }

private:
    void Show(const char* text);

    int seenFailures_ = 0;
    float left_ = 0;
};

}  // namespace inkfuse
