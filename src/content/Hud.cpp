/*
 * Lays out the play scene's screen UI in code and returns a Hud of raw pointers that the other
 * builders attach behaviour to. BuildHud works from the top bar down to the result panels. It sets
 * no click handlers itself: the navigation and offer builders add them later, finding some objects
 * by name or by child index, so names and child order matter here. BuildStageClock needs a Hud
 * that BuildHud has filled, because it takes the clock slider from it and hangs the bomb timeline
 * and the tally on that bar.
 */
#include "content/Hud.h"

#include <memory>
#include <string>

#include "bombs/BombTimeLineController.h"
#include "bombs/LifeController.h"
#include "content/Art.h"
#include "content/HudMarks.h"
#include "content/InkUsedLabel.h"
#include "content/PanelPop.h"
#include "content/StarFlyIn.h"
#include "content/ThrowClips.h"
#include "content/UiKit.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "lines/InkController.h"
#include "progress/ComfortSettings.h"
#include "stage/SceneNames.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

const Color kInk = Color::Hex(0x1d2d44);
const Color kWhite = Color::White();

// Anchored to the middle of its parent's right edge. The lit and the lost picture fill the same
// square, so only one should be active at a time; a new marker starts lit.
engine::Prefab StarMarker() {
    return engine::Prefab("StarMarker", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Place({1.0f, 0.5f}, {0, 0}, {76, 76});
        GameObject* lit = ui::Fill(root.scene(), &root, "Star");
        ui::AddImage(lit, art::StarLit())->raycastTarget = false;
        GameObject* lost = ui::Fill(root.scene(), &root, "Star_shadow");
        ui::AddImage(lost, art::StarShadow())->raycastTarget = false;
        lost->SetActive(false);
    });
}

// The gauge slides into view once play is near; "show" drives it.
std::shared_ptr<const engine::AnimatorController> GaugeShow() {
    // Each clip ignores the time it is given and holds one height. -40 is the resting place
    // BuildHud gives the gauge, and 120 puts its top edge 120 units above the top of the bar, out
    // of view. Only y is written, so the gauge keeps its sideways offset.
    auto pose = [](float y) {
        return [y](GameObject& root, float) {
            if (auto* rt = root.GetComponent<engine::RectTransform>()) rt->anchoredPosition.y = y;
        };
    };
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Shown", std::make_shared<engine::AnimationClip>("GaugeShown", 0.1f, true, pose(-40)));
    c->AddState("Hidden", std::make_shared<engine::AnimationClip>("GaugeHidden", 0.1f, true, pose(120)));
    c->AddTransition("Shown", "Hidden").WhenBool("show", false);
    c->AddTransition("Hidden", "Shown").WhenBool("show", true);
    return c;
}

// The card sits 60 units above its parent's middle. The title is 80 narrower than the card, so a
// width of 860 leaves it 780.
GameObject* Card(engine::Scene& scene, GameObject* parent, const char* name, Vec2 size, const char* title) {
    GameObject* card = ui::Rect(scene, parent, name, {0.5f, 0.5f}, {0, 60}, size);
    ui::AddImage(card, art::Panel());
    GameObject* t = ui::Rect(scene, card, "Title", {0.5f, 1.0f}, {0, -110}, {size.x - 80, 120});
    ui::AddText(t, title, 84, kInk);
    return card;
}

// With no sprite the image is a plain tinted sheet over the whole canvas. The alpha decides how
// much of the play scene stays visible behind the card.
GameObject* Dim(engine::Scene& scene, GameObject* canvas, const char* name, float alpha = 0.55f) {
    GameObject* panel = ui::Fill(scene, canvas, name);
    ui::AddImage(panel, nullptr, Color(0.05f, 0.08f, 0.12f, alpha));
    return panel;
}

}  // namespace

Hud BuildHud(engine::Scene& scene) {
    ComfortSettings::ApplyTextSize();
    Hud hud;
    GameObject* canvas = ui::Canvas(scene, "Canvas", 10);
    hud.canvas = canvas;

    GameObject* bar = ui::Rect(scene, canvas, "TopBar", {0.5f, 1.0f}, {0, 0}, {1080, 250}, {0.5f, 1.0f});
    ui::AddImage(bar, nullptr, Color(0.11f, 0.18f, 0.27f, 1.0f))->raycastTarget = false;
    // A lighter rule along the bottom edge sets the bar off from the sky.
    GameObject* rule = ui::Rect(scene, bar, "Rule", {0.5f, 0.0f}, {0, 0}, {1080, 8}, {0.5f, 0.0f});
    ui::AddImage(rule, nullptr, Color(0.2f, 0.3f, 0.42f, 1.0f))->raycastTarget = false;

    GameObject* stageNo = ui::Rect(scene, bar, "StageNo", {0.0f, 1.0f}, {36, -34}, {300, 80}, {0.0f, 1.0f});
    engine::Text* stageText = ui::AddText(stageNo, "Stage", 54, kWhite);
    stageText->alignment = engine::TextAnchor::MiddleLeft;
    hud.stageNoTxts.push_back(stageText);

    // Ink gauge: the ink bar (smoothed) under the preview of what the line being drawn leaves.
    GameObject* gauge = ui::Rect(scene, bar, "InkGauge", {0.5f, 1.0f}, {130, -40}, {520, 58}, {0.5f, 1.0f});
    auto* anim = gauge->AddComponent<engine::Animator>();
    anim->SetController(GaugeShow());
    // Without this the "Shown" state would see a false "show" and pass to "Hidden", lifting the
    // gauge out of view.
    anim->SetBool("show", true);
    GameObject* drop = ui::Rect(scene, gauge, "Drop", {0.0f, 0.5f}, {-50, 0}, {70, 70});
    ui::AddImage(drop, art::InkDrop())->raycastTarget = false;
    engine::Slider* vision = ui::Bar(scene, gauge, "InkLeft", {0.5f, 0.5f}, {0, 0}, {520, 58}, art::GaugeBack(),
                                     art::GaugeFill(Color::Hex(0xa9def9)));
    // Same place and size as the bar before it but with no back picture, so that bar stays visible
    // wherever the preview's fill does not reach.
    engine::Slider* preview = ui::Bar(scene, gauge, "InkPreview", {0.5f, 0.5f}, {0, 0}, {520, 58}, nullptr,
                                      art::GaugeFill(Color::Hex(0x3a86ff)), false);
    GameObject* inkObj = scene.CreateObject("Ink", gauge);
    auto* ink = inkObj->AddComponent<InkController>();
    ink->sliderVision = vision;
    ink->slider = preview;
    ink->starObj = StarMarker();
    hud.ink = ink;
    // Works on the markers that the controller lists in starUIs. Its minimum gap of 64 is less
    // than a marker's width of 76, so close neighbours may still overlap by 12.
    inkObj->AddComponent<StarMarkerSpacing>()->ink = ink;

    // Stage clock: runs down from full to empty; the tally icons sit on it.
    hud.clockSlider = ui::Bar(scene, bar, "TimeLine", {0.5f, 1.0f}, {0, -170}, {900, 34}, art::GaugeBack(),
                              art::GaugeFill(Color::Hex(0xffb703)));
    // The clock empties towards its start and its first throws sit at its full end; mirrored,
    // it reads left to right: what is done on the left, a "now" mark, what is coming on the right.
    GameObject* clockObj = hud.clockSlider->gameObject();
    // The flip applies to everything parented to the clock, which is why the tally icons carry a
    // flip of their own.
    clockObj->transform().SetLocalScale(engine::Vec3(-1, 1, 1));
    GameObject* now = ui::Rect(scene, clockObj, "Now", {0.5f, 0.5f}, {0, 0}, {48, 84});
    ui::AddImage(now, art::NowMark())->raycastTarget = false;
    // The mark is placed in the clock's own mirrored space. On a bar 900 wide, a value of 1 gives
    // x = 450, seen at the left end; a value of 0.25 gives -225, seen 225 right of the middle.
    auto* nowMark = clockObj->AddComponent<TimelineNowMark>();
    nowMark->slider = hud.clockSlider;
    nowMark->mark = now->GetComponent<engine::RectTransform>();

    // Left-handed play keeps the button under the left thumb, mirrored across the screen.
    const bool left = ComfortSettings::LeftHanded();
    // Anchor and offset must change sides together: 100 in from the left edge or 100 in from the
    // right. The hint button makes the opposite choice from the same setting, so the two never
    // share a corner.
    engine::Button* retry = ui::LabelButton(scene, canvas, "RetryButton", "", {left ? 0.0f : 1.0f, 1.0f},
                                            {left ? 100.0f : -100.0f, -330},
                                            {150, 150}, Color::Hex(0xffd166));
    ui::AddImage(ui::Rect(scene, retry->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {96, 96}), art::RetryIcon())
        ->raycastTarget = false;
    hud.retryBtn = retry->gameObject();

    // A small cue under the top bar while the stage gets ready; it lets every press through to
    // the gimmicks that may be dragged before the start.
    hud.startPanel = ui::Rect(scene, canvas, "StartPanel", {0.5f, 1.0f}, {0, -330}, {460, 130});
    ui::AddImage(hud.startPanel, art::Panel())->raycastTarget = false;
    GameObject* ready = ui::Rect(scene, hud.startPanel, "Title", {0.5f, 0.5f}, {0, 0}, {420, 110});
    // The escaped bytes are the UTF-8 form of the ellipsis. The text needs its raycast switched
    // off as well as the card, or it would catch presses itself.
    ui::AddText(ready, "Ready\xE2\x80\xA6", 72, kInk)->raycastTarget = false;

    // Dimmed lightly: the fireworks go on behind the card.
    hud.clearPanel = Dim(scene, canvas, "ClearPanel", 0.22f);
    // The clear card, bottom up: the buttons, the all-stars offer, the ink the clear took, the
    // stars, the title.
    GameObject* clearCard = Card(scene, hud.clearPanel, "Card", {860, 1000}, "Stage Clear!");
    clearCard->AddComponent<PanelPop>();
    for (int i = 0; i < 3; ++i) {
        // Gives x = -220, 0 and 220 for the three slots. The middle one is raised by 40, so the
        // row forms a shallow arch.
        const float x = (static_cast<float>(i) - 1.0f) * 220.0f;
        const float y = i == 1 ? 40.0f : 0.0f;
        GameObject* slot = ui::Rect(scene, clearCard, "StarSlot" + std::to_string(i), {0.5f, 0.5f}, {x, 110 + y},
                                    {190, 190});
        ui::AddImage(slot, art::StarShadow());
        GameObject* lit = ui::Fill(scene, slot, "Lit");
        ui::AddImage(lit, art::StarLit());
        lit->AddComponent<StarFlyIn>()->order = i;
        // The slot's own image is the empty star, so an unearned star needs no further work;
        // earning one means activating this child.
        lit->SetActive(false);
        // The Hud keeps the slot, not the lit star, so code that awards a star has to go through
        // the slot to its child.
        hud.clearStar[static_cast<size_t>(i)] = slot;
    }
    // Offsets here count up from the card's foot: this line at 465, the all-stars offer at 345 and
    // the navigation's round buttons at 150. Moving one means checking the others.
    GameObject* inkLine = ui::Rect(scene, clearCard, "InkUsed", {0.5f, 0.0f}, {30, 465}, {600, 80});
    ui::AddImage(ui::Rect(scene, inkLine, "Drop", {0.0f, 0.5f}, {10, 0}, {64, 64}), art::InkDrop())->raycastTarget =
        false;
    GameObject* inkText = ui::Rect(scene, inkLine, "Text", {0.5f, 0.5f}, {40, 0}, {520, 80});
    // Stays empty until the label is enabled and writes the numbers itself.
    inkLine->AddComponent<InkUsedLabel>()->text = ui::AddText(inkText, "", 50, kInk);
    // BuildRewardOffers looks this button up by the same constant and gives it its click. The
    // leading blanks push the words clear of the badge at the left end.
    engine::Button* allStars = ui::LabelButton(scene, clearCard, names::kAllStarButton, "      All 3 stars", {0.5f, 0.0f},
                                               {0, 345}, {560, 120}, Color::Hex(0xffd166));
    GameObject* badge = ui::Rect(scene, allStars->gameObject(), "VideoBadge", {0.0f, 0.5f}, {62, 0}, {84, 84});
    ui::AddImage(badge, art::VideoBadge())->raycastTarget = false;

    hud.failedPanel = Dim(scene, canvas, "FailedPanel");
    // The card must stay the panel's first child, here and on the clear panel, because the later
    // builders take child 0 as the card.
    GameObject* failCard = Card(scene, hud.failedPanel, "Card", {860, 820}, "Boom!");
    failCard->AddComponent<PanelPop>();
    // BuildHints finds this line by its name and moves it up by 40 when it makes room for the hint
    // offer.
    GameObject* hint = ui::Rect(scene, failCard, "Hint", {0.5f, 0.5f}, {0, 130}, {760, 100});
    ui::AddText(hint, "A bomb got away.", 56, kInk, false);

    // Only the start panel is switched off here; the clear and failed panels are still active when
    // the Hud is returned.
    hud.startPanel->SetActive(false);
    return hud;
}

}  // namespace inkfuse

namespace inkfuse {

namespace {

// Both images start without a sprite, so the icon shows no bomb picture until one is set on its
// children. As with the star marker, the shadow child starts inactive.
engine::Prefab TallyIcon() {
    return engine::Prefab("BombIcon", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {64, 64});
        // Upright again inside the mirrored clock.
        root.transform().SetLocalScale(engine::Vec3(-1, 1, 1));
        GameObject* bomb = ui::Fill(root.scene(), &root, "Bomb");
        ui::AddImage(bomb, nullptr)->raycastTarget = false;
        GameObject* shadow = ui::Fill(root.scene(), &root, "Bomb_shadow");
        ui::AddImage(shadow, nullptr)->raycastTarget = false;
        shadow->SetActive(false);
    });
}

}  // namespace

// Both controllers live on one object and refer to the same bar. The slider in the Hud must not be
// null, since it is dereferenced without a check.
void BuildStageClock(engine::Scene& scene, const Hud& hud) {
    const ThrowClips& clips = SharedThrowClips();
    GameObject* clock = scene.CreateObject("BombTimeLine");
    auto* timeline = clock->AddComponent<BombTimeLineController>();
    timeline->slider = hud.clockSlider;
    timeline->doorOpenAnim = clips.doorOpen;
    timeline->bombThrowingAnim = clips.throwing;
    timeline->threwTiming = clips.threwTiming;

    auto* tally = clock->AddComponent<LifeController>();
    tally->bombObj = TallyIcon();
    // Takes the bar's RectTransform, unlike the timeline's field of the same name, which takes the
    // Slider component.
    tally->slider = hud.clockSlider->gameObject()->GetComponent<engine::RectTransform>();
}

}  // namespace inkfuse
