/*
 * Gives the play scene's buttons their actions: retry during play, and home, replay and next on
 * the result cards. BuildStageNavigation first creates one BtnController, and every handler calls
 * its click() before doing its own work. The round buttons are made here, while the retry button
 * comes ready-made from the Hud. It has to run after BuildHud, and before BuildRewardOffers, which
 * looks up the BtnController and the failed card's buttons.
 */
#include "content/HudButtons.h"

#include <string>

#include "content/Art.h"
#include "content/Hud.h"
#include "content/UiKit.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "stage/BtnController.h"
#include "stage/LoadScene.h"
#include "stage/MainController.h"
#include "stage/Nextload.h"
#include "stage/Reload.h"
#include "stage/RetryButton.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;

namespace {

// The x offset counts from the middle of the card's foot. The icon ignores raycasts so that a
// press on it reaches the button beneath.
engine::Button* RoundButton(engine::Scene& scene, GameObject* parent, const std::string& name, float x,
                            art::SpritePtr icon, Color face) {
    engine::Button* b = ui::LabelButton(scene, parent, name, "", {0.5f, 0.0f}, {x, 150}, {190, 190}, face);
    ui::AddImage(ui::Rect(scene, b->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {124, 124}), std::move(icon))
        ->raycastTarget = false;
    return b;
}

// A panel's card is its first child; its buttons sit in a row along its foot.
GameObject* CardOf(GameObject* panel) { return panel && panel->childCount() > 0 ? panel->GetChild(0) : nullptr; }

// The name matters to callers: BuildRewardOffers finds "FailedHomeButton" by it. The handler holds
// raw pointers, so the components must live as long as the button can be pressed.
void HomeButton(engine::Scene& scene, GameObject* card, const std::string& name, float x, BtnController* btn) {
    engine::Button* b = RoundButton(scene, card, name, x, art::HomeIcon(), Color::Hex(0xa9def9));
    auto* load = b->gameObject()->AddComponent<LoadScene>();
    load->sceneName = "home";
    b->onClick = [load, btn] {
        btn->click();
        load->Load();
    };
}

void ReplayButton(engine::Scene& scene, GameObject* card, const std::string& name, float x, BtnController* btn) {
    engine::Button* b = RoundButton(scene, card, name, x, art::RetryIcon(), Color::Hex(0xffd166));
    auto* reload = b->gameObject()->AddComponent<Reload>();
    b->onClick = [reload, btn] {
        btn->click();
        reload->ReLoad();
    };
}

}  // namespace

void BuildStageNavigation(engine::Scene& scene, const Hud& hud) {
    GameObject* nav = scene.CreateObject("Navigation");
    nav->AddComponent<MainController>();
    // Never null in the handlers below, so they call it without the check that the offers'
    // handlers make.
    auto* btn = nav->AddComponent<BtnController>();

    if (hud.retryBtn) {
        auto* retry = hud.retryBtn->AddComponent<RetryButton>();
        if (auto* b = hud.retryBtn->GetComponent<engine::Button>()) b->onClick = [retry, btn] {
                btn->click();
                retry->Click();
            };
    }

    if (GameObject* card = CardOf(hud.clearPanel)) {
        // Steps of 240 between buttons 190 wide leave gaps of 50. The failed card's pair at -130
        // and 130 has a gap of 70.
        HomeButton(scene, card, "ClearHomeButton", -240, btn);
        ReplayButton(scene, card, "ClearReloadButton", 0, btn);
        engine::Button* b = RoundButton(scene, card, "NextButton", 240, art::NextIcon(), Color::Hex(0x52b788));
        auto* next = b->gameObject()->AddComponent<Nextload>();
        b->onClick = [next, btn] {
            btn->click();
            next->Load(true);
        };
    }
    if (GameObject* card = CardOf(hud.failedPanel)) {
        HomeButton(scene, card, "FailedHomeButton", -130, btn);
        ReplayButton(scene, card, "FailedReloadButton", 130, btn);
    }
}

}  // namespace inkfuse
