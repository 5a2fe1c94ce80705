/*
 * Assembles the play scene as a tree of objects: the street with its solids and trigger zones, the
 * goal bin, tutorial hints, the HUD and the objects that run a stage. BuildMainScene drives the
 * helpers in order and passes on what they return: the goal goes to GimmickCreator, the hints to
 * TutorialController, and the Hud to its builders and GameMaster, so each must exist before its
 * user. GameMaster::stageNo is read during the build to choose the street and the music, so it has
 * to be set beforehand. BuildBackdrop takes its look as an argument and does not depend on the
 * stage.
 */
#include "content/Picture.h"
#include "content/MainScene.h"

#include <memory>

#include "content/Art.h"
#include "content/Authoring.h"
#include "content/Hud.h"
#include "content/HudButtons.h"
#include "content/HudHints.h"
#include "content/HudOffers.h"
#include "content/SoundBank.h"
#include "content/StreetBackdrop.h"
#include "content/StreetLook.h"
#include "content/Templates.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CameraShake.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "gimmicks/GoalController.h"
#include "lines/FreeDrawController.h"
#include "stage/GameMaster.h"
#include "stage/GimmickCreator.h"
#include "stage/TimeManager.h"
#include "stage/TutorialController.h"
#include "stage/SceneNames.h"

namespace inkfuse {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The playfield: walls at x = ±4.75, the street's surface at y = -6.8, the HUD above y = 6.
constexpr float kGroundY = -6.8f;
// Centre of a wall, not its face. Walls are 0.5 wide, so the inner faces lie at ±4.5, which is
// also where the drawable area ends: 2 * 4.75 - 0.5 = 9 wide.
constexpr float kWallX = 4.75f;
// With the ground at -6.8 the drawable area is 12.7 high, centred at y = -0.45. Raising this value
// past 6 would let strokes start under the HUD.
constexpr float kTouchTop = 5.9f;

GameObject* Solid(engine::Scene& scene, const char* name, const char* tag, Vec2 at, Vec2 size) {
    GameObject* go = scene.CreateObject(name);
    go->tag = tag;
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go;
}

// A Solid whose collider is switched to a trigger: it reports overlaps but blocks nothing.
GameObject* Area(engine::Scene& scene, const char* name, const char* tag, Vec2 at, Vec2 size) {
    GameObject* go = Solid(scene, name, tag, at, size);
    go->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    return go;
}

void BuildStreet(engine::Scene& scene) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(0x8ecae6);
    cam->AddComponent<engine::CameraShake>();

    BuildBackdrop(scene, art::LookOfStage(GameMaster::stageNo));

    // The centre sits half the height below the surface: -7.4 + 0.6 = -6.8. Change the 1.2 and the
    // 0.6 together, or the walking surface moves away from kGroundY.
    GameObject* ground = Solid(scene, "Ground", names::kTagGround, {0, kGroundY - 0.6f}, {12.0f, 1.2f});
    GameObject* street = scene.CreateObject("Street", ground);
    // A world position, although the street is a child: its origin goes to the walking surface,
    // not to the collider's centre 0.6 lower.
    street->transform().SetPosition(Vec2(0, kGroundY));
    // Deeper than the playfield (it hangs from the walking surface): below the pavement a tall
    // screen shows more street.
    street->transform().SetLocalScale(Vec3(1.2f, 2.5f, 1));
    Picture(street, art::LookGround(art::LookOfStage(GameMaster::stageNo)), 2, "Background");

    for (float side : {-1.0f, 1.0f}) {
        // Spans y = -9 to 10, so it starts below the ground's surface and leaves no gap at the
        // corner.
        GameObject* wall = Solid(scene, "Wall", "Untagged", {side * kWallX, 0.5f}, {0.5f, 19.0f});
        Picture(wall, art::SideWall(), 3);
    }
    // Where a bomb leaves the playfield for good.
    Area(scene, "GameOverArea", names::kTagGameOverArea, {-6.5f, 0}, {2.0f, 30.0f});
    // Covers x = 5.5 to 7.5, half a unit outside the wall's outer face at 5, so touching the wall
    // cannot set it off.
    Area(scene, "GameOverArea", names::kTagGameOverArea, {6.5f, 0}, {2.0f, 30.0f});
    // Its top at y = -9 is one unit under the ground's underside, and its width of ±8 reaches past
    // the side zones' outer edges at ±7.5, closing the lower corners.
    Area(scene, "GameOverArea", names::kTagGameOverArea, {0, -10.0f}, {16.0f, 2.0f});

    // The drawable area stays clear of the HUD. Bombs never need to notice it.
    GameObject* canTouch = Area(scene, names::kCanTouch, "Untagged", {0, (kGroundY + kTouchTop) / 2},
                                {2 * kWallX - 0.5f, kTouchTop - kGroundY});
    canTouch->layer = names::kLayerIgnoreBall;
}

GameObject* BuildGoal(engine::Scene& scene) {
    GameObject* goal = scene.CreateObject("Goal");
    goal->transform().SetPosition(Vec2(0, kGroundY));
    // One kinematic body, so a sliding bin carries its walls and mouth along smoothly.
    goal->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    // The bin's back has order 1 and its front 8, so a picture ordered between them in the same
    // sorting layer appears inside the bin.
    Picture(goal, art::Bin(), 1);

    GameObject* caster = scene.CreateObject("Caster", goal);
    caster->transform().SetLocalPosition(Vec3(0, 0.02f, 0));
    Picture(caster, art::BinShadow(), 0);

    for (float side : {-1.0f, 1.0f}) {
        GameObject* wall = scene.CreateObject("Rim", goal);
        wall->transform().SetLocalPosition(Vec3(side * 0.64f, 0.55f, 0));
        // Each rim covers 0.58 to 0.70 from the middle and 0 to 1.1 in height, leaving a mouth
        // 1.16 wide.
        wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.12f, 1.1f});
    }
    GameObject* bottom = scene.CreateObject("Bottom", goal);
    bottom->transform().SetLocalPosition(Vec3(0, 0.1f, 0));
    // Reaches ±0.65, under both rims, so the inner corners have no gap.
    bottom->AddComponent<engine::BoxCollider2D>()->SetSize({1.3f, 0.2f});

    GameObject* front = scene.CreateObject("Front", goal);
    Picture(front, art::BinFront(), 8);

    GameObject* trigger = scene.CreateObject("Trigger", goal);
    trigger->tag = names::kTagGoal;
    trigger->transform().SetLocalPosition(Vec3(0, 0.55f, 0));
    auto* area = trigger->AddComponent<engine::BoxCollider2D>();
    // Covers y = 0.25 to 0.85 and x = ±0.5 in the bin's frame: below the rim tops, above the
    // bottom's top at 0.2 and 0.08 clear of each rim. Contact from outside the bin therefore does
    // not count as a goal.
    area->SetSize({1.0f, 0.6f});
    area->SetIsTrigger(true);
    trigger->AddComponent<GoalController>()->frontObj = front;
    return goal;
}

std::vector<GameObject*> BuildTutorialHints(engine::Scene& scene) {
    // Stage 1 shows where a line goes: press here, drag along, let go there.
    std::vector<GameObject*> hints;
    const Vec2 from{-2.4f, -1.0f}, to{1.6f, -2.6f};
    GameObject* press = scene.CreateObject("HintPress");
    press->transform().SetPosition(from - Vec2(0, 0.55f));
    Picture(press, art::TutorialHand(), 30, "Foreground");
    GameObject* arrow = scene.CreateObject("HintArrow");
    arrow->transform().SetPosition((from + to) * 0.5f);
    const Vec2 d = to - from;
    // Here d = (4, -1.6), which turns the arrow by about -21.8 degrees, pointing down to the
    // right.
    arrow->transform().SetLocalEulerAngles(Vec3(0, 0, std::atan2(d.y, d.x) * engine::kRad2Deg));
    // Only the length follows the distance, about 4.31 / 1.6 = 2.69; the thickness stays at 1.
    arrow->transform().SetLocalScale(Vec3(glm::length(d) / 1.6f, 1, 1));
    Picture(arrow, art::TutorialArrow(), 30, "Foreground");
    GameObject* release = scene.CreateObject("HintRelease");
    release->transform().SetPosition(to - Vec2(0, 0.55f));
    Picture(release, art::TutorialHand(), 30, "Foreground");
    hints = {press, arrow, release};
    return hints;
}

}  // namespace

// Sky, clouds, sun and skyline share order 0 in the same layer, so their stacking rests on the
// order of creation here. The houses, at order 1, go over them and stay under the street at 2.
void BuildBackdrop(engine::Scene& scene, int look) {
    GameObject* sky = scene.CreateObject("Sky");
    // Stretched so the tallest phones and the widest framing still see sky, not a flat band.
    sky->transform().SetLocalScale(Vec3(1.25f, 1.4f, 1));
    Picture(sky, art::LookSky(look), 0, "Background");
    auto* backdrop = sky->AddComponent<StreetBackdrop>();

    static const struct {
        float x, y, scale, speed;
        int variant;
    } kClouds[] = {{-2.3f, 4.9f, 1.0f, 0.16f, 0}, {1.6f, 3.1f, 0.8f, 0.11f, 1}, {-3.0f, 1.2f, 0.65f, 0.08f, 2},
                   {3.6f, 5.5f, 0.55f, 0.2f, 1}};
    for (const auto& c : kClouds) {
        GameObject* cloud = scene.CreateObject("Cloud");
        cloud->transform().SetPosition(Vec2(c.x, c.y));
        cloud->transform().SetLocalScale(Vec3(c.scale, c.scale, 1));
        Picture(cloud, art::CloudPuff(look, c.variant), 0, "Background");
        backdrop->clouds.push_back(cloud);
        // Runs parallel to clouds: entry i is the speed of cloud i, so the two lists must grow
        // together.
        backdrop->cloudSpeeds.push_back(c.speed);
    }
    // Over the clouds: they pass behind it.
    GameObject* sun = scene.CreateObject("Sun");
    sun->transform().SetPosition(Vec2(2.7f, 4.7f));
    Picture(sun, art::Sun(look), 0, "Background");
    backdrop->sun = sun;

    GameObject* skyline = scene.CreateObject("Skyline");
    skyline->transform().SetPosition(Vec2(0, kGroundY));
    Picture(skyline, art::Skyline(look), 0, "Background");
    GameObject* houses = scene.CreateObject("Houses");
    houses->transform().SetPosition(Vec2(0, kGroundY));
    Picture(houses, art::LookHouses(look), 1, "Background");
}

void BuildMainScene(engine::Scene& scene, bool makeStage) {
    sound::AddSePlayer(scene);
    sound::AddBgmPlayer(scene, art::LookOfStage(GameMaster::stageNo));
    BuildStreet(scene);
    GameObject* goal = BuildGoal(scene);

    GameObject* timeManager = scene.CreateObject("TimeManager");
    timeManager->AddComponent<TimeManager>();

    GameObject* tutorial = scene.CreateObject("Tutorial");
    tutorial->AddComponent<TutorialController>()->tutorialObjs = BuildTutorialHints(scene);

    const Hud hud = BuildHud(scene);
    BuildStageClock(scene, hud);
    BuildStageNavigation(scene, hud);
    BuildRewardOffers(scene, hud);
    if (!makeStage) BuildHints(scene, hud);

    GameObject* master = scene.CreateObject("GameMaster");
    auto* gm = master->AddComponent<GameMaster>();
    gm->mode = GameMaster::MODE::FREE_DRAW;
    gm->makeStage = makeStage;
    // An authoring scene opened without a record starts from the ink of a typical stage; a record
    // replaces these with its own.
    if (makeStage) {
        gm->limitLength = 100;
        gm->evaluLegths = {30, 45, 60};
    }
    gm->startPanel = hud.startPanel;
    gm->clearPanel = hud.clearPanel;
    gm->clearStar = hud.clearStar;
    gm->failedPanel = hud.failedPanel;
    gm->stageNoTxts = hud.stageNoTxts;
    gm->retryBtn = hud.retryBtn;
    gm->FireFlower = templates::Fireworks();

    auto* creator = master->AddComponent<GimmickCreator>();
    // A live object of this scene, whereas the templates assigned below are prefabs that put
    // nothing in the scene yet.
    creator->goal = goal;
    creator->startPipe = templates::StartPipe();
    creator->bounceHalfObj = templates::BounceHalf();
    creator->bounce1Obj = templates::BounceOne();
    creator->noBounceObj = templates::NoBounce();
    creator->windmillObj = templates::Windmill();
    creator->springObj = templates::Spring();
    // The argument picks the swing's kind in the same order as the plain blocks above: 0 half
    // bounce, 1 one bounce, 2 no bounce.
    creator->swingBounceHalfObj = templates::Swing(0);
    creator->swingBounce1Obj = templates::Swing(1);
    creator->swingNoBounceObj = templates::Swing(2);
    creator->cannonObj = templates::Cannon();
    creator->dontMoveObj = templates::Block();
    creator->fireObject = templates::Fire();
    creator->tutorialObject = templates::Tutorial();
    creator->ropePointObj = templates::RopePoint();

    // Passing true sets isStartPoint on the anchors made from this template, which sets them apart
    // from the creator's ropePointObj.
    scene.CreateObject("FreeDraw")->AddComponent<FreeDrawController>()->ropePoint = templates::RopePoint(true);
    creator->citizenObject = templates::Citizen();
    scene.Instantiate(templates::Celebration());
    // Comes last, once the HUD, GameMaster and GimmickCreator are in the scene.
    if (makeStage) BuildAuthoring(scene, hud);
}

}  // namespace inkfuse
