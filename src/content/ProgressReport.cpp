/*
 * Adds three sections to the engine's report: stored progress, the home screen and the state of
 * saving. Each is a function that gathers its values from the preferences or the current scene
 * when it is called, so it reports that moment and not the time of registration. Missing things
 * are expected: without a scene or a HomeMaster the home section is null, and missing texts become
 * empty strings.
 */
#include "content/ProgressReport.h"

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Report.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progress/Const.h"
#include "progress/HomeMaster.h"
#include "progress/SaveNotice.h"
#include "progress/StageSelector.h"

namespace inkfuse {

namespace {

// True only if the object and all its parents are active, which is what counts for a panel.
// ShownSelf looks at the object's own flag, so a button still counts as shown while the panel
// around it is hidden.
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
bool ShownSelf(const engine::GameObject* go) { return go && go->activeSelf(); }

nlohmann::json Progress() {
    using engine::Preferences;
    nlohmann::json p = nlohmann::json::object();
    // Null marks a key that was never stored, which keeps it apart from a stored empty text or a
    // stored 0.
    p["ClearStage"] = Preferences::HasKey(Const::prefClearStage)
                          ? nlohmann::json(Preferences::GetString(Const::prefClearStage))
                          : nlohmann::json(nullptr);
    p["SelectedLevel"] = Preferences::HasKey(Const::prefSelectedLevel)
                             ? nlohmann::json(Preferences::GetInt(Const::prefSelectedLevel))
                             : nlohmann::json(nullptr);
    return p;
}

// The lock is tested first, so it wins if both panels are active. With neither active the stage
// counts as cleared.
const char* Look(const StageSelector& s) {
    if (ShownSelf(s.lockPanel)) return "locked";
    if (ShownSelf(s.releasePanel)) return "open";
    return "cleared";
}

nlohmann::json Home() {
    if (!engine::Engine::HasCurrent() || !engine::Engine::Current().hasScene()) return nullptr;
    HomeMaster* hm = engine::Engine::Current().scene().FindFirst<HomeMaster>(true);
    if (!hm) return nullptr;
    auto text = [](const engine::Text* t) { return t ? t->text : std::string(); };
    nlohmann::json h = nlohmann::json::object();
    h["level"] = hm->nowLevel;
    h["limitLevel"] = hm->limitLevel;
    h["panels"] = {{"top", Shown(hm->topPanel)}, {"levelSelect", Shown(hm->levelSelectPanel)},
                   {"setting", Shown(hm->settingPanel)}};
    h["stars"] = {{"total", text(hm->clearAllStarNumText)}, {"totalMax", text(hm->maxClearAllStarNumText)},
                  {"level", text(hm->clearStageStarNumText)}, {"levelMax", text(hm->maxClearStageStarNumText)}};
    h["locked"] = ShownSelf(hm->lockedImage);
    h["starsNeeded"] = text(hm->unlockStarNumText);
    h["prev"] = ShownSelf(hm->prevButton);
    h["next"] = ShownSelf(hm->nextButton);
    nlohmann::json buttons = nlohmann::json::array();
    for (engine::GameObject* go : hm->stageButtons) {
        const StageSelector* s = go ? go->GetComponent<StageSelector>() : nullptr;
        // Buttons waiting to be destroyed are left out, so a page that has just been rebuilt does
        // not list its old buttons beside the new ones.
        if (!s || go->destroyPending()) continue;
        int lit = 0;
        // A star is lit when its slot's first child is active; empty slots count as unlit.
        for (engine::GameObject* slot : s->stars)
            if (slot && slot->childCount() > 0 && slot->GetChild(0)->activeSelf()) ++lit;
        buttons.push_back({{"stage", s->stageNoForView()}, {"look", Look(*s)}, {"stars", lit}});
    }
    h["buttons"] = buttons;
    return h;
}

}  // namespace

void RegisterProgressReport() {
    engine::Report::AddSection("progress", [] { return Progress(); });
    engine::Report::AddSection("home", [] { return Home(); });
    engine::Report::AddSection("saving", [] {
        using engine::Preferences;
        nlohmann::json j = {{"readOnly", Preferences::readOnly()},
                            {"pendingFailures", Preferences::failedWrites()},
                            {"failedWrites", Preferences::totalFailedWrites()},
                            {"lastError", Preferences::lastError()}};
        const SaveNotice* notice = engine::Engine::HasCurrent() && engine::Engine::Current().hasScene()
                                       ? engine::Engine::Current().scene().FindFirst<SaveNotice>(true)
                                       : nullptr;
        // The text is given only while the notice is showing, otherwise null.
        j["notice"] = notice && notice->showing() && notice->label ? nlohmann::json(notice->label->text) : nullptr;
        return j;
    });
}

}  // namespace inkfuse
