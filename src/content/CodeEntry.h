#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace inkfuse {

class BtnController;
class CodeField;

// A card for typing or pasting a code: the field, a line that says what went wrong, and the
// Paste, Close and submit buttons (enter in the field submits too).
class CodeEntry : public engine::Component {
    INK_COMPONENT(CodeEntry, engine::Component)
public:
    CodeField* field = nullptr;
    engine::Text* message = nullptr;
    // Takes the code: "" when it was taken (the card closes), otherwise why not.
    std::function<std::string(const std::string&)> submit;

    void Open(const std::string& say);
    void Close();
    void Submit();
    void Paste();
    bool open() const;
    void Say(const std::string& s);
};

// Builds a closed entry over `parent` (a full-screen panel), its buttons named `name` + "Paste",
// "Close" and "Submit", its field `name` + "Field".
CodeEntry* BuildCodeEntry(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                          const std::string& title, const std::string& submitLabel, BtnController* btn);

}  // namespace inkfuse
