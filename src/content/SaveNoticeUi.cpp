#include "content/SaveNoticeUi.h"

#include "content/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progress/SaveNotice.h"

namespace inkfuse {

void AddSaveNotice(engine::Scene& scene) {
    using engine::Color;
    engine::GameObject* canvas = ui::Canvas(scene, "SaveNoticeCanvas", 90);
    // A strip under the top edge, clear of the HUD's bar and of the banner at the bottom.
    engine::GameObject* strip = ui::Rect(scene, canvas, "SaveNotice", {0.5f, 1}, {0, -250}, {980, 110});
    ui::AddImage(strip, nullptr, Color(0.55f, 0.12f, 0.1f, 0.92f))->raycastTarget = false;
    engine::GameObject* text = ui::Fill(scene, strip, "SaveNoticeText");
    engine::Text* label = ui::AddText(text, "", 36, Color::White(), true);
    auto* notice = canvas->AddComponent<SaveNotice>();
    notice->panel = strip;
    notice->label = label;
}

}  // namespace inkfuse
