#include "content/Hud.h"

#include <memory>
#include <string>

#include "bombs/BombTimeLineController.h"
#include "bombs/LifeController.h"
#include "content/Art.h"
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

GameObject* Card(engine::Scene& scene, GameObject* parent, const char* name, Vec2 size, const char* title) {
    GameObject* card = ui::Rect(scene, parent, name, {0.5f, 0.5f}, {0, 60}, size);
    ui::AddImage(card, art::Panel());
    GameObject* t = ui::Rect(scene, card, "Title", {0.5f, 1.0f}, {0, -110}, {size.x - 80, 120});
    ui::AddText(t, title, 84, kInk);
    return card;
}

GameObject* Dim(engine::Scene& scene, GameObject* canvas, const char* name) {
    GameObject* panel = ui::Fill(scene, canvas, name);
    ui::AddImage(panel, nullptr, Color(0.05f, 0.08f, 0.12f, 0.55f));
    return panel;
}

}  // namespace

Hud BuildHud(engine::Scene& scene) {
    ComfortSettings::ApplyTextSize();
    Hud hud;
    GameObject* canvas = ui::Canvas(scene, "Canvas", 10);
    hud.canvas = canvas;

    GameObject* bar = ui::Rect(scene, canvas, "TopBar", {0.5f, 1.0f}, {0, 0}, {1080, 250}, {0.5f, 1.0f});
    ui::AddImage(bar, nullptr, Color(0.11f, 0.18f, 0.27f, 0.82f))->raycastTarget = false;

    GameObject* stageNo = ui::Rect(scene, bar, "StageNo", {0.0f, 1.0f}, {36, -34}, {300, 80}, {0.0f, 1.0f});
    engine::Text* stageText = ui::AddText(stageNo, "Stage", 54, kWhite);
    stageText->alignment = engine::TextAnchor::MiddleLeft;
    hud.stageNoTxts.push_back(stageText);

    // Ink gauge: the ink bar (smoothed) under the preview of what the line being drawn leaves.
    GameObject* gauge = ui::Rect(scene, bar, "InkGauge", {0.5f, 1.0f}, {130, -40}, {520, 58}, {0.5f, 1.0f});
    auto* anim = gauge->AddComponent<engine::Animator>();
    anim->SetController(GaugeShow());
    anim->SetBool("show", true);
    GameObject* drop = ui::Rect(scene, gauge, "Drop", {0.0f, 0.5f}, {-50, 0}, {70, 70});
    ui::AddImage(drop, art::InkDrop())->raycastTarget = false;
    engine::Slider* vision = ui::Bar(scene, gauge, "InkLeft", {0.5f, 0.5f}, {0, 0}, {520, 58}, art::GaugeBack(),
                                     art::GaugeFill(Color::Hex(0xa9def9)));
    engine::Slider* preview = ui::Bar(scene, gauge, "InkPreview", {0.5f, 0.5f}, {0, 0}, {520, 58}, nullptr,
                                      art::GaugeFill(Color::Hex(0x3a86ff)), false);
    GameObject* inkObj = scene.CreateObject("Ink", gauge);
    auto* ink = inkObj->AddComponent<InkController>();
    ink->sliderVision = vision;
    ink->slider = preview;
    ink->starObj = StarMarker();
    hud.ink = ink;

    // Stage clock: runs down from full to empty; the tally icons sit on it.
    hud.clockSlider = ui::Bar(scene, bar, "TimeLine", {0.5f, 1.0f}, {0, -170}, {900, 34}, art::GaugeBack(),
                              art::GaugeFill(Color::Hex(0xffb703)));

    // Left-handed play keeps the button under the left thumb, mirrored across the screen.
    const bool left = ComfortSettings::LeftHanded();
    engine::Button* retry = ui::LabelButton(scene, canvas, "RetryButton", "", {left ? 0.0f : 1.0f, 1.0f},
                                            {left ? 100.0f : -100.0f, -330},
                                            {150, 150}, Color::Hex(0xffd166));
    ui::AddImage(ui::Rect(scene, retry->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {96, 96}), art::RetryIcon())
        ->raycastTarget = false;
    hud.retryBtn = retry->gameObject();

    hud.startPanel = Dim(scene, canvas, "StartPanel");
    Card(scene, hud.startPanel, "Card", {820, 420}, "Get ready!");

    hud.clearPanel = Dim(scene, canvas, "ClearPanel");
    GameObject* clearCard = Card(scene, hud.clearPanel, "Card", {860, 820}, "Stage Clear!");
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 220.0f;
        const float y = i == 1 ? 40.0f : 0.0f;
        GameObject* slot = ui::Rect(scene, clearCard, "StarSlot" + std::to_string(i), {0.5f, 0.5f}, {x, 60 + y},
                                    {190, 190});
        ui::AddImage(slot, art::StarShadow());
        GameObject* lit = ui::Fill(scene, slot, "Lit");
        ui::AddImage(lit, art::StarLit());
        lit->SetActive(false);
        hud.clearStar[static_cast<size_t>(i)] = slot;
    }
    engine::Button* allStars = ui::LabelButton(scene, clearCard, names::kAllStarButton, "All 3 stars",
                                               {0.5f, 0.0f}, {0, 130}, {520, 120}, Color::Hex(0xffd166));
    (void)allStars;

    hud.failedPanel = Dim(scene, canvas, "FailedPanel");
    GameObject* failCard = Card(scene, hud.failedPanel, "Card", {860, 640}, "Boom!");
    GameObject* hint = ui::Rect(scene, failCard, "Hint", {0.5f, 0.5f}, {0, 0}, {760, 100});
    ui::AddText(hint, "A bomb got away.", 56, kInk, false);

    hud.startPanel->SetActive(false);
    return hud;
}

}  // namespace inkfuse

namespace inkfuse {

namespace {

engine::Prefab TallyIcon() {
    return engine::Prefab("BombIcon", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {64, 64});
        GameObject* bomb = ui::Fill(root.scene(), &root, "Bomb");
        ui::AddImage(bomb, nullptr)->raycastTarget = false;
        GameObject* shadow = ui::Fill(root.scene(), &root, "Bomb_shadow");
        ui::AddImage(shadow, nullptr)->raycastTarget = false;
        shadow->SetActive(false);
    });
}

}  // namespace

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
    tally->slider = hud.clockSlider->gameObject()->GetComponent<engine::RectTransform>();
}

}  // namespace inkfuse
