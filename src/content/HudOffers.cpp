/*
 * Adds the rewarded video offers to the result cards. BuildRewardOffers creates the scene's
 * MovieRewardController, gives the clear card's existing all-stars button its action, then builds
 * the failed card's skip button, decline button and countdown around one shared MovieRetryButton.
 * It depends on BuildHud for the cards and on BuildStageNavigation for the buttons it collects by
 * name.
 */
#include "content/HudOffers.h"

#include "ads/MovieRetryButton.h"
#include "ads/MovieRewardController.h"
#include "ads/MovieStarButton.h"
#include "content/Art.h"
#include "content/Hud.h"
#include "content/RingCountdown.h"
#include "content/UiKit.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "stage/BtnController.h"
#include "stage/Nextload.h"
#include "stage/SceneNames.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;

namespace {

// Gives null for a missing panel or one without children, and callers then leave out that panel's
// offer.
GameObject* CardOf(GameObject* panel) { return panel && panel->childCount() > 0 ? panel->GetChild(0) : nullptr; }

}  // namespace

void BuildRewardOffers(engine::Scene& scene, const Hud& hud) {
    scene.CreateObject("MovieReward")->AddComponent<MovieRewardController>();
    // The lookup may find nothing when no navigation was built, so each handler tests the pointer
    // and still does its own work.
    BtnController* btn = scene.FindFirst<BtnController>(true);

    if (GameObject* card = CardOf(hud.clearPanel)) {
        if (GameObject* all = card->Find(names::kAllStarButton)) {
            auto* offer = all->AddComponent<MovieStarButton>();
            if (auto* b = all->GetComponent<engine::Button>()) b->onClick = [offer, btn] {
                    if (btn) btn->click();
                    offer->PlayMovie();
                };
        }
    }

    GameObject* card = CardOf(hud.failedPanel);
    if (!card) return;
    engine::Button* skip = ui::LabelButton(scene, card, "MovieRetryButton", "      Skip with a video", {0.5f, 0.0f},
                                           {0, 330}, {660, 120}, Color::Hex(0xffd166));
    GameObject* video = ui::Rect(scene, skip->gameObject(), "VideoBadge", {0.0f, 0.5f}, {62, 0}, {84, 84});
    ui::AddImage(video, art::VideoBadge())->raycastTarget = false;
    auto* offer = skip->gameObject()->AddComponent<MovieRetryButton>();
    skip->gameObject()->AddComponent<Nextload>();
    skip->onClick = [offer, btn] {
        if (btn) btn->click();
        offer->PlayMovie();
    };

    // The decline button stands where the held-back buttons will appear, with the seconds left.
    engine::Button* no = ui::LabelButton(scene, card, "NoThanksButton", "No thanks", {0.5f, 0.0f}, {-50, 150},
                                         {420, 130}, Color::Hex(0xe9ecef));
    // Accepting and declining go to the same offer object, which also holds the countdown text and
    // the buttons gathered below.
    no->onClick = [offer, btn] {
        if (btn) btn->click();
        offer->NoThanks();
    };
    // As a child of the decline button, the countdown disappears along with it.
    GameObject* badge = ui::Rect(scene, no->gameObject(), "CountDown", {1.0f, 0.5f}, {90, 0}, {130, 130});
    auto* ring = badge->AddComponent<RingCountdown>();
    ring->offer = offer;
    ring->ring = ui::AddImage(badge, art::CountdownRing(RingCountdown::kSteps, RingCountdown::kSteps));
    offer->countDown = ui::AddText(ui::Fill(scene, badge, "Count"), "2", 64, Color::White());
    offer->noThanksBtn = no->gameObject();
    // These names must match those given in BuildStageNavigation. A name that is not found is
    // skipped silently, so if the navigation is built later the list stays empty and no button is
    // held back.
    for (const char* name : {"FailedHomeButton", "FailedReloadButton"})
        if (GameObject* b = card->Find(name)) offer->buttons.push_back(b);
}

}  // namespace inkfuse
