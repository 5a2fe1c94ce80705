/*
 * Draws the ads SDK's banner strip and full-screen card with engine UI, and drives the SDK once
 * per frame. Ensure finds or makes the host object, Awake builds both canvases hidden, and Update
 * ticks the SDK before copying its state into the widgets. State flows from Sdk to the widgets;
 * the one path back is the close button, which calls Sdk::CloseFullScreen. The Sync methods use
 * the pointers that the Build methods store, so Awake has to run before the first Update.
 */
#include "platform/AdsSdkHost.h"

#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/AdsSdk.h"

namespace inkfuse::adsdk {

namespace {

// Above every canvas of the game.
constexpr int kBannerOrder = 900;
// Higher than the banner's order, so an open card covers the banner as well as the game.
constexpr int kCardOrder = 1000;
// A banner is 50 points high; a standard one 320 points wide, on a 360-point-wide phone.
constexpr float kBannerHeight = 150;
// Three canvas units make one point: 320 * 3 = 960 here, 50 * 3 = 150 for the height, and 360 * 3
// = 1080 for the full width.
constexpr float kStandardWidth = 960;

// The pivot defaults to the centre. Callers that pin a rect to an edge or corner pass a pivot
// equal to the anchor, so the rect lies inside that edge whatever its size.
engine::GameObject* Rect(engine::Scene& scene, engine::GameObject* parent, const char* name, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    go->AddComponent<engine::RectTransform>()->Place(anchor, pos, size, pivot);
    return go;
}

engine::GameObject* ScreenCanvas(engine::Scene& scene, engine::GameObject* parent, const char* name, int order) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingLayerName("UI");
    canvas->sortingOrder = order;
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = true;
    return t;
}

}  // namespace

namespace {
// The host last made; inside a scene's construction a new one cannot be found by class yet.
engine::Ref<AdsSdkHost>& Current() {
    static engine::Ref<AdsSdkHost> host;
    return host;
}
}  // namespace

AdsSdkHost& AdsSdkHost::Ensure() {
    engine::Scene& scene = engine::Engine::Current().scene();
    // The remembered host counts only while it belongs to the active scene. Otherwise the scene is
    // searched, and a new object is made only when that finds nothing.
    if (AdsSdkHost* host = Current().get(); host && &host->scene() == &scene) return *host;
    if (auto* host = scene.FindFirst<AdsSdkHost>(true)) {
        Current() = host;
        return *host;
    }
    engine::GameObject* go = scene.CreateObject("AdsSdk");
    go->DontDestroyOnLoad();
    auto* host = go->AddComponent<AdsSdkHost>();
    Current() = host;
    return *host;
}

void AdsSdkHost::Awake() {
    BuildBanner();
    BuildCard();
}

void AdsSdkHost::BuildBanner() {
    engine::Scene& s = scene();
    banner_ = ScreenCanvas(s, gameObject(), "AdBannerCanvas", kBannerOrder);
    // Top centre is only the starting place: SyncBanner sets anchor, pivot and width again while a
    // banner shows.
    bannerRect_ = Rect(s, banner_, "AdBanner", {0.5f, 1}, {0, 0}, {1080, kBannerHeight}, {0.5f, 1});
    auto* img = bannerRect_->AddComponent<engine::Image>();
    img->color = engine::Color::Hex(0xf4f1e8);
    engine::GameObject* tag = Rect(s, bannerRect_, "AdTag", {0, 1}, {8, -8}, {70, 44}, {0, 1});
    tag->AddComponent<engine::Image>()->color = engine::Color::Hex(0xe0a526);
    Label(tag, "Ad", 30, engine::Color::White());
    engine::GameObject* text = Rect(s, bannerRect_, "AdBannerText", {0.5f, 0.5f}, {0, 0}, {800, 100});
    Label(text, "Test ad banner", 48, engine::Color::Hex(0x3a4a5c));
    // Stays hidden until SyncBanner learns of a visible banner.
    banner_->SetActive(false);
}

void AdsSdkHost::BuildCard() {
    engine::Scene& s = scene();
    card_ = ScreenCanvas(s, gameObject(), "AdCardCanvas", kCardOrder);
    engine::GameObject* back = s.CreateObject("AdCard", card_);
    back->AddComponent<engine::RectTransform>()->Stretch();
    back->AddComponent<engine::Image>()->color = engine::Color::Hex(0x14202e);  // takes every press
    engine::GameObject* title = Rect(s, back, "AdTitle", {0.5f, 0.62f}, {0, 0}, {1000, 160});
    title_ = Label(title, "Advertisement", 110, engine::Color::White());
    engine::GameObject* count = Rect(s, back, "AdCountdown", {0.5f, 0.45f}, {0, 0}, {1000, 220});
    countdown_ = Label(count, "", 150, engine::Color::Hex(0xffd45a));
    // Pinned to the top right corner, 40 units in from the side and 200 down from the top.
    closeButton_ = Rect(s, back, "AdClose", {1, 1}, {-40, -200}, {160, 160}, {1, 1});
    auto* face = closeButton_->AddComponent<engine::Image>();
    face->color = engine::Color::Hex(0xf4f1e8);
    engine::GameObject* x = Rect(s, closeButton_, "AdCloseLabel", {0.5f, 0.5f}, {0, 0}, {160, 160});
    Label(x, "X", 90, engine::Color::Hex(0x14202e));
    auto* button = closeButton_->AddComponent<engine::Button>();
    button->targetGraphic = face;
    // The press only tells the SDK. The card itself disappears in the next SyncCard that finds no
    // full-screen ad.
    button->onClick = [] { Sdk::CloseFullScreen(); };
    card_->SetActive(false);
}

void AdsSdkHost::Update() {
    // Ticks first so that both syncs show this frame's state; ticking last would draw the ads one
    // frame late.
    Sdk::Tick();
    SyncBanner();
    SyncCard();
}

void AdsSdkHost::SyncBanner() {
    AdSize size;
    AdPosition position;
    // Size and position are uninitialised before this call, so nothing below reads them unless a
    // banner is on.
    const bool on = Sdk::VisibleBanner(size, position);
    if (on != banner_->activeSelf()) banner_->SetActive(on);
    if (!on) return;
    auto* rt = bannerRect_->GetComponent<engine::RectTransform>();
    // The same y serves as anchor and pivot: 0 rests the strip's lower edge on the bottom of the
    // screen, 1 hangs its upper edge from the top.
    const float y = position == AdPosition::BOTTOM ? 0.0f : 1.0f;
    const float w = size == AdSize::BANNER ? kStandardWidth : 1080;
    rt->Place({0.5f, y}, {0, 0}, {w, kBannerHeight}, {0.5f, y});
}

void AdsSdkHost::SyncCard() {
    const auto kind = Sdk::fullScreenKind();
    if (kind.has_value() != card_->activeSelf()) card_->SetActive(kind.has_value());
    if (!kind) {
        // Forgets the last card, so the next one writes its texts even if its kind, seconds and
        // closable state are the same.
        shownKind_ = -1;
        return;
    }
    const bool closable = Sdk::fullScreenClosable();
    // Rounds up, so 4.2 seconds left shows as 5 and 0 appears only when no time is left.
    const int seconds = static_cast<int>(std::ceil(Sdk::fullScreenSecondsLeft()));
    // All three values decide what the card shows, so a change in any one of them must get past
    // this return.
    if (static_cast<int>(*kind) == shownKind_ && closable == shownClosable_ && seconds == shownSeconds_) return;
    // Texts change at most once a second.
    shownKind_ = static_cast<int>(*kind);
    shownClosable_ = closable;
    shownSeconds_ = seconds;
    const bool video = *kind == AdKind::REWARDED_VIDEO;
    title_->text = video ? "Rewarded video" : "Advertisement";
    if (video) {
        // A video counts down as a bare number and then reads "Reward earned"; the other kinds
        // read "Close in 3" and then nothing.
        countdown_->text = closable ? "Reward earned" : std::to_string(seconds);
    } else {
        countdown_->text = closable ? "" : "Close in " + std::to_string(seconds);
    }
    countdown_->fontSize = video && !closable ? 150 : 90;  // a bare number reads from afar
    closeButton_->SetActive(closable);
}

}  // namespace inkfuse::adsdk
