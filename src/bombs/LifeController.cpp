/*
 * Keeps the tally in the icons themselves: a bomb is still to be dealt with while its icon's
 * "Bomb" child is active, and GetLifeCount counts just those. SetBombUI adds icons, HandleBomb
 * switches one to its shadow, ResetUI switches them back for a new attempt, and DestroyAll empties
 * the map before a new schedule is laid out.
 */
#include "bombs/LifeController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "stage/Stage.h"

namespace inkfuse {

namespace {

void SetPicture(engine::GameObject* icon, const char* child, const std::string& path) {
    engine::GameObject* part = icon->Find(child);
    if (!part) return;
    if (auto* image = part->GetComponent<engine::Image>()) image->sprite = engine::Resources::Load<engine::Sprite>(path);
}

void ShowPart(engine::GameObject* icon, const char* child, bool show) {
    if (engine::GameObject* part = icon->Find(child)) part->SetActive(show);
}

}  // namespace

void LifeController::SetBombUI(const BombData* b, float maxtime) {
    if (!b || !slider) return;
    engine::GameObject* icon = scene().Instantiate(bombObj, slider->gameObject());

    // One icon per entry: a second call for the same entry replaces the first icon.
    auto [it, added] = bombUIs.try_emplace(b, icon);
    if (!added) {
        if (engine::GameObject* old = it->second.get()) scene().Destroy(old);
        it->second = icon;
    }

    const engine::Rect r = slider->rect();
    const float w = r.width();
    const float h = r.height();
    // Time runs from the right edge to the left, measured from the centre. With width 400 and
    // maxtime 20, an entry at 5 lands at 400 * 0.75 - 200 = 100, where the slider's value will be
    // 0.75 at that moment. A zero maxtime puts the icon at the right edge instead of dividing by
    // zero.
    const float x = maxtime != 0 ? w * (1 - b->time / maxtime) - w * 0.5f : w * 0.5f;
    icon->transform().SetLocalPosition(engine::Vec3(x, offSetY - h * 0.5f, 0));

    // The item's numeric value picks the picture files, so renumbering FALL_OBJECT means renaming
    // them too.
    const std::string kind = std::to_string(static_cast<int>(b->obj));
    SetPicture(icon, "Bomb", "BombUI/bombUI_" + kind);
    SetPicture(icon, "Bomb_shadow", "BombUI/sbombUI_" + kind);
}

void LifeController::ResetUI() {
    for (auto& [entry, ref] : bombUIs) {
        engine::GameObject* icon = ref.get();
        if (!icon) continue;
        ShowPart(icon, "Bomb", true);
        ShowPart(icon, "Bomb_shadow", false);
    }
}

void LifeController::HandleBomb(const BombData* bd) {
    // A bomb thrown without a schedule entry has no icon to mark.
    auto it = bombUIs.find(bd);
    if (it == bombUIs.end()) return;
    engine::GameObject* icon = it->second.get();
    if (!icon) return;
    engine::GameObject* bomb = icon->Find("Bomb");
    // An icon already switched is left as it is, so reporting the same bomb twice lowers the count
    // once.
    if (!bomb || !bomb->activeSelf()) return;
    bomb->SetActive(false);
    ShowPart(icon, "Bomb_shadow", true);
}

int LifeController::GetLifeCount() const {
    int n = 0;
    for (const auto& [entry, ref] : bombUIs) {
        engine::GameObject* icon = ref.get();
        if (!icon) continue;
        // The child's own flag: the slider may be hidden as a whole.
        if (engine::GameObject* bomb = icon->Find("Bomb"); bomb && bomb->activeSelf()) ++n;
    }
    return n;
}

void LifeController::DestroyAll() {
    for (auto& [entry, ref] : bombUIs)
        if (engine::GameObject* icon = ref.get()) scene().Destroy(icon);
    // The keys are bare addresses of schedule entries, so none may stay behind once those entries
    // are replaced.
    bombUIs.clear();
}

}  // namespace inkfuse
