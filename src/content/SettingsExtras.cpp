/*
 * Adds comfort switches and progress code buttons to the settings card, and a button for playing a
 * stage code to another panel. The click handlers outlive the build functions, so they hold copies
 * of pointers and share the waiting code and message line through shared pointers. Loading
 * progress takes two steps: a code that passes the check is first stored and its stars compared
 * with the player's, and only the next tap applies it. A clipboard without a good code leads to a
 * typing panel that runs the same check.
 */
#include "content/SettingsExtras.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/CodeEntry.h"
#include "content/UiKit.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Preferences.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Clipboard.h"
#include "progress/ClearStage.h"
#include "progress/ComfortSettings.h"
#include "progress/Const.h"
#include "progress/HomeMaster.h"
#include "progress/ProgressCode.h"
#include "stage/BtnController.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;

namespace {

const Color kInk = Color::Hex(0x1d2d44);
constexpr float kRow = 110, kGap = 22, kWidth = 700;

// May be null, so callers test it before use.
engine::Text* LabelOf(engine::Button* b) { return b->gameObject()->GetComponentInChildren<engine::Text>(); }

// Text that is empty or cannot be parsed counts as 0 stars, so a player without stored progress is
// shown 0.
int StarsIn(const std::string& text) {
    int sum = 0;
    if (std::optional<ClearStage> r = ClearStage::FromJson(text))
        for (int s : r->stars) sum += s;
    return sum;
}

// A line of feedback on a light strip, so it reads over the street too; hidden while empty.
class Message {
public:
    Message(engine::Scene& scene, GameObject* parent, const char* name, float y) {
        row_ = ui::Rect(scene, parent, name, {0.5f, 0.5f}, {0, y}, {kWidth + 60, 100});
        ui::AddImage(row_, nullptr, Color(1, 1, 1, 0.9f))->raycastTarget = false;
        text_ = ui::AddText(ui::Fill(scene, row_, "Text"), "", 34, kInk, false);
        text_->wrap = true;
        row_->SetActive(false);
    }
    // An empty string hides the whole strip, not just its text.
    void Say(const std::string& s) {
        text_->text = s;
        row_->SetActive(!s.empty());
    }

private:
    GameObject* row_ = nullptr;
    engine::Text* text_ = nullptr;
};

}  // namespace

float BuildSettingsExtras(engine::Scene& scene, GameObject* card, BtnController* btn, float top) {
    // y is the centre of the next row, hence half a row below top. Each row then moves it down by
    // 132, the row height plus the gap.
    float y = top - kRow * 0.5f;
    // Adds one on/off row and moves y down. The lambda itself captures by reference and is only
    // called during the build, while the click handler it installs copies what it needs.
    auto toggle = [&](const char* name, const char* text, std::function<bool()> get, std::function<void(bool)> set) {
        engine::Button* b = ui::LabelButton(scene, card, name, "", {0.5f, 0.5f}, {0, y}, {kWidth, kRow},
                                            Color::Hex(0xcdeac0));
        engine::Text* label = LabelOf(b);
        if (label) label->fontSize = 44;
        // Asks get() again each time, so the label shows the stored setting and not a copy of it.
        auto show = [label, text, get] {
            if (label) label->text = std::string(text) + (get() ? ": On" : ": Off");
        };
        show();
        b->onClick = [btn, get, set, show] {
            if (btn) btn->click();
            set(!get());
            show();
        };
        y -= kRow + kGap;
    };
    toggle("LeftHandedButton", "Left-handed", ComfortSettings::LeftHanded, ComfortSettings::SetLeftHanded);
    toggle("ReducedMotionButton", "Reduced motion", ComfortSettings::ReducedMotion, ComfortSettings::SetReducedMotion);
    toggle("LargerTextButton", "Larger text", ComfortSettings::LargerText, ComfortSettings::SetLargerText);

    engine::Button* exportBtn = ui::LabelButton(scene, card, "ExportProgressButton", "Copy progress code", {0.5f, 0.5f},
                                                {0, y}, {kWidth, kRow}, Color::Hex(0xa9def9));
    y -= kRow + kGap;
    engine::Button* importBtn = ui::LabelButton(scene, card, "ImportProgressButton", "Load progress code", {0.5f, 0.5f},
                                                {0, y}, {kWidth, kRow}, Color::Hex(0xa9def9));
    // From the centre of the last button: half a row, the gap, then half of the 100 high message
    // strip. After the further 50 below, y is the strip's lower edge, which is returned as top -
    // 760.
    y -= kRow * 0.5f + kGap + 50;
    auto message = std::make_shared<Message>(scene, card, "ProgressMessage", y);
    y -= 50;
    for (engine::Button* b : {exportBtn, importBtn})
        if (engine::Text* l = LabelOf(b)) l->fontSize = 44;

    // A checked code waits here until the player confirms that it replaces their progress.
    auto pending = std::make_shared<std::string>();
    engine::Text* importLabel = LabelOf(importBtn);
    // Forgets the waiting code and restores the label together, so the button never offers a
    // replacement that is no longer pending.
    auto resetImport = [pending, importLabel] {
        pending->clear();
        if (importLabel) importLabel->text = "Load progress code";
    };
    exportBtn->onClick = [btn, message, resetImport] {
        if (btn) btn->click();
        // Exporting calls off an import that is waiting for its second tap.
        resetImport();
        const std::string code = ProgressCode::Export();
        Clipboard::Set(code);
        const std::string dir = std::filesystem::path(engine::Preferences::path()).parent_path().string();
        const std::optional<std::string> file = ProgressCode::WriteFile(dir, code);
        message->Say("Progress code copied" + (file ? " and saved to " + *file : std::string(".")));
    };
    // A checked code (pasted or typed) waits for the second tap.
    auto ask = [message, pending, importLabel](const std::string& text) {
        *pending = text;
        if (importLabel) importLabel->text = "Yes, replace my progress";
        // Both star counts are shown so the player can see what would be lost before agreeing.
        const int now = StarsIn(engine::Preferences::GetString(Const::prefClearStage, ""));
        message->Say("Replace your progress (" + std::to_string(now) + " stars) with the code's (" +
                     std::to_string(StarsIn(text)) + " stars)?");
    };
    // Without a good code on the clipboard the player types one.
    CodeEntry* entry = BuildCodeEntry(scene, card->parent() ? card->parent() : card, "ProgressCodeEntry",
                                      "Load progress code", "Check", btn);
    if (HomeMaster* hm = scene.FindFirst<HomeMaster>(true)) hm->overlays.push_back(entry->gameObject());
    // The returned text is the error to show; an empty one means the code was accepted. Even then
    // nothing is replaced yet, as ask() only stores the code for the next tap on the import
    // button.
    entry->submit = [ask](const std::string& code) -> std::string {
        const ProgressCode::Checked checked = ProgressCode::Check(code);
        if (!checked.text) return checked.error;
        ask(*checked.text);
        return "";
    };
    importBtn->onClick = [btn, message, pending, resetImport, ask, entry] {
        if (btn) btn->click();
        // Second tap: the stored code is applied, not whatever the clipboard holds by now. The
        // return keeps the clipboard from being checked again.
        if (!pending->empty()) {
            ProgressCode::Apply(*pending);
            resetImport();
            // The home screen's pages and totals were read at its start: build them afresh.
            engine::SceneManager::LoadScene("home");
            return;
        }
        const ProgressCode::Checked checked = ProgressCode::Check(Clipboard::Get());
        if (!checked.text) {
            // Clears any older feedback before the typing panel opens with the reason the
            // clipboard was refused.
            message->Say("");
            entry->Open(checked.error + ". Type the code, or copy it and press Paste.");
            return;
        }
        ask(*checked.text);
    };
    return y;
}

void BuildPlayCode(engine::Scene& scene, GameObject* panel, BtnController* btn, float y) {
    engine::Button* play = ui::LabelButton(scene, panel, "PlayCodeButton", "Play a code", {0.5f, 0.5f}, {0, y},
                                           {600, 130}, Color::Hex(0xcdeac0));
    if (engine::Text* l = LabelOf(play)) l->fontSize = 56;
    // Without a good code on the clipboard the player types one.
    CodeEntry* entry = BuildCodeEntry(scene, panel, "PlayCodeEntry", "Play a code", "Play", btn);
    if (HomeMaster* hm = scene.FindFirst<HomeMaster>(true)) hm->overlays.push_back(entry->gameObject());
    entry->submit = [panel](const std::string& code) -> std::string {
        // The HomeMaster is looked up at each use and may be missing, in which case nothing is
        // played and no error is given.
        HomeMaster* hm = panel->scene().FindFirst<HomeMaster>();
        return hm ? hm->PlayCode(code) : "";
    };
    play->onClick = [btn, panel, entry] {
        if (btn) btn->click();
        HomeMaster* hm = panel->scene().FindFirst<HomeMaster>();
        if (!hm) return;
        const std::string error = hm->PlayCode(Clipboard::Get());
        // PlayCode answers with an empty string when it has nothing to complain of, so the typing
        // panel opens only after an error.
        if (!error.empty()) entry->Open(error + ". Type the code, or copy it and press Paste.");
    };
}

}  // namespace inkfuse
