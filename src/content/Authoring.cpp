/*
 * Builds the stage author's panel on the HUD canvas and wires its buttons to the tool components.
 * BuildAuthoring first puts the capture, retry and editor components on one object, then lays out
 * buttons and text rows, and last assigns the click handlers. After that, control runs from a
 * button through its handler into a component or GameMaster, and the outcome of a capture, unlock
 * or mode change comes back as label text. The handlers keep raw pointers to these components and
 * widgets, so those must live as long as the buttons can be clicked.
 */
#include "content/Authoring.h"

#include <optional>
#include <string>

#include "content/Hud.h"
#include "content/UiKit.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Clipboard.h"
#include "stage/CreateScriptable.h"
#include "stage/GameMaster.h"
#include "stage/MakeStageRetry.h"
#include "stage/StageEditor.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;

namespace {

const char* ModeName(GameMaster::MODE m) {
    switch (m) {
        case GameMaster::MODE::SNAP_DRAW: return "SNAP_DRAW";
        case GameMaster::MODE::SNAP_DRAW_NOTDESTROYED: return "SNAP_DRAW_NOTDESTROYED";
        case GameMaster::MODE::SNAP_DRAW_ALWAYSCOLLISION: return "SNAP_DRAW_ALWAYSCOLLISION";
        case GameMaster::MODE::FREE_DRAW: return "FREE_DRAW";
    }
    return "";
}

}  // namespace

void BuildAuthoring(engine::Scene& scene, const Hud& hud) {
    GameObject* tools = scene.CreateObject("Authoring");
    auto* capture = tools->AddComponent<CreateScriptable>();
    auto* retry = tools->AddComponent<MakeStageRetry>();
    auto* editor = tools->AddComponent<StageEditor>();

    GameObject* panel = ui::Rect(scene, hud.canvas, "AuthoringPanel", {0.5f, 0.0f}, {0, 330}, {1040, 300});
    engine::Button* captureBtn = ui::LabelButton(scene, panel, "CaptureButton", "Capture", {0.0f, 1.0f},
                                                 {200, -70}, {360, 120}, Color::Hex(0xffd166));
    engine::Button* retryBtn = ui::LabelButton(scene, panel, "MakeStageRetry", "Retry", {1.0f, 1.0f}, {-200, -70},
                                               {360, 120}, Color::Hex(0xa0d8ef));
    engine::Button* modeBtn = ui::LabelButton(scene, panel, "ModeButton", "FREE_DRAW", {0.5f, 1.0f}, {0, -70},
                                              {280, 120}, Color::Hex(0xcdeac0));
    engine::Button* anchorBtn = ui::LabelButton(scene, panel, "AnchorButton", "+ Anchor", {0.5f, 1.0f}, {0, -200},
                                                {280, 90}, Color::Hex(0xcdeac0));
    engine::Button* unlockBtn = ui::LabelButton(scene, panel, "ForcedClearButton", "Clear 1-N", {0.0f, 1.0f},
                                                {200, -200}, {320, 90}, Color::Hex(0xffd166));
    GameObject* inkRow = ui::Rect(scene, panel, "InkSettingsRow", {1.0f, 1.0f}, {-190, -200}, {340, 80});
    // With raycastTarget off, the strip does not catch pointer hits; the strips behind the path
    // and the code do the same.
    ui::AddImage(inkRow, nullptr, Color(1, 1, 1, 0.85f))->raycastTarget = false;
    engine::Text* inkLabel = ui::AddText(ui::Fill(scene, inkRow, "InkSettings"), "", 26, Color::Hex(0x1d2d44), false);
    editor->inkLabel = inkLabel;
    // Above the buttons, on a light strip so the path reads over the street.
    GameObject* pathRow = ui::Rect(scene, panel, "CapturePath", {0.5f, 1.0f}, {0, 30}, {1040, 64});
    ui::AddImage(pathRow, nullptr, Color(1, 1, 1, 0.85f))->raycastTarget = false;
    engine::Text* result = ui::AddText(pathRow, "", 30, Color::Hex(0x1d2d44), false);
    pathRow->SetActive(false);  // shown by the first capture
    // The capture's share code, wrapped over a few lines above the path.
    GameObject* codeRow = ui::Rect(scene, panel, "CaptureCode", {0.5f, 1.0f}, {0, 190}, {1040, 240});
    ui::AddImage(codeRow, nullptr, Color(1, 1, 1, 0.85f))->raycastTarget = false;
    engine::Text* codeText = ui::AddText(codeRow, "", 24, Color::Hex(0x1d2d44), false);
    codeText->wrap = true;
    codeRow->SetActive(false);

    captureBtn->onClick = [capture, result, pathRow, codeRow, codeText] {
        pathRow->SetActive(true);
        const std::optional<std::string> path = capture->Capture(GameMaster::stageNo);
        result->text = path ? "Saved " + *path : "Capture could not be written";
        // Read after Capture, and apart from its result: the code is shown and copied even when
        // the file could not be written, provided it is not empty.
        const std::string& code = capture->lastCode();
        codeRow->SetActive(!code.empty());
        // Without a code the row stays hidden and the clipboard keeps what it had.
        if (code.empty()) return;
        Clipboard::Set(code);
        // Spaces let the text wrap; a pasted code ignores them.
        std::string shown = "Share code (copied): ";
        // A code of 120 characters becomes pieces of 56, 56 and 8, as substr stops at the end of
        // the string. The clipboard already holds the unbroken code.
        for (size_t i = 0; i < code.size(); i += 56) shown += code.substr(i, 56) + " ";
        codeText->text = shown;
    };
    retryBtn->onClick = [retry] { retry->Retry(); };
    // Opens the home screen up to the stage being authored, to try its neighbours.
    unlockBtn->onClick = [tools, result, pathRow] {
        // Looked up on each click, not while building, so the panel can exist before a GameMaster
        // does; with none in the scene the click does nothing.
        GameMaster* gm = tools->scene().FindFirst<GameMaster>();
        if (!gm) return;
        gm->DebugForcedClear(GameMaster::stageNo);
        // Shares the row with the capture message, so whichever came last is shown.
        pathRow->SetActive(true);
        result->text = "Stages 1 to " + std::to_string(GameMaster::stageNo) + " cleared with 3 stars";
    };
    engine::Text* modeLabel = modeBtn->gameObject()->GetComponentInChildren<engine::Text>();
    if (modeLabel) modeLabel->fontSize = 26;
    modeBtn->onClick = [editor, modeLabel] {
        // NextMode supplies the mode, and the same value goes to SetMode and to the label, so the
        // two agree. The FREE_DRAW text from construction stands until the first click.
        const GameMaster::MODE next = editor->NextMode();
        editor->SetMode(next);
        if (modeLabel) modeLabel->text = ModeName(next);
    };
    // Every other anchor starts a line, so pairs come out ready to draw between.
    anchorBtn->onClick = [editor, n = 0]() mutable { editor->AddAnchor(n++ % 2 == 0); };
}

}  // namespace inkfuse
