#include "content/HudHints.h"

#include <memory>

#include "ads/MovieHintButton.h"
#include "ads/MovieRewardController.h"
#include "content/Art.h"
#include "content/ArtKit.h"
#include "content/Hud.h"
#include "content/UiKit.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "progress/ComfortSettings.h"
#include "stage/BtnController.h"
#include "stage/GameMaster.h"
#include "stage/HintController.h"
#include "stage/HintSolution.h"
#include "stage/Reload.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using namespace art::kit;

namespace {

// Faint ink that still reads on the pale sky and the dark houses: a soft dark core with a light rim.
const Color kGhostInk = Color(0.14f, 0.15f, 0.23f, 0.5f);
const Color kGhostRim = Color(1, 1, 1, 0.55f);
// A gimmick's move is the gold of the handles, so it reads as "drag this there", not as a line.
const Color kMoveFill = Alpha(kYellow, 0.8f);

// Each drawn once, in world units along +x.
std::shared_ptr<const Sprite> LineDash() {
    static const auto s = Make({0.34f, 0.22f}, kCentre, [](Sprite& p) {
        p.RoundRect({0, 0}, {0.3f, 0.17f}, 0.085f, kGhostInk).Outline(kGhostRim, 0.035f);
    });
    return s;
}

std::shared_ptr<const Sprite> MoveDash() {
    static const auto s = Make({0.34f, 0.2f}, kCentre, [](Sprite& p) {
        p.RoundRect({0, 0}, {0.3f, 0.14f}, 0.07f, kMoveFill).Outline(Alpha(kInk, 0.6f), 0.03f);
    });
    return s;
}

std::shared_ptr<const Sprite> MoveHead() {
    static const auto s = Make({0.36f, 0.36f}, kCentre, [](Sprite& p) {
        p.Polygon({{-0.15f, -0.15f}, {0.15f, 0.0f}, {-0.15f, 0.15f}}, kMoveFill).Outline(Alpha(kInk, 0.6f), 0.03f);
    });
    return s;
}

std::shared_ptr<const Sprite> StartRing() {
    static const auto s = Make({0.5f, 0.5f}, kCentre, [](Sprite& p) {
        p.Ring({0, 0}, 0.12f, 0.19f, Alpha(kWhite, 0.75f)).Outline(Alpha(kInk, 0.5f), 0.03f);
    });
    return s;
}

std::shared_ptr<const Sprite> Dot() {
    static const auto s = Make({0.9f, 0.9f}, kCentre, [](Sprite& p) {
        p.Ring({0, 0}, 0.3f, 0.4f, Alpha(kYellow, 0.45f));
        p.Circle({0, 0}, 0.17f, kYellow).Outline(kInk, 0.05f);
        p.Circle({-0.05f, 0.05f}, 0.05f, Alpha(kWhite, 0.85f));
    });
    return s;
}

GameObject* CardOf(GameObject* panel) { return panel && panel->childCount() > 0 ? panel->GetChild(0) : nullptr; }

}  // namespace

void BuildHints(engine::Scene& scene, const Hud& hud) {
    auto* hints = scene.CreateObject("Hints")->AddComponent<HintController>();
    hints->dotSprite = Dot();
    hints->lineDash = LineDash();
    hints->moveDash = MoveDash();
    hints->startRing = StartRing();
    hints->arrowHead = MoveHead();
    auto* mrc = scene.FindFirst<MovieRewardController>(true);
    BtnController* btn = scene.FindFirst<BtnController>(true);

    // In play: a round button across from the retry button, shown after two failures.
    const bool left = ComfortSettings::LeftHanded();
    engine::Button* play = ui::LabelButton(scene, hud.canvas, "HintButton", "", {left ? 1.0f : 0.0f, 1.0f},
                                           {left ? -100.0f : 100.0f, -330}, {150, 150}, Color::Hex(0xa9def9));
    ui::AddImage(ui::Rect(scene, play->gameObject(), "Icon", {0.5f, 0.5f}, {0, 4}, {110, 110}), art::HintIcon())
        ->raycastTarget = false;
    GameObject* playBadge = ui::Rect(scene, play->gameObject(), "VideoBadge", {1.0f, 0.0f}, {-22, 22}, {64, 64});
    ui::AddImage(playBadge, art::VideoBadge())->raycastTarget = false;
    auto* playOffer = play->gameObject()->AddComponent<MovieHintButton>();
    playOffer->mrc = mrc;
    playOffer->hints = hints;
    playOffer->videoBadge = playBadge;
    play->onClick = [playOffer, btn] {
        if (btn) btn->click();
        playOffer->PlayMovie();
    };
    hints->playButton = play->gameObject();
    play->gameObject()->SetActive(false);

    // What the hint shows, for a few seconds after it is taken and at each start with it.
    // Over the pavement, where no line of a solution runs.
    GameObject* caption = ui::Rect(scene, hud.canvas, "HintCaption", {0.5f, 0.0f}, {0, 215}, {980, 96});
    ui::AddImage(caption, nullptr, Color(0.07f, 0.1f, 0.16f, 0.72f))->raycastTarget = false;
    hints->caption = ui::AddText(ui::Fill(scene, caption, "Text"), "", 44, Color::White());
    hints->caption->raycastTarget = false;
    hints->captionObj = caption;
    caption->SetActive(false);

    // Where the all-stars offer would be: a clear that followed the whole solution says why it
    // kept two stars.
    if (GameObject* clearCard = CardOf(hud.clearPanel)) {
        GameObject* note = ui::Rect(scene, clearCard, "HintCapNote", {0.5f, 0.0f}, {0, 345}, {720, 110});
        engine::Text* t = ui::AddText(note, "Solved with the whole solution shown: 2 stars at most", 38, kInk, false);
        t->wrap = true;
        t->raycastTarget = false;
        hints->capNote = note;
        note->SetActive(false);
    }

    // On the failed panel: the next hint, then the stage again with it. The card grows to make
    // room only where there is a solution to hint from.
    GameObject* card = CardOf(hud.failedPanel);
    if (!card || GameMaster::playingCode() || !HintSolution::Exists(GameMaster::stageNo)) return;
    if (auto* rt = card->GetComponent<engine::RectTransform>()) rt->sizeDelta.y += 150;
    if (GameObject* line = card->Find("Hint"))
        if (auto* rt = line->GetComponent<engine::RectTransform>()) rt->anchoredPosition.y += 40;
    engine::Button* offer = ui::LabelButton(scene, card, "FailedHintButton", "", {0.5f, 0.0f}, {0, 485},
                                            {760, 110}, Color::Hex(0xa9def9));
    GameObject* icon = ui::Rect(scene, offer->gameObject(), "Icon", {0.0f, 0.5f}, {84, 0}, {88, 88});
    ui::AddImage(icon, art::HintIcon())->raycastTarget = false;
    GameObject* badge = ui::Rect(scene, offer->gameObject(), "VideoBadge", {1.0f, 0.5f}, {-56, 0}, {72, 72});
    ui::AddImage(badge, art::VideoBadge())->raycastTarget = false;
    auto* panelOffer = offer->gameObject()->AddComponent<MovieHintButton>();
    panelOffer->mrc = mrc;
    panelOffer->hints = hints;
    panelOffer->restart = true;
    panelOffer->videoBadge = badge;
    if (GameObject* label = offer->gameObject()->Find("Label")) {
        panelOffer->label = label->GetComponent<engine::Text>();
        panelOffer->label->fontSize = 42;
    }
    offer->gameObject()->AddComponent<Reload>();
    offer->onClick = [panelOffer, btn] {
        if (btn) btn->click();
        panelOffer->PlayMovie();
    };
    hints->panelButton = offer->gameObject();
}

}  // namespace inkfuse
