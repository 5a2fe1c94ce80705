/*
 * Builds and runs the code card, which takes text through a CodeField and hands it to the submit
 * callback. The Paste, Close and submit buttons and the field's enter key all lead into the
 * component's own methods. An error string from the callback keeps the card open with a message,
 * and an empty string clears and closes it. BuildCodeEntry wires the field and message but not the
 * callback, which the caller has to set.
 */
#include "content/CodeEntry.h"

#include "content/Art.h"
#include "content/CodeField.h"
#include "content/UiKit.h"
#include "engine/Button.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Clipboard.h"
#include "stage/BtnController.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;

namespace {

const Color kInk = Color::Hex(0x1d2d44);

}  // namespace

bool CodeEntry::open() const { return gameObject()->activeSelf(); }

// The message object is hidden for an empty string, so opening with no text also removes an old
// error.
void CodeEntry::Say(const std::string& s) {
    if (!message) return;
    message->text = s;
    message->gameObject()->SetActive(!s.empty());
}

void CodeEntry::Open(const std::string& say) {
    // Activated before the focus is given, since disabling the field's component blurs it.
    gameObject()->SetActive(true);
    Say(say);
    if (field) field->Focus();
}

void CodeEntry::Close() {
    // Blurring releases the window's text input. The typed text is kept, so reopening the card
    // shows it again.
    if (field) field->Blur();
    gameObject()->SetActive(false);
}

void CodeEntry::Submit() {
    // Until a callback is set, pressing submit does nothing at all.
    if (!field || !submit) return;
    if (field->value().empty()) {
        Say("Type a code first, or copy one and press Paste.");
        return;
    }
    // The submit may change the scene: the field is read before anything else happens.
    const std::string code = field->value();
    const std::string error = submit(code);
    if (error.empty()) {
        field->SetValue("");
        Close();
    } else {
        // The full stop is added here, so callbacks return their reason without one.
        Say(error + ".");
        field->Focus();
    }
}

void CodeEntry::Paste() {
    if (!field) return;
    // Clipboard text goes after what is already typed, and passes the field's own character filter
    // and length limit.
    field->Append(Clipboard::Get());
    field->Focus();
}

CodeEntry* BuildCodeEntry(engine::Scene& scene, GameObject* parent, const std::string& name, const std::string& title,
                          const std::string& submitLabel, BtnController* btn) {
    GameObject* dim = ui::Fill(scene, parent, name);
    ui::AddImage(dim, nullptr, Color(0.05f, 0.08f, 0.12f, 0.6f));
    auto* entry = dim->AddComponent<CodeEntry>();
    GameObject* card = ui::Rect(scene, dim, "Card", {0.5f, 0.5f}, {0, 120}, {940, 760});
    ui::AddImage(card, art::Panel());
    ui::AddText(ui::Rect(scene, card, "Title", {0.5f, 1.0f}, {0, -115}, {800, 110}), title, 72, kInk);

    // The field: a white strip with the text from its left edge.
    engine::Button* fieldBtn = ui::LabelButton(scene, card, name + "Field", "", {0.5f, 0.5f}, {0, 110}, {820, 120},
                                               Color::Hex(0xffffff));
    auto* field = fieldBtn->gameObject()->AddComponent<CodeField>();
    GameObject* typed = ui::Rect(scene, fieldBtn->gameObject(), "Typed", {0.5f, 0.5f}, {0, 0}, {740, 100});
    field->text = ui::AddText(typed, "", 42, kInk, false);
    field->text->alignment = engine::TextAnchor::MiddleLeft;
    // With raycasts off, a tap on the text reaches the field's button below it, which gives the
    // focus.
    field->text->raycastTarget = false;
    GameObject* hint = ui::Rect(scene, fieldBtn->gameObject(), "Placeholder", {0.5f, 0.5f}, {0, 0}, {740, 100});
    field->placeholder = ui::AddText(hint, "Tap here and type the code", 42, Color::Hex(0x8d99ae), false);
    field->placeholder->alignment = engine::TextAnchor::MiddleLeft;
    field->placeholder->raycastTarget = false;
    fieldBtn->onClick = [field] { field->Focus(); };
    field->onSubmit = [entry] { entry->Submit(); };
    entry->field = field;

    GameObject* say = ui::Rect(scene, card, "Message", {0.5f, 0.5f}, {0, -40}, {820, 130});
    entry->message = ui::AddText(say, "", 36, kInk, false);
    entry->message->wrap = true;
    say->SetActive(false);

    auto button = [&](const std::string& suffix, const std::string& label, float x, Color face,
                      std::function<void()> act) {
        engine::Button* b = ui::LabelButton(scene, card, name + suffix, label, {0.5f, 0.0f}, {x, 130}, {260, 120}, face);
        // btn may be null; the button's own action still runs then.
        b->onClick = [btn, act = std::move(act)] {
            if (btn) btn->click();
            act();
        };
    };
    // The buttons are 260 wide and 285 apart, which leaves gaps of 25.
    button("Paste", "Paste", -285, Color::Hex(0xa9def9), [entry] { entry->Paste(); });
    button("Close", "Close", 0, Color::Hex(0xe9ecef), [entry] { entry->Close(); });
    button("Submit", submitLabel, 285, Color::Hex(0x52b788), [entry] { entry->Submit(); });
    // Hidden once everything is wired; Open makes it visible.
    dim->SetActive(false);
    return entry;
}

}  // namespace inkfuse
