/*
 * Assembles the home scene: the backdrop, the HomeMaster object with its controllers, and a canvas
 * holding the title, level selection and settings panels. The builders create the widgets, store
 * those that change later in HomeMaster's fields and wire each button to HomeMaster and
 * BtnController. HomeMaster and BtnController must therefore exist before any panel is built. The
 * stage buttons and page dots are passed on as prefabs, to be created at run time.
 */
#include "content/HomeScene.h"

#include <string>

#include "audio/SoundController.h"
#include "audio/VibrationController.h"
#include "content/Art.h"
#include "content/ArtHome.h"
#include "content/CountdownRearm.h"
#include "content/MainScene.h"
#include "content/TitleIntro.h"
#include "content/GridLayout.h"
#include "content/SettingsExtras.h"
#include "content/SoundBank.h"
#include "content/UiKit.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "progress/ComfortSettings.h"
#include "progress/HomeMaster.h"
#include "progress/StageSelector.h"
#include "stage/BtnController.h"
#include "stage/MainController.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

const Color kInk = Color::Hex(0x1d2d44);
const Color kWhite = Color::White();

engine::Image* Picture(engine::Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                       Vec2 size, art::SpritePtr sprite) {
    engine::Image* img = ui::AddImage(ui::Rect(scene, parent, name, anchor, pos, size), std::move(sprite));
    // A picture is decoration, often laid over a button, so it must not catch the touch meant for
    // what is under it.
    img->raycastTarget = false;
    return img;
}

engine::Text* Label(engine::Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
                    Vec2 anchor, Vec2 pos, Vec2 size, int fontSize, Color color,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    engine::Text* t = ui::AddText(ui::Rect(scene, parent, name, anchor, pos, size), text, fontSize, color);
    t->alignment = align;
    return t;
}

engine::Button* IconButton(engine::Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                           float size, art::SpritePtr icon, Color face) {
    // The button's own text is left empty and the icon takes 66% of its side, so a size of 150
    // gives an icon of 99.
    engine::Button* b = ui::LabelButton(scene, parent, name, "", anchor, pos, {size, size}, face);
    Picture(scene, b->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.66f, size * 0.66f}, std::move(icon));
    return b;
}

// Shares its name with the two-argument function called below. That call has to be qualified,
// since inside this function the plain name finds this one first.
void BuildBackdrop(engine::Scene& scene) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(0x8ecae6);
    // The sky and the street reach past the playfield, for tall screens and the banner's room.
    auto picture = [&](const char* name, art::SpritePtr s, Vec2 at, int order, engine::Vec3 scale = engine::Vec3(1, 1, 1)) {
        GameObject* go = scene.CreateObject(name);
        go->transform().SetPosition(at);
        go->transform().SetLocalScale(scale);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = std::move(s);
        r->sortingOrder = order;
        r->SetSortingLayerName("Background");
    };
    // The first level's street, with its sun and drifting clouds.
    inkfuse::BuildBackdrop(scene, 0);
    // Stretched to 1.2 times the width and 2.5 times the height, so the ground also fills the
    // space below the playfield.
    picture("Street", art::Ground(), {0, -6.8f}, 2, engine::Vec3(1.2f, 2.5f, 1));
}

GameObject* BuildTopPanel(engine::Scene& scene, GameObject* canvas, HomeMaster* hm, BtnController* btn) {
    // The bomb, title and subtitle each carry a TitleIntro, with delays of 0.15 and 0.35 on the
    // two texts so that they come in one after another.
    GameObject* panel = ui::Fill(scene, canvas, "TopPanel");
    Picture(scene, panel, "TitleBomb", {0.5f, 1.0f}, {0, -360}, {300, 300}, art::TitleBomb())
        ->gameObject()->AddComponent<TitleIntro>();
    Label(scene, panel, "Title", "Inkfuse", {0.5f, 1.0f}, {0, -620}, {1000, 200}, 160, kInk)
        ->gameObject()->AddComponent<TitleIntro>()->delay = 0.15f;
    Label(scene, panel, "Subtitle", "Draw lines. Save the town.", {0.5f, 1.0f}, {0, -760}, {1000, 90}, 56, kInk)
        ->gameObject()->AddComponent<TitleIntro>()->delay = 0.35f;

    engine::Button* play = ui::LabelButton(scene, panel, "PlayButton", "Play", {0.5f, 0.5f}, {0, -120}, {600, 200},
                                           Color::Hex(0xffd166));
    // The lambdas copy the two pointers because these parameters are gone by the time of a tap.
    // Both components sit on the HomeMaster object of the same scene as the button.
    play->onClick = [hm, btn] {
        btn->StartButton();
        hm->PlayNewLevel();
    };
    engine::Button* stages = ui::LabelButton(scene, panel, "LevelSelectButton", "Stages", {0.5f, 0.5f}, {0, -380},
                                             {600, 170}, Color::Hex(0xa9def9));
    stages->onClick = [hm, btn] {
        btn->click();
        hm->OpenLevelSelect();
    };
    BuildPlayCode(scene, panel, btn, -560);
    // Puts the settings button in the top corner on the player's preferred side. The anchor and
    // the sign of the offset must change together: 0 with +110 or 1 with -110, each leaving 35
    // between the 150-wide button and the screen edge.
    const bool left = ComfortSettings::LeftHanded();
    engine::Button* gear = IconButton(scene, panel, "SettingButton", {left ? 0.0f : 1.0f, 1.0f},
                                      {left ? 110.0f : -110.0f, -110}, 150, art::GearIcon(),
                                      Color::Hex(0xa9def9));
    gear->onClick = [hm, btn] {
        btn->click();
        hm->ToggleSettingButton();
    };
    return panel;
}

// "icon 12 / 162": a star, the count and its maximum.
void StarCount(engine::Scene& scene, GameObject* parent, const std::string& name, float y, engine::Text*& have,
               engine::Text*& max) {
    // Hands the two changing texts back through the reference parameters, so the caller can pass
    // HomeMaster's fields directly. Both show 0 until they are filled in.
    GameObject* row = ui::Rect(scene, parent, name, {0.5f, 1.0f}, {0, y}, {700, 110});
    Picture(scene, row, "Star", {0.5f, 0.5f}, {-250, 0}, {96, 96}, art::StarLit());
    // Right-aligned here and left-aligned for the maximum, so longer numbers grow away from the
    // slash and the gap around it stays the same.
    have = Label(scene, row, "Have", "0", {0.5f, 0.5f}, {-90, 0}, {200, 100}, 72, kInk, engine::TextAnchor::MiddleRight);
    Label(scene, row, "Slash", "/", {0.5f, 0.5f}, {40, 0}, {60, 100}, 72, kInk);
    max = Label(scene, row, "Max", "0", {0.5f, 0.5f}, {190, 0}, {200, 100}, 72, kInk, engine::TextAnchor::MiddleLeft);
}

GameObject* BuildLevelSelect(engine::Scene& scene, GameObject* canvas, HomeMaster* hm, BtnController* btn) {
    GameObject* panel = ui::Fill(scene, canvas, "LevelSelectPanel");
    // Top to bottom, nothing overlapping: the header (back, level, settings), the total stars, the
    // grid of nine, the level's stars, the stars a locked level needs, and the page row. Opaque, so
    // the street behind does not show through the buttons.
    GameObject* sheet = ui::Rect(scene, panel, "Sheet", {0.5f, 0.5f}, {0, -20}, {1000, 1760});
    ui::AddImage(sheet, art::Panel());

    Label(scene, sheet, "LevelLabel", "Level", {0.5f, 1.0f}, {-100, -125}, {300, 130}, 92, kInk,
          engine::TextAnchor::MiddleRight);
    // The caption is right-aligned and the number left-aligned, so they stay next to each other
    // when the level reaches two digits.
    hm->nowLevelText = Label(scene, sheet, "NowLevel", "1", {0.5f, 1.0f}, {170, -125}, {200, 130}, 92, kInk,
                             engine::TextAnchor::MiddleLeft);
    // Writes the two texts into HomeMaster's fields for the overall total; the second StarCount
    // call below does the same for the level shown.
    StarCount(scene, sheet, "TotalStars", -255, hm->clearAllStarNumText, hm->maxClearAllStarNumText);

    // Back to the top panel, and the settings, which a return from a stage opens here on.
    engine::Button* back = IconButton(scene, sheet, "LevelSelectBackButton", {0.0f, 1.0f}, {125, -125}, 140,
                                      art::HomeIcon(), Color::Hex(0xa9def9));
    back->onClick = [hm, btn] {
        btn->click();
        hm->CloseLevelSelect();
    };
    engine::Button* gear = IconButton(scene, sheet, "LevelSelectSettingButton", {1.0f, 1.0f}, {-125, -125}, 140,
                                      art::GearIcon(), Color::Hex(0xa9def9));
    gear->onClick = [hm, btn] {
        btn->click();
        hm->ToggleSettingButton();
    };

    // Exactly the size of three rows of three with GridLayout's default cells: 3 * 250 + 2 * 40 =
    // 830. Centred 745 below the sheet's top, it runs from -330 to -1160, between the total stars
    // ending at -310 and the level stars starting at -1170. Changing the cells or the spacing
    // means moving those rows too.
    GameObject* content = ui::Rect(scene, sheet, "Content", {0.5f, 1.0f}, {0, -745}, {830, 830});
    content->AddComponent<GridLayout>();
    hm->content = content;

    // The lock overlay lets the pointer through: cleared stages stay selectable on a locked level.
    GameObject* locked = ui::Rect(scene, sheet, "LockedImage", {0.5f, 1.0f}, {0, -745}, {840, 840});
    ui::AddImage(locked, nullptr, Color(0.1f, 0.12f, 0.2f, 0.45f))->raycastTarget = false;
    Picture(scene, locked, "Lock", {0.5f, 0.5f}, {0, 0}, {380, 380}, art::LockMark());
    hm->lockedImage = locked;
    // A separate object from the overlay, not a child of it, because HomeMaster holds the two
    // individually. It spans -1295 to -1405, just under the level's stars, which end at -1280.
    GameObject* lockedStars = ui::Rect(scene, sheet, "LockedImageForStars", {0.5f, 1.0f}, {0, -1350}, {800, 110});
    ui::AddImage(lockedStars, art::ButtonFace(Color::Hex(0xffd166)))->raycastTarget = false;
    hm->lockedImageForStars = lockedStars;
    Picture(scene, lockedStars, "Star", {0.5f, 0.5f}, {-270, 0}, {84, 84}, art::StarLit());
    hm->unlockStarNumText = Label(scene, lockedStars, "Needed", "0", {0.5f, 0.5f}, {-130, 0}, {160, 100}, 64, kInk);
    Label(scene, lockedStars, "Note", "to open", {0.5f, 0.5f}, {110, 0}, {320, 100}, 56, kInk,
          engine::TextAnchor::MiddleLeft);

    StarCount(scene, sheet, "LevelStars", -1225, hm->clearStageStarNumText, hm->maxClearStageStarNumText);

    // The page row is anchored to the sheet's bottom edge, unlike the rows above, which are
    // measured from its top.
    engine::Button* prev = IconButton(scene, sheet, "PrevButton", {0.5f, 0.0f}, {-360, 170}, 170, art::PrevIcon(),
                                      Color::Hex(0xa9def9));
    prev->onClick = [hm, btn] {
        btn->click();
        hm->PrevButton();
    };
    // HomeMaster gets the whole object, so hiding it takes the icon along with the button.
    hm->prevButton = prev->gameObject();
    engine::Button* next = IconButton(scene, sheet, "NextButton", {0.5f, 0.0f}, {360, 170}, 170, art::NextIcon(),
                                      Color::Hex(0xa9def9));
    next->onClick = [hm, btn] {
        btn->click();
        hm->NextButton();
    };
    hm->nextButton = next->gameObject();

    GameObject* circles = ui::Rect(scene, sheet, "PageCircles", {0.5f, 0.0f}, {0, 170}, {460, 60});
    // The dots are centred by the same layout as the stages. With five of them the row is 5 * 46 +
    // 4 * 18 = 302 wide, and the first dot sits at -128.
    auto* row = circles->AddComponent<GridLayout>();
    row->columns = 9;
    row->cellSize = {46, 46};
    row->spacing = {18, 0};
    hm->pageCircleTransform = circles;
    // The RectTransform has to be added here, since GridLayout skips children that have none. The
    // position given is only a start, as the layout overwrites it on its next update.
    hm->offImageObject = engine::Prefab("PageCircle", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {46, 46});
        ui::AddImage(&root, art::PageDot())->raycastTarget = false;
        // The mark is a child filling the dot, so it can be switched on or off without touching
        // the dot itself.
        GameObject* mark = ui::Fill(root.scene(), &root, "Mark");
        ui::AddImage(mark, art::PageDotMark())->raycastTarget = false;
    });
    return panel;
}

GameObject* BuildSettings(engine::Scene& scene, GameObject* canvas, HomeMaster* hm, BtnController* btn) {
    GameObject* panel = ui::Fill(scene, canvas, "SettingPanel");
    ui::AddImage(panel, nullptr, Color(0.05f, 0.08f, 0.12f, 0.55f));
    GameObject* card = ui::Rect(scene, panel, "Card", {0.5f, 0.5f}, {0, 20}, {820, 1640});
    ui::AddImage(card, art::Panel());
    Label(scene, card, "Title", "Settings", {0.5f, 1.0f}, {0, -120}, {700, 120}, 84, kInk);

    // Returns the button together with its slash, so that the caller can attach the controller
    // that shows and hides it.
    auto toggle = [&](const char* name, const char* text, float y, art::SpritePtr icon) {
        engine::Button* b = IconButton(scene, card, name, {0.5f, 0.5f}, {-170, y}, 190, std::move(icon),
                                       Color::Hex(0xa9def9));
        GameObject* off = ui::Fill(scene, b->gameObject(), "Off");
        // The slash covers the whole button once shown, so it must let touches through or the
        // setting could not be switched back.
        ui::AddImage(off, art::OffSlash())->raycastTarget = false;
        off->SetActive(false);
        Label(scene, card, std::string(name) + "Label", text, {0.5f, 0.5f}, {130, y}, {360, 110}, 64, kInk,
              engine::TextAnchor::MiddleLeft);
        return std::pair{b, off};
    };
    auto [sound, soundOff] = toggle("SoundButton", "Sound", 520, art::SoundIcon());
    auto* sc = sound->gameObject()->AddComponent<SoundController>();
    sc->soundOffIcon = soundOff;
    // The volume changes before the click, so the click already runs under the new setting. The
    // vibration button below works the other way round and clicks under the old one.
    sound->onClick = [sc, btn] {
        sc->ChangeVolume();
        btn->click();
    };
    auto [vib, vibOff] = toggle("VibrationButton", "Vibration", 300, art::VibrationIcon());
    auto* vc = vib->gameObject()->AddComponent<VibrationController>();
    vc->vibrationOffIcon = vibOff;
    vib->onClick = [vc, btn] {
        btn->click();
        vc->ChangeVibration();
    };

    BuildSettingsExtras(scene, card, btn, 180);

    // The OK button calls the same toggle as the gears that open the panel, so opening and closing
    // share one path in HomeMaster.
    engine::Button* close = ui::LabelButton(scene, card, "CloseSettingButton", "OK", {0.5f, 0.0f}, {0, 120},
                                            {360, 130}, Color::Hex(0xffd166));
    close->onClick = [hm, btn] {
        btn->click();
        hm->ToggleSettingButton();
    };
    return panel;
}

}  // namespace

// Builds one tile of the stage grid, to be copied for each stage. Its children are added back to
// front: release mark, number, stars and finally the lock plate, which has to come last to cover
// the others. The release mark, lit stars and lock start hidden, and the references in
// StageSelector let them be shown later.
engine::Prefab StageButtonTemplate() {
    return engine::Prefab("StageSelector", [](GameObject& root) {
        engine::Scene& scene = root.scene();
        // The same 250 by 250 as GridLayout's default cell, which sets this size again once the
        // tile is in the grid.
        root.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {250, 250});
        engine::Image* face = ui::AddImage(&root, art::StageTile());
        auto* button = root.AddComponent<engine::Button>();
        button->targetGraphic = face;
        auto* sel = root.AddComponent<StageSelector>();

        GameObject* release = ui::Fill(scene, &root, "ReleasePanel");
        ui::AddImage(release, art::ReleaseMark())->raycastTarget = false;
        release->SetActive(false);
        sel->releasePanel = release;

        GameObject* label = ui::Rect(scene, &root, "StageNo", {0.5f, 0.5f}, {0, 22}, {230, 140});
        sel->stageNoTxt = ui::AddText(label, "", 96, kWhite);

        for (int i = 0; i < 3; ++i) {
            // Gives -66, 0 and 66 for the three slots. At 62 wide they leave gaps of 4, and the
            // middle one sits 8 higher to form a shallow arc.
            const float x = (static_cast<float>(i) - 1.0f) * 66.0f;
            GameObject* slot = ui::Rect(scene, &root, "StarSlot" + std::to_string(i), {0.5f, 0.0f},
                                        {x, i == 1 ? 58.0f : 50.0f}, {62, 62});
            ui::AddImage(slot, art::StarShadow())->raycastTarget = false;
            GameObject* lit = ui::Fill(scene, slot, "Lit");
            ui::AddImage(lit, art::StarLit())->raycastTarget = false;
            lit->SetActive(false);
            // Stores the slot, not the lit star inside it, so the empty shadow remains visible and
            // lighting a star means reaching through the slot to its child.
            sel->stars[static_cast<size_t>(i)] = slot;
        }

        // A plate over the whole face, so nothing of the number shows around the padlock.
        GameObject* lock = ui::Fill(scene, &root, "LockPanel");
        ui::AddImage(lock, art::StageTile(), Color::Hex(0x8d9db6))->raycastTarget = false;
        Picture(scene, lock, "Padlock", {0.5f, 0.5f}, {0, 10}, {170, 170}, art::LockMark());
        lock->SetActive(false);
        sel->lockPanel = lock;

        // The template is made without knowing the scene's controllers, so BtnController is looked
        // up at the time of the tap. If there is none, the stage is still selected.
        button->onClick = [sel] {
            if (auto* b = sel->FindFirst<BtnController>()) b->StageStartButton();
            sel->Select();
        };
    });
}

void BuildHomeScene(engine::Scene& scene) {
    sound::AddSePlayer(scene);
    BuildBackdrop(scene);
    // Ticks on the street below the title, bursts at 0 and is set ticking again.
    auto* spot = scene.CreateObject("CountdownSpot")->AddComponent<CountdownRearm>();
    spot->at = {2.9f, -5.4f};
    spot->count = 5;

    // Applied before the canvas is built, so the labels are created with the chosen text size
    // already in force.
    ComfortSettings::ApplyTextSize();
    GameObject* master = scene.CreateObject("HomeMaster");
    auto* hm = master->AddComponent<HomeMaster>();
    master->AddComponent<MainController>();
    auto* btn = master->AddComponent<BtnController>();
    // HomeMaster keeps the template and creates the grid's buttons from it, so no stage tile is
    // built here.
    hm->stageSelector = StageButtonTemplate();
    hm->makeStage = engine::Application::isEditor();  // a dev run opens stages for authoring

    GameObject* canvas = ui::Canvas(scene, "Canvas", 10);
    // The settings are built last and so come after the other two panels on the canvas, which lets
    // them open over either.
    hm->topPanel = BuildTopPanel(scene, canvas, hm, btn);
    hm->levelSelectPanel = BuildLevelSelect(scene, canvas, hm, btn);
    hm->settingPanel = BuildSettings(scene, canvas, hm, btn);
    // As authored: the top panel shows; the level selection opens over it when asked.
    hm->levelSelectPanel->SetActive(false);
    // Hidden only after every field and button has been wired, so HomeMaster just has to activate
    // a finished panel.
    hm->settingPanel->SetActive(false);
}

}  // namespace inkfuse
