/*
 * Checks the transform hierarchy against positions and angles worked out by hand: composing parent
 * and child, mirroring, reading angles back, reparenting and looking up children. Each test builds
 * a few objects in the fixture's scene, sets local or world values and reads the other kind back.
 * No frames are run, so results must be right as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public testing_support::EngineFixture {};

TEST_F(TransformTest, ParentChainComposesPositionRotationAndScale) {
    GameObject* p = scene().CreateObject("p");
    GameObject* c = scene().CreateObject("c", p);
    p->transform().SetLocalPosition(Vec3(1, 2, 0));
    p->transform().SetLocalEulerAngles(Vec3(0, 0, 90));
    p->transform().SetLocalScale(Vec3(2, 2, 1));
    c->transform().SetLocalPosition(Vec3(1, 0, 0));
    // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (1, 2) to (1, 4).
    ExpectNear(c->transform().position(), Vec3(1, 4, 0));
    // The way back undoes those steps in reverse: (0, 0) less (1, 2) is (-1, -2), turned by -90
    // degrees it is (-2, 1), and halved (-1, 0.5).
    c->transform().SetPosition(Vec3(0, 0, 0));
    ExpectNear(c->transform().localPosition(), Vec3(-1, 0.5f, 0));
    ExpectNear(c->transform().lossyScale(), Vec3(2, 2, 1));
}

TEST_F(TransformTest, YOf180MirrorsChildrenAndTurnsTheOtherWay) {
    GameObject* m = scene().CreateObject("m");
    GameObject* c = scene().CreateObject("c", m);
    m->transform().SetLocalEulerAngles(Vec3(0, 180, 0));
    c->transform().SetLocalPosition(Vec3(2, 1, 0));
    ExpectNear(c->transform().position(), Vec3(-2, 1, 0));
    EXPECT_TRUE(c->transform().mirrored2D());
    // A positive local z turn shows clockwise on screen inside a mirrored parent.
    m->transform().SetLocalEulerAngles(Vec3(0, 180, 30));
    // The z turn applies before the y turn: the x axis first points to 30 degrees, then its x part
    // flips, which leaves 180 - 30 = 150. The Euler angles must still read back as they were set,
    // not as another triple for the same rotation.
    EXPECT_NEAR(m->transform().angle2D(), 150.0f, 1e-3f);
    ExpectNear(m->transform().localEulerAngles(), Vec3(0, 180, 30));
}

TEST_F(TransformTest, AnglesAreReportedInZeroTo360) {
    GameObject* o = scene().CreateObject("o");
    o->transform().SetLocalEulerAngles(Vec3(0, 0, -30));
    EXPECT_NEAR(o->transform().localEulerAngles().z, 330.0f, 1e-4f);
    o->transform().Rotate(Vec3(0, 0, 45));
    EXPECT_NEAR(o->transform().localEulerAngles().z, 15.0f, 1e-4f);
    o->transform().SetRotation(EulerToQuat(Vec3(0, 0, -90)));
    EXPECT_NEAR(o->transform().eulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(TransformTest, LookRotationPointsUpAxisAlongDirection) {
    GameObject* o = scene().CreateObject("o");
    o->transform().LookRotation(Vec3(0, 0, 1), Vec3(-1, 0, 0));
    ExpectNear(o->transform().up(), Vec3(-1, 0, 0));
    EXPECT_NEAR(o->transform().eulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacement) {
    GameObject* a = scene().CreateObject("a");
    GameObject* b = scene().CreateObject("b");
    a->transform().SetLocalPosition(Vec3(3, 0, 0));
    a->transform().SetLocalEulerAngles(Vec3(0, 0, 45));
    b->transform().SetLocalPosition(Vec3(1, 1, 0));
    b->SetParent(a);
    ExpectNear(b->transform().position(), Vec3(1, 1, 0));
    EXPECT_NEAR(b->transform().eulerAngles().z, 0.0f, 1e-3f);
    // With no parent, local and world values are the same, so the local position must now be the
    // kept world position.
    b->SetParent(nullptr);
    ExpectNear(b->transform().localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(a->Find("b"), nullptr);
}

TEST_F(TransformTest, FindByNameAndPath) {
    GameObject* root = scene().CreateObject("root");
    GameObject* a = scene().CreateObject("a", root);
    GameObject* b = scene().CreateObject("b", a);
    EXPECT_EQ(root->Find("a"), a);
    EXPECT_EQ(root->Find("a/b"), b);
    // A plain name matches direct children only. The grandchild needs its path from root.
    EXPECT_EQ(root->Find("b"), nullptr);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(1), nullptr);
}

}  // namespace
