/*
 * Runs the swing and windmill gimmicks in a small booted scene and checks their angles, shown text
 * and sound cues after whole frames. SetUp supplies a camera, a sound manager and a touch area;
 * the build helpers then instantiate a template and set its fields before the first frame runs.
 * Swing tests send pointer events given in world units, while windmill tests call the collision
 * callbacks directly and need no physics contact. Waits are counted in frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/SeManager.h"
#include "content/Templates.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "gimmicks/SwingController.h"
#include "gimmicks/WindmillController.h"
#include "support/EngineFixture.h"

using namespace engine;
using inkfuse::SeManager;
using inkfuse::SwingController;
using inkfuse::WindmillController;

namespace {

const std::string kMark = "\xEF\xBE\x9F";  // the halfwidth semi-voiced mark

// remainder folds the difference into -180 to 180, so 340 and -20 count as the same angle: their
// gap of 360 folds to 0. Whole extra turns are therefore invisible to the checks that use it.
float AngleGap(float a, float b) { return std::remainder(a - b, 360.0f); }

class GimmickMotionTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Boot([](Scene& s) {
            s.CreateObject("Camera")->AddComponent<Camera>();
            s.CreateObject("SeManager")->AddComponent<SeManager>();
            GameObject* area = s.CreateObject("CanTouch");
            auto* c = area->AddComponent<BoxCollider2D>();
            // 9 by 16 units is the whole view, 540 / 60 by 960 / 60, so a press anywhere on the
            // screen falls inside the area.
            c->SetSize({9, 16});
            c->SetIsTrigger(true);
        });
        inkfuse::templates::RegisterResources();
        // The cue log is reached through static functions, not through this scene's object, so it
        // is emptied here to let each test count from zero.
        SeManager::ClearCueLog();
    }

    SwingController* BuildSwing(float rootZ, float swingSpeed, SwingController::ROTATE_DIRECT d, Vec2 at = {0, 0}) {
        GameObject* root = scene().Instantiate(inkfuse::templates::Swing(0));
        root->transform().SetPosition(at);
        root->transform().SetLocalEulerAngles(Vec3(0, 0, rootZ));
        auto* s = root->GetComponentInChildren<SwingController>();
        s->swingSpeed = swingSpeed;
        s->rotateDirect = d;
        // The first frame waits until position, angle and fields are set, because the tests read
        // tilt and text as they stand after it.
        Frames(1);
        return s;
    }

    WindmillController* BuildWindmill(float speed, WindmillController::ROTATE_DIRECT d) {
        GameObject* root = scene().Instantiate(inkfuse::templates::Windmill());
        auto* w = root->GetComponentInChildren<WindmillController>();
        w->rotateSpeed = speed;
        w->rotateDirect = d;
        Frames(1);
        return w;
    }

    // 540 x 960 screen, half-height 8: 60 pixels per unit, world origin at the centre.
    static Vec2 Screen(Vec2 w) { return {270 + w.x * 60, 480 + w.y * 60}; }
    // Each pointer step runs one frame, so the gimmick handles it before the next step arrives.
    // Screen y grows upwards here: world (0, 3) becomes pixel (270, 660).
    void Press(Vec2 w) { engine().input().PointerDown(Screen(w)); Frames(1); }
    void MoveTo(Vec2 w) { engine().input().PointerMove(Screen(w)); Frames(1); }
    void Release(Vec2 w) { engine().input().PointerUp(Screen(w)); Frames(1); }
};

TEST_F(GimmickMotionTest, SwingBarTiltsBySwingSpeedTowardsItsDirection) {
    SwingController* left = BuildSwing(0, 20, SwingController::ROTATE_DIRECT::LEFT, {-2, 0});
    SwingController* right = BuildSwing(0, 20, SwingController::ROTATE_DIRECT::RIGHT, {2, 0});
    EXPECT_NEAR(AngleGap(left->transform().localEulerAngles().z, 20), 0, 1e-3);
    EXPECT_NEAR(AngleGap(right->transform().localEulerAngles().z, -20), 0, 1e-3);
    // The text carries the size of the tilt without its sign, so both directions show 20.
    EXPECT_EQ(left->angleTxt->text, "20" + kMark);
    EXPECT_EQ(right->angleTxt->text, "20" + kMark);
}

TEST_F(GimmickMotionTest, StartDisplayShowsTheWorldAngleUpTo180) {
    // With swingSpeed 0 the bar adds no tilt and the root's angle is what gets shown. Above 180
    // the display counts back, 360 - 200 = 160, and fractions are cut: 30.7 shows 30, where
    // rounding would give 31.
    const struct {
        float z;
        const char* shown;
    } cases[] = {{200, "160"}, {180, "180"}, {30.7f, "30"}, {90, "90"}};
    float x = -3;
    for (const auto& k : cases) {
        SwingController* s = BuildSwing(k.z, 0, SwingController::ROTATE_DIRECT::LEFT, {x, 0});
        x += 2;
        ASSERT_NE(s->angleTxt, nullptr);
        EXPECT_EQ(s->angleTxt->text, k.shown + kMark) << k.z;
    }
    // Exactly 180 is where the two displays differ: the start text shows 180, a drag shows 0.
    EXPECT_EQ(SwingController::DragAngle(180), 0);
    EXPECT_EQ(SwingController::DragAngle(200), 160);
    // Float error must not move the figure by one: cutting 199.99998 to 199 before subtracting
    // would give 161.
    EXPECT_EQ(SwingController::DragAngle(199.99998f), 160);
}

TEST_F(GimmickMotionTest, DraggingTheHandleTurnsTheRootToThePointerAndTheResetKeepsIt) {
    SwingController* s = BuildSwing(0, 20, SwingController::ROTATE_DIRECT::LEFT);
    Transform& root = s->transform().parent()->gameObject()->transform();
    Press({0, 0});
    ASSERT_TRUE(s->catchObj);
    MoveTo({0, 3});  // straight above
    EXPECT_NEAR(AngleGap(root.eulerAngles().z, 90), 0, 1e-3);
    // The root turns to the pointer but the text follows the bar, which keeps its own tilt: 90 +
    // 20 = 110.
    EXPECT_EQ(s->angleTxt->text, "110" + kMark);
    const float b = 160 * kDeg2Rad;
    MoveTo({3 * std::cos(b), 3 * std::sin(b)});  // root at 160, the bar at 180
    EXPECT_EQ(s->angleTxt->text, "0" + kMark);
    MoveTo({-3, 0});  // root at 180, the bar at 200
    EXPECT_EQ(s->angleTxt->text, "160" + kMark);
    const float a = 180 * kDeg2Rad;
    MoveTo({3 * std::cos(a + 0.349066f), 3 * std::sin(a + 0.349066f)});  // root at 200, bar at 220
    EXPECT_NEAR(AngleGap(root.eulerAngles().z, 200), 0, 1e-2);
    EXPECT_EQ(s->angleTxt->text, "140" + kMark);
    // The release point lies at 90 degrees and the next move at 45, so a root still at 200 shows
    // that neither of them turned it.
    Release({0, 3});

    MoveTo({3, 3});
    EXPECT_NEAR(AngleGap(root.eulerAngles().z, 200), 0, 1e-2);  // let go: no more turning
    // Initialize sets the bar's tilt afresh instead of adding to it; a second addition would leave
    // 40 here.
    s->Initialize();
    EXPECT_NEAR(AngleGap(root.eulerAngles().z, 200), 0, 1e-2);
    EXPECT_NEAR(AngleGap(s->transform().localEulerAngles().z, 20), 0, 1e-3);

    // Once play starts the handle is gone and presses do nothing.
    s->SetStart();
    Press({0, 0});
    MoveTo({0, 3});
    EXPECT_NEAR(AngleGap(root.eulerAngles().z, 200), 0, 1e-2);
}

TEST_F(GimmickMotionTest, LookAtTurnsPlusXOntoTheDirection) {
    const Quat up = SwingController::GetLookAt({1, 1, 0}, {1, 4, 0});
    EXPECT_NEAR(AngleGap(QuatToEuler(up).z, 90), 0, 1e-3);
    const Quat back = SwingController::GetLookAt({0, 0, 0}, {-2, 0, 0});
    // A half turn has more than one set of Euler angles, so the result is checked by rotating +X
    // itself.
    const Vec3 x = back * Vec3(1, 0, 0);
    EXPECT_NEAR(x.x, -1, 1e-5);
    EXPECT_NEAR(x.z, 0, 1e-5);
}

TEST_F(GimmickMotionTest, WindmillTurnsAtItsSpeedAndRightIsMirrored) {
    WindmillController* left = BuildWindmill(2, WindmillController::ROTATE_DIRECT::LEFT);
    WindmillController* right = BuildWindmill(2, WindmillController::ROTATE_DIRECT::RIGHT);
    EXPECT_FLOAT_EQ(right->transform().parent()->localEulerAngles().y, 180);
    EXPECT_FLOAT_EQ(left->transform().parent()->localEulerAngles().y, 0);
    // Building the right windmill also ran a frame for the left one, so both start angles are read
    // only now.
    const float l0 = left->transform().angle2D(), r0 = right->transform().angle2D();
    // It turns whatever the stage does, ready or not.
    Frames(30);
    // A speed of 2 means 2 degrees a frame, 60 over 30 frames. The right one has the opposite sign
    // because its parent is turned 180 degrees about y.
    EXPECT_NEAR(AngleGap(left->transform().angle2D(), l0), -60, 0.05);  // clockwise on screen
    EXPECT_NEAR(AngleGap(right->transform().angle2D(), r0), 60, 0.05);
    left->SetStart();
    Frames(30);
    EXPECT_NEAR(AngleGap(left->transform().angle2D(), l0), -120, 0.05);
}

TEST_F(GimmickMotionTest, WindmillWhirrsOnlyWhileTouchedLongEnough) {
    WindmillController* w = BuildWindmill(2, WindmillController::ROTATE_DIRECT::LEFT);
    const Collision2D contact;
    auto touch = [&](int frames) {
        w->OnCollisionEnter2D(contact);
        Frames(frames);
        w->OnCollisionExit2D(contact);
    };

    touch(18);  // 0.3 s
    // 18 + 20 frames pass the 30-frame mark, so a start timer that outlived the touch would show
    // up as a PlayWindmill cue.
    Frames(20);
    EXPECT_EQ(SeManager::CueCount("playCollide"), 1);
    EXPECT_EQ(SeManager::CueCount("PlayWindmill"), 0);
    EXPECT_EQ(SeManager::CueCount("StopWindmill"), 0);

    touch(36);  // 0.6 s: the loop starts after half a second
    EXPECT_EQ(SeManager::CueCount("playCollide"), 2);
    EXPECT_EQ(SeManager::CueCount("PlayWindmill"), 1);
    Frames(5);
    EXPECT_EQ(SeManager::CueCount("StopWindmill"), 0);
    Frames(2);  // just over 0.1 s after the touch ended
    EXPECT_EQ(SeManager::CueCount("StopWindmill"), 1);
    EXPECT_FALSE(w->isPlaySe);

    touch(36);
    Frames(3);  // a new touch while the stop is pending: no collide cue, the loop goes on
    w->OnCollisionEnter2D(contact);
    // Twenty frames outlast the pending stop of about 6, so the new touch must have cancelled it.
    // They are also fewer than the 30 a fresh start needs: the loop still playing is the earlier
    // one.
    Frames(20);
    EXPECT_EQ(SeManager::CueCount("playCollide"), 3);
    EXPECT_EQ(SeManager::CueCount("PlayWindmill"), 2);
    EXPECT_EQ(SeManager::CueCount("StopWindmill"), 1);
    EXPECT_TRUE(w->isPlaySe);
    w->OnCollisionExit2D(contact);
    Frames(7);
    EXPECT_EQ(SeManager::CueCount("StopWindmill"), 2);
}

}  // namespace
