/*
 * Runs small scenes through the engine's physics and checks contacts, triggers, queries, layers,
 * forces and the exchange of poses between transforms and Box2D bodies. PhysicsTest's helpers
 * build boxes and balls, Recorder logs the callbacks an object gets, and Mover changes a transform
 * from Update as a script would. Most tests place objects, advance with Frames at 60 steps a
 * second, and compare heights or logs with values worked out by hand. Cases that share a world
 * stand in lanes 3 or 4 units apart, so they do not touch each other.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CapsuleCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collision2D.h"
#include "engine/EdgeCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PhysicsWorld.h"
#include "engine/PolygonCollider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"
#include "stage/SceneNames.h"

using namespace engine;

namespace {

// Logs every physics callback its object receives.
class Recorder : public Component {
    INK_COMPONENT(Recorder, Component)
public:
    struct Entry {
        std::string kind;
        std::string otherTag;
        // Copied whole, so it can be read after the callback has returned. Trigger entries leave
        // it at its defaults, as they carry no contact data.
        Collision2D col;
        float shownY = 0;  // own transform y at the time of the call
    };
    std::vector<Entry> log;

    // Adds the result of each comparison, 1 for a match and 0 otherwise.
    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : log) n += e.kind == kind;
        return n;
    }
    // A trigger callback hands over a collider, so the tag is that of the collider's own object.
    // The collision callbacks below use Collision2D::gameObject, which is the body's object when
    // the collider sits on a child.
    void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter", o.gameObject()->tag, {}); }
    void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit", o.gameObject()->tag, {}); }
    void OnCollisionEnter2D(const Collision2D& c) override { Add("CollisionEnter", c.gameObject->tag, c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.gameObject->tag, c); }

private:
    void Add(const char* kind, const std::string& tag, const Collision2D& c) {
        log.push_back({kind, tag, c, transform().position().y});
    }
};

// Code that moves things every frame, as game scripts do.
class Mover : public Component {
    INK_COMPONENT(Mover, Component)
public:
    Vec2 step{0, 0};
    float turn = 0;       // degrees per frame about z
    float growX = 0;      // local scale x per frame
    void Update() override {
        Transform& t = transform();
        // Each setter is skipped when its value is zero, so an idle Mover does not write to the
        // transform. The trigger test relies on this: its movers all carry one, and two of them
        // must be moved by physics alone.
        if (step != Vec2(0, 0)) t.SetLocalPosition(Vec2(t.localPosition()) + step);
        if (turn != 0) t.Rotate(Vec3(0, 0, turn));
        if (growX != 0) t.SetLocalScale(t.localScale() + Vec3(growX, 0, 0));
    }
};

class PhysicsTest : public testing_support::EngineFixture {
protected:
    // The position is in world space even when a parent is given, unlike SetLocalPosition. A child
    // placed at (0, 0) under a holder at (5, 5) really stands at the origin.
    GameObject* Object(const std::string& name, Vec2 pos, GameObject* parent = nullptr, int layer = 0) {
        GameObject* go = scene().CreateObject(name, parent);
        go->layer = layer;
        go->transform().SetPosition(Vec3(pos, 0));
        return go;
    }
    // It has no Rigidbody2D, so the box stays where it is put and reports a null rigidbody in
    // contacts.
    GameObject* StaticBox(Vec2 pos, Vec2 size, const std::string& tag = "Untagged", int layer = 0) {
        GameObject* go = Object("box", pos, nullptr, layer);
        go->tag = tag;
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        return go;
    }
    // A bomb-like body: 3 kg, round, continuous.
    GameObject* Ball(Vec2 pos, float radius = 0.3f, int layer = 0, const std::string& tag = "Bomb") {
        GameObject* go = Object("ball", pos, nullptr, layer);
        go->tag = tag;
        go->AddComponent<Rigidbody2D>()->SetMass(3);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go;
    }
    // Looks the body up on each call, so it gives null once the component has been removed.
    static Rigidbody2D* Body(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
    static float Y(GameObject* go) { return go->transform().position().y; }
};

TEST_F(PhysicsTest, ContactReachesBothSidesAfterTheStepWithTagAndPoints) {
    GameObject* ground = StaticBox({0, 0}, {10, 1}, "Ground");
    auto* groundLog = ground->AddComponent<Recorder>();
    // Body on the root, collider on a child: both objects hear about the contact.
    GameObject* bomb = Object("bomb", {0.25f, 3});
    bomb->tag = "Bomb";
    auto* rb = bomb->AddComponent<Rigidbody2D>();
    rb->SetMass(3);
    auto* bombLog = bomb->AddComponent<Recorder>();
    GameObject* shell = Object("shell", {0.25f, 3}, bomb);
    auto* shellCollider = shell->AddComponent<CircleCollider2D>();
    shellCollider->SetRadius(0.3f);
    auto* shellLog = shell->AddComponent<Recorder>();

    // Stops in the frame that logs the first contact, so the body's position can be compared below
    // with what the callback saw. The ball's underside falls from 2.7 to 0.5, which takes about
    // 0.67 s, well within the 120 frames allowed.
    for (int i = 0; i < 120 && bombLog->log.empty(); ++i) Frames(1);
    ASSERT_EQ(bombLog->log.size(), 1u);
    ASSERT_EQ(shellLog->log.size(), 1u);
    ASSERT_EQ(groundLog->log.size(), 1u);

    const auto& mine = bombLog->log[0];
    EXPECT_EQ(mine.kind, "CollisionEnter");
    EXPECT_EQ(mine.otherTag, "Ground");
    EXPECT_EQ(mine.col.gameObject, ground);
    // In a Collision2D the plain names mean the other side and the "other" names the receiver's
    // own. The ground has no body, hence null here and rb in otherRigidbody.
    EXPECT_EQ(mine.col.rigidbody, nullptr);
    EXPECT_EQ(mine.col.otherRigidbody, rb);
    EXPECT_EQ(mine.col.otherCollider, shellCollider);
    // The contact points are read next, so the test must stop if there are none.
    ASSERT_GE(mine.col.contactCount, 1);
    EXPECT_NEAR(mine.col.contacts[0].point.x, 0.25f, 0.02f);
    // The ground is 1 high and centred on 0, so its top, where the ball touches, is at 0.5. The
    // normal points up, towards the receiver.
    EXPECT_NEAR(mine.col.contacts[0].point.y, 0.5f, 0.03f);
    EXPECT_NEAR(mine.col.contacts[0].normal.x, 0.0f, 1e-3f);
    EXPECT_NEAR(mine.col.contacts[0].normal.y, 1.0f, 1e-3f);
    // The velocity is the other side's minus the receiver's own: a bomb falling at about 6.5
    // units/s sees the ground come up at +6.5.
    EXPECT_GT(mine.col.relativeVelocity.y, 3.0f);  // the ground comes up at the bomb
    // Delivered after the step and its write-back: the transform shows the body's pose.
    EXPECT_FLOAT_EQ(mine.shownY, rb->position().y);
    EXPECT_EQ(shellLog->log[0].otherTag, "Ground");

    // The ground's entry mirrors the bomb's: the sides are swapped, and the normal and relative
    // velocity change sign.
    const auto& theirs = groundLog->log[0];
    EXPECT_EQ(theirs.otherTag, "Bomb");
    EXPECT_EQ(theirs.col.gameObject, bomb);  // the body's object, not the collider's
    EXPECT_EQ(theirs.col.collider, shellCollider);
    EXPECT_EQ(theirs.col.rigidbody, rb);
    EXPECT_NEAR(theirs.col.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_LT(theirs.col.relativeVelocity.y, -3.0f);

    Frames(60);
    // The ground's top at 0.5 plus the radius 0.3. Lying there adds no further log entry.
    EXPECT_NEAR(Y(bomb), 0.8f, 0.03f);  // resting on top
    EXPECT_EQ(bombLog->log.size(), 1u);
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhichPairsCollide) {
    struct Case {
        int ball, bar;
        bool collides;
    };
    const int ball = Physics2D::NameToLayer("Ball"), ignore = Physics2D::NameToLayer("IgnoreBall");
    const int def = Physics2D::NameToLayer("Default");
    // The numbers are fixed here as well as the names, since layers are also used as bit positions
    // in query masks.
    ASSERT_EQ(ball, 8);
    ASSERT_EQ(ignore, 9);
    ASSERT_EQ(def, 0);
    EXPECT_EQ(Physics2D::LayerToName(9), "IgnoreBall");
    // Both mixed pairs of ball and ignore are listed, because the matrix must give the same answer
    // whichever side has which layer.
    const Case cases[] = {{ball, ignore, false}, {ignore, ball, false}, {ball, def, true},
                          {ignore, def, true},   {ball, ball, true},     {def, def, true}};
    std::vector<GameObject*> balls;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float x = 3.0f * static_cast<float>(i);
        StaticBox({x, 0}, {2, 0.2f}, "Bar", cases[i].bar);
        balls.push_back(Ball({x, 2}, 0.3f, cases[i].ball));
    }
    // In 1.5 s a ball that passes its bar falls about 11 units and ends far below 0, while one
    // that is held rests at 0.1 + 0.3 = 0.4. The sign of y is enough to tell them apart.
    Frames(90);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Y(balls[i]) > 0, cases[i].collides)
            << Physics2D::LayerToName(cases[i].ball) << " ball on " << Physics2D::LayerToName(cases[i].bar) << " bar";
}

TEST_F(PhysicsTest, LayerChangesTakeEffectBeforeTheNextStep) {
    // A line finished while a bomb falls towards it: from IgnoreBall to Default.
    GameObject* line = StaticBox({0, 0}, {2, 0.1f}, "Line", inkfuse::names::kLayerIgnoreBall);
    GameObject* bomb = Ball({0, 1.5f}, 0.3f, inkfuse::names::kLayerBall);
    // After 20 frames the bomb has fallen about 0.57 and is near 0.93, still above its resting
    // height of 0.05 + 0.3 = 0.35. The layer therefore changes while it is in the air.
    Frames(20);
    ASSERT_GT(Y(bomb), 0.35f);
    line->layer = Physics2D::kDefaultLayer;
    Frames(60);
    EXPECT_NEAR(Y(bomb), 0.35f, 0.03f);

    // The matrix itself can change at run time.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(inkfuse::names::kLayerBall, Physics2D::kDefaultLayer));
    Physics2D::IgnoreLayerCollision(inkfuse::names::kLayerBall, Physics2D::kDefaultLayer, true);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(Physics2D::kDefaultLayer, inkfuse::names::kLayerBall));
    // Half a second of free fall is about 1.27 units, so a bomb released from 0.35 is well below
    // -0.5.
    Frames(30);
    const float fallen = Y(bomb);
    // The call names no scene to tie the setting to, so the pair is put back before the test ends.
    Physics2D::IgnoreLayerCollision(inkfuse::names::kLayerBall, Physics2D::kDefaultLayer, false);
    EXPECT_LT(fallen, -0.5f);
}

TEST_F(PhysicsTest, PointQueriesFindEveryKindOfColliderAndSkipTheHidden) {
    // The notch lies inside the 2 by 2 trigger box but in the corner cut out of the L, so it tells
    // the real outline from a filled bounding box.
    const Vec2 p{0, 0}, notch{0.75f, 0.75f};
    GameObject* trigger = StaticBox(p, {2, 2});
    auto* triggerBox = trigger->GetComponent<BoxCollider2D>();
    triggerBox->SetIsTrigger(true);
    auto* circle = Object("circle", p)->AddComponent<CircleCollider2D>();
    GameObject* capsuleObj = Object("capsule", p);
    capsuleObj->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    auto* capsule = capsuleObj->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 2});
    GameObject* lObj = Object("L", p);
    lObj->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
    auto* lShape = lObj->AddComponent<PolygonCollider2D>();
    // The outline is concave, while a Box2D polygon must be convex, so the collider has to split
    // it into several pieces. It must still count as one hit below.
    lShape->SetPoints({{-1, -1}, {1, -1}, {1, 0.25f}, {0.25f, 0.25f}, {0.25f, 1}, {-1, 1}});
    EXPECT_GT(lShape->pieceCount(), 1);
    // A collider on a child far from its body's origin, on another layer.
    GameObject* holder = Object("holder", {5, 5}, nullptr, inkfuse::names::kLayerBall);
    holder->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
    GameObject* arm = Object("arm", p, holder, inkfuse::names::kLayerBall);
    auto* armCircle = arm->AddComponent<CircleCollider2D>();
    StaticBox({10, 0}, {1, 1});
    StaticBox(p, {1, 1})->SetActive(false);

    std::vector<Collider2D*> out;
    out.reserve(16);
    // No frame has run since the objects were made, so queries must see new colliders at once. The
    // five are the trigger box, circle, capsule, L and arm; the box at x = 10 is out of reach and
    // the last one is hidden.
    EXPECT_EQ(Physics2D::OverlapPointAll(p, out), 5);
    // The results come in creation order, and the single-result query returns the first of them.
    EXPECT_EQ(out, (std::vector<Collider2D*>{triggerBox, circle, capsule, lShape, armCircle}));
    EXPECT_EQ(Physics2D::OverlapPoint(p), triggerBox);
    // Each query replaces what the vector held, so out[0] is the new hit and not one of the
    // earlier five.
    EXPECT_EQ(Physics2D::OverlapPointAll(notch, out), 1);
    EXPECT_EQ(out[0], triggerBox);
    EXPECT_FALSE(lShape->OverlapPoint(notch));
    EXPECT_TRUE(lShape->OverlapPoint(p));
    // The mask has each bit set except the arm's layer, which leaves four of the five.
    EXPECT_EQ(Physics2D::OverlapPointAll(scene().physics(), p, out, ~(1 << inkfuse::names::kLayerBall)), 4);
    EXPECT_EQ(Physics2D::OverlapPointAll({20, 20}, out), 0);
}

TEST_F(PhysicsTest, RaycastsReportTheNearestAndAllInOrder) {
    auto* a = StaticBox({2, 0}, {1, 1})->GetComponent<BoxCollider2D>();
    auto* b = StaticBox({4, 0}, {1, 1})->GetComponent<BoxCollider2D>();
    b->SetIsTrigger(true);
    auto* c = StaticBox({6, 0}, {1, 1}, "Untagged", inkfuse::names::kLayerBall)->GetComponent<BoxCollider2D>();
    auto* edge = Object("edge", {8, 0})->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0, -1}, {0, 1}});

    // The direction has length 2, yet the distance comes out as 1.5 world units, the near face of
    // a box centred on 2 with half width 0.5. So the direction is normalized first.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, a);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    std::vector<RaycastHit2D> all;
    // The trigger b and the edge, which has no area, count as hits too. The hits are sorted by
    // distance, with faces at 1.5, 3.5 and 5.5 and the edge at 8.
    ASSERT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, all), 4);
    EXPECT_EQ(all[0].collider, a);
    EXPECT_EQ(all[1].collider, b);
    EXPECT_EQ(all[2].collider, c);
    EXPECT_EQ(all[3].collider, edge);
    EXPECT_NEAR(all[3].distance, 8.0f, 1e-4f);

    // With a mask for c's layer alone the ray passes through the nearer a and b. The next ray is 1
    // long and ends before it reaches a's face at 1.5.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20, 1 << inkfuse::names::kLayerBall).collider, c);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f));
    // A ray that starts inside a collider reports that collider at distance 0 and does not go on
    // to the next one.
    RaycastHit2D inside = Physics2D::Raycast({2, 0}, {1, 0});
    EXPECT_EQ(inside.collider, a);
    EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(PhysicsTest, MirroredParentPlacesChildColliderAndTurnsItWithTheBody) {
    GameObject* parent = Object("windmill", {2, 0});
    // Half a turn about y flips x, so the blade at local x = 1 stands at world x = 2 - 1 = 1.
    parent->transform().SetLocalEulerAngles(Vec3(0, 180, 0));
    GameObject* blade = scene().CreateObject("blade", parent);
    blade->transform().SetLocalPosition(Vec3(1, 0.5f, 0));
    auto* box = blade->AddComponent<BoxCollider2D>();
    box->SetSize({1, 0.5f});
    box->SetOffset({0.5f, 0});
    // Mirrored: local +x runs to world -x, so the box spans x in [0, 1] around y 0.5.
    EXPECT_TRUE(box->OverlapPoint({0.1f, 0.5f}));
    EXPECT_TRUE(box->OverlapPoint({0.9f, 0.5f}));
    EXPECT_FALSE(box->OverlapPoint({1.1f, 0.5f}));
    EXPECT_FALSE(box->OverlapPoint({-0.1f, 0.5f}));

    // A body added later takes the collider over and spins the mirrored object.
    auto* rb = parent->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    rb->SetGravityScale(0);
    // At 90 degrees a second, 40 frames turn it by 60 degrees, enough for a wrong turning
    // direction to show.
    rb->SetAngularVelocity(90);
    Frames(40);
    // The remainder folds the difference into -180 to 180, so angles that are whole turns apart
    // count as equal.
    EXPECT_NEAR(std::remainder(parent->transform().angle2D() - rb->rotation(), 360.0f), 0.0f, 1e-2f);
    // The offset 0.5 and width 1 make the box span local x from 0 to 1, so 0.5 is inside and -0.3
    // outside. Both points go through the turned transform, which checks that shape and transform
    // still agree.
    const Vec3 inside = blade->transform().TransformPoint(Vec3(0.5f, 0, 0));
    const Vec3 outside = blade->transform().TransformPoint(Vec3(-0.3f, 0, 0));
    EXPECT_TRUE(box->OverlapPoint({inside.x, inside.y}));
    EXPECT_FALSE(box->OverlapPoint({outside.x, outside.y}));
}

TEST_F(PhysicsTest, TriggersReportEnterAndExitForDynamicAndKinematicMovers) {
    struct Case {
        const char* name;
        BodyType type;
        Vec2 velocity;
        Vec2 codeStep;
    };
    const Case cases[] = {{"falling", BodyType::Dynamic, {0, 0}, {0, 0}},
                          {"kinematic with velocity", BodyType::Kinematic, {0, -4}, {0, 0}},
                          {"kinematic moved by code", BodyType::Kinematic, {0, 0}, {0, -0.05f}}};
    std::vector<Recorder*> movers, bins;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float x = 3.0f * static_cast<float>(i);
        GameObject* bin = StaticBox({x, 0}, {1, 1}, "Bin");
        bin->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        bins.push_back(bin->AddComponent<Recorder>());
        GameObject* m = Object(cases[i].name, {x, 2});
        m->tag = "Bomb";
        auto* rb = m->AddComponent<Rigidbody2D>();
        rb->SetBodyType(cases[i].type);
        rb->SetVelocity(cases[i].velocity);
        m->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        m->AddComponent<Mover>()->step = cases[i].codeStep;
        movers.push_back(m->AddComponent<Recorder>());
    }
    // Each mover overlaps its bin from y = 0.7 down to -0.7. In 100 frames even the slowest, at
    // 0.05 a frame, goes from 2 to -3, so all have left again and exactly one enter and one exit
    // are due.
    Frames(100);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(movers[i]->log.size(), 2u);
        EXPECT_EQ(movers[i]->log[0].kind, "TriggerEnter");
        EXPECT_EQ(movers[i]->log[0].otherTag, "Bin");
        EXPECT_EQ(movers[i]->log[1].kind, "TriggerExit");
        ASSERT_EQ(bins[i]->log.size(), 2u);
        EXPECT_EQ(bins[i]->log[0].kind, "TriggerEnter");
        EXPECT_EQ(bins[i]->log[0].otherTag, "Bomb");
        EXPECT_EQ(bins[i]->log[1].kind, "TriggerExit");
    }
}

TEST_F(PhysicsTest, ForceLastsOneStepAndImpulseActsAtOnce) {
    // The cannon's shot: 2300 N over one 1/60 s step, or the same 38.3 N s as an impulse.
    struct Case {
        ForceMode mode;
        float amount;
        float radius;  // the mass is set, so the size must not matter
    };
    const Case cases[] = {{ForceMode::Force, 2300, 0.3f}, {ForceMode::Impulse, 2300.0f / 60.0f, 0.3f},
                          {ForceMode::Force, 2300, 2.0f}};
    // Force over mass times one step: 2300 / 3 / 60 is about 12.78 units/s. The impulse has the
    // step's 1/60 already multiplied in, so it leads to the same speed.
    const float expected = 2300.0f / 3.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        Rigidbody2D* rb = nullptr;
        const float radius = c.radius;
        GameObject* bomb = scene().Instantiate(Prefab("bomb", [&](GameObject& root) {
            rb = root.AddComponent<Rigidbody2D>();
            rb->SetMass(3);
            rb->SetGravityScale(0);
            root.AddComponent<CircleCollider2D>()->SetRadius(radius);
        }));
        bomb->transform().SetPosition(Vec3(0, 10.0f * radius, 0));
        rb->AddForce({c.amount, 0}, c.mode);
        // An impulse shows in the velocity at once, whereas a force waits for the next step.
        if (c.mode == ForceMode::Impulse) {
            EXPECT_NEAR(rb->velocity().x, expected, 1e-3f);
        }
        Frames(1);
        EXPECT_NEAR(rb->velocity().x, expected, 1e-3f);
        Frames(3);
        EXPECT_NEAR(rb->velocity().x, expected, 1e-3f);  // nothing left over
        // Removal happens at the end of a frame, so one runs before the next case to leave the
        // scene empty.
        scene().Destroy(bomb);
        Frames(1);
    }
}

TEST_F(PhysicsTest, ZeroTimeScaleFreezesBodiesAndKeepsForcesForTheNextRealStep) {
    GameObject* bomb = Ball({0, 5});
    Frames(5);
    const Vec2 before = Body(bomb)->position();
    Time::SetTimeScale(0);
    // Added while time stands still, the force must neither be lost nor pile up over the three
    // frozen frames. The first real step applies it once, giving 12.78 units/s as in the test
    // above. Gravity acts only on y, so x shows the force alone.
    Body(bomb)->AddForce({2300, 0});
    Frames(3);
    EXPECT_EQ(Body(bomb)->position(), before);
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_NEAR(Body(bomb)->velocity().x, 2300.0f / 3.0f / 60.0f, 1e-3f);
}

TEST_F(PhysicsTest, KeptObjectsGoOnSimulatingInTheNextScene) {
    engine().RegisterScene("next", 1, [](Scene& s) {
        GameObject* floor = s.CreateObject("floor");
        floor->AddComponent<BoxCollider2D>()->SetSize({10, 1});
    });
    GameObject* bomb = Ball({0, 3});
    bomb->DontDestroyOnLoad();
    Body(bomb)->SetVelocity({1, 0});
    Frames(2);
    engine().LoadSceneNow("next");
    // The load happens at once, and the kept bomb now belongs to the new scene, so its body and
    // collider must be in that scene's physics world.
    EXPECT_EQ(&bomb->scene(), &scene());
    Frames(90);
    EXPECT_NEAR(Y(bomb), 0.8f, 0.03f);  // fell onto the new scene's floor
    const Vec3 at = bomb->transform().position();
    // The point query runs in the new scene's world, so finding the circle shows that the collider
    // moved along with the body.
    EXPECT_EQ(Physics2D::OverlapPoint({at.x, at.y}), bomb->GetComponent<CircleCollider2D>());
}

TEST_F(PhysicsTest, CodeMovesCarryTheBodyEvenThroughATurningParent) {
    GameObject* cannon = Object("cannon", {1, 1});
    auto* spin = cannon->AddComponent<Mover>();
    spin->turn = 2;
    GameObject* mouth = Object("mouth", {2.2f, 1}, cannon);
    GameObject* bomb = Object("bomb", {2.2f, 1}, mouth);
    auto* rb = bomb->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    bomb->AddComponent<CircleCollider2D>()->SetRadius(0.3f);

    // 45 frames at 2 degrees make the quarter turn, which brings the mouth from 1.2 right of the
    // cannon to 1.2 above it.
    Frames(45);
    spin->SetEnabled(false);
    Frames(1);  // the last turn reaches the body before this step
    const Vec3 m = mouth->transform().position();
    EXPECT_NEAR(rb->position().x, m.x, 1e-4f);
    EXPECT_NEAR(rb->position().y, m.y, 1e-4f);
    EXPECT_NEAR(m.x, 1.0f, 1e-3f);  // a quarter turn about (1, 1)
    EXPECT_NEAR(m.y, 2.2f, 1e-3f);
    // The bomb was placed exactly on the mouth, so its local position must still be zero: it was
    // carried by its parents and did not drift through write-backs.
    EXPECT_NEAR(glm::length(Vec2(bomb->transform().localPosition())), 0.0f, 1e-4f);

    // A plain teleport, keeping the velocity.
    GameObject* free = Ball({5, 5});
    Frames(10);
    const Vec2 v = Body(free)->velocity();
    free->transform().SetPosition(Vec3(-5, 8, 0));
    Frames(1);
    EXPECT_NEAR(Body(free)->position().x, -5.0f, 1e-4f);
    // One step changes the velocity first and then moves by the new velocity. With v.y near -1.635
    // after 10 frames, it becomes about -1.80 and y ends near 7.97.
    EXPECT_NEAR(Body(free)->position().y, 8.0f + (v.y - 9.81f / 60.0f) / 60.0f, 1e-4f);

    // Moved while hidden: shown again where it was put.
    free->SetActive(false);
    Frames(1);
    free->transform().SetPosition(Vec3(3, 3, 0));
    Frames(1);
    free->SetActive(true);
    // No frame runs between showing the object and this check, so the body must take the new pose
    // within SetActive.
    EXPECT_EQ(Body(free)->position(), Vec2(3, 3));
}

TEST_F(PhysicsTest, WriteBackNeverCountsAsAMove) {
    // A body under a turned, scaled parent, falling and spinning: any spurious re-placing from
    // the rounded transform would show against a bare Box2D body stepped alongside.
    GameObject* parent = Object("parent", {0.3f, 0.7f});
    parent->transform().SetLocalEulerAngles(Vec3(0, 0, 37));
    parent->transform().SetLocalScale(Vec3(1.3f, 1.3f, 1));
    GameObject* child = scene().CreateObject("child", parent);
    child->transform().SetLocalPosition(Vec3(1.1f, -0.4f, 0));
    child->transform().SetLocalEulerAngles(Vec3(0, 0, 12));
    auto* rb = child->AddComponent<Rigidbody2D>();
    rb->SetAngularVelocity(45);

    // The twin copies position, angle and angular velocity straight from the engine's body, so
    // both start from the same bits. With the same gravity and steps, a single extra placement of
    // the engine's body would make them differ.
    b2World bare(b2Vec2(0, -9.81f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = rb->body()->GetPosition();
    def.angle = rb->body()->GetAngle();
    def.angularVelocity = rb->body()->GetAngularVelocity();
    def.bullet = true;
    b2Body* twin = bare.CreateBody(&def);
    b2MassData md;
    md.mass = 1;
    md.center.SetZero();
    // Box2D gives a body with zero inertia no response to torque, so the spin stays constant on
    // the twin.
    md.I = 0;
    twin->SetMassData(&md);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // The step length and the two iteration counts have to match the ones the engine uses,
        // because the comparison below is exact.
        bare.Step(static_cast<float>(1.0 / 60.0), 8, 3);
    }
    EXPECT_EQ(rb->body()->GetPosition().x, twin->GetPosition().x);
    EXPECT_EQ(rb->body()->GetPosition().y, twin->GetPosition().y);
    EXPECT_EQ(rb->body()->GetAngle(), twin->GetAngle());
    // And the transform follows the body.
    EXPECT_NEAR(child->transform().position().x, twin->GetPosition().x, 1e-3f);
    EXPECT_NEAR(child->transform().position().y, twin->GetPosition().y, 1e-3f);
    EXPECT_NEAR(std::remainder(child->transform().angle2D() - twin->GetAngle() * kRad2Deg, 360.0f), 0.0f, 1e-2f);
}

TEST_F(PhysicsTest, HiddenOrDisabledCollidersLeaveQueriesAndCollisions) {
    enum class Way { HideObject, HideParent, DisableCollider };
    const Way ways[] = {Way::HideObject, Way::HideParent, Way::DisableCollider};
    struct Lane {
        GameObject* holder;
        GameObject* shelf;
        GameObject* ball;
        Recorder* log;
    };
    std::vector<Lane> lanes;
    for (size_t i = 0; i < std::size(ways); ++i) {
        const float x = 4.0f * static_cast<float>(i);
        GameObject* holder = Object("holder", {x, 0});
        GameObject* shelf = Object("shelf", {x, 0}, holder);
        shelf->tag = "Shelf";
        shelf->AddComponent<BoxCollider2D>()->SetSize({2, 0.2f});
        GameObject* ball = Ball({x, 0.45f});
        lanes.push_back({holder, shelf, ball, ball->AddComponent<Recorder>()});
    }
    // The balls rest on their shelves at 0.1 + 0.3 = 0.4. As a sleeping body is not simulated,
    // taking a shelf away must also wake its ball, or it would hang in the air.
    Frames(90);  // settled, and asleep
    for (size_t i = 0; i < lanes.size(); ++i) {
        ASSERT_NEAR(Y(lanes[i].ball), 0.4f, 0.03f);
        ASSERT_EQ(lanes[i].log->Count("CollisionEnter"), 1);
        switch (ways[i]) {
            case Way::HideObject: lanes[i].shelf->SetActive(false); break;
            case Way::HideParent: lanes[i].holder->SetActive(false); break;
            case Way::DisableCollider: lanes[i].shelf->GetComponent<BoxCollider2D>()->SetEnabled(false); break;
        }
        // Asked before any frame runs, so a query must already leave out a collider that was just
        // hidden or disabled.
        EXPECT_EQ(Physics2D::OverlapPoint({4.0f * static_cast<float>(i), 0}), nullptr) << i;
    }
    Frames(30);
    for (size_t i = 0; i < lanes.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(i));
        EXPECT_EQ(lanes[i].log->Count("CollisionExit"), 1);
        EXPECT_LT(Y(lanes[i].ball), -0.5f);  // the removed shelf let go of it
        switch (ways[i]) {
            case Way::HideObject: lanes[i].shelf->SetActive(true); break;
            case Way::HideParent: lanes[i].holder->SetActive(true); break;
            case Way::DisableCollider: lanes[i].shelf->GetComponent<BoxCollider2D>()->SetEnabled(true); break;
        }
        const float x = 4.0f * static_cast<float>(i);
        EXPECT_EQ(Physics2D::OverlapPoint({x, 0}), lanes[i].shelf->GetComponent<BoxCollider2D>());
        lanes[i].ball->transform().SetPosition(Vec3(x, 1.5f, 0));
        // Placing a body by its transform keeps its velocity, so the speed gained in the fall is
        // cleared before the ball is dropped onto the returned shelf.
        Body(lanes[i].ball)->SetVelocity({0, 0});
    }
    Frames(60);
    for (const Lane& l : lanes) EXPECT_NEAR(Y(l.ball), 0.4f, 0.03f);
}

TEST_F(PhysicsTest, ResizedCollidersReshapeBeforeTheNextStepWithoutRestartingContacts) {
    // A bar stretching every frame, like a line being drawn.
    GameObject* bar = StaticBox({0, 0}, {1, 0.2f}, "Line");
    // Scale 4 puts the bar's end at x = 2, and 0.05 a frame moves that end by 0.025. It passes x =
    // 2.9 after 36 frames, while the ball above needs about 44 to come down, so only a reshaped
    // bar can catch it.
    bar->transform().SetLocalScale(Vec3(4, 1, 1));
    bar->AddComponent<Mover>()->growX = 0.05f;
    GameObject* resting = Ball({0, 0.45f});
    auto* restingLog = resting->AddComponent<Recorder>();
    GameObject* reached = Ball({2.9f, 3});  // beyond the bar's end at first
    // One that starts with no size at all.
    GameObject* seed = StaticBox({0, -4}, {1, 0.2f}, "Seed");
    // At scale 0 the box has no width, so it can only become solid once it grows. Its end reaches
    // x = 1.5 after 30 frames, shortly before the ball falling from -2 arrives.
    seed->transform().SetLocalScale(Vec3(0, 1, 1));
    seed->AddComponent<Mover>()->growX = 0.1f;
    GameObject* caught = Ball({1.5f, -2});

    Frames(90);
    EXPECT_NEAR(Y(resting), 0.4f, 0.03f);
    // One enter and no exit in 90 frames of growth: replacing the shape each frame must not look
    // like a parting and a new touch.
    EXPECT_EQ(restingLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(restingLog->Count("CollisionExit"), 0);
    EXPECT_GT(Y(reached), 0.0f);
    EXPECT_GT(Y(caught), -4.0f);
}

TEST_F(PhysicsTest, FastBombsDoNotTunnelThroughThinBars) {
    struct Case {
        BodyType bar;
        float speed;
    };
    // At 60 units/s a bomb moves 1 unit per step, twenty times the bar's thickness, so checking
    // end positions alone would miss the bar.
    const Case cases[] = {{BodyType::Static, 15}, {BodyType::Static, 60}, {BodyType::Kinematic, 60},
                          {BodyType::Dynamic, 60}};
    std::vector<std::pair<GameObject*, GameObject*>> pairs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float x = 3.0f * static_cast<float>(i);
        GameObject* bar = Object("bar", {x, 0});
        auto* rb = bar->AddComponent<Rigidbody2D>();
        rb->SetBodyType(cases[i].bar);
        rb->SetMass(50);
        rb->SetGravityScale(0);
        bar->AddComponent<BoxCollider2D>()->SetSize({2, 0.05f});
        GameObject* bomb = Ball({x, 3}, 0.2f);
        Body(bomb)->SetVelocity({0, -cases[i].speed});
        pairs.emplace_back(bar, bomb);
    }
    Frames(30);
    // A dynamic bar is pushed down by the hit, so the bomb is compared with its own bar and not
    // with a fixed height.
    for (size_t i = 0; i < pairs.size(); ++i) EXPECT_GT(Y(pairs[i].second), Y(pairs[i].first)) << i;
}

TEST_F(PhysicsTest, BodiesAndCollidersSurviveEachOthersRemovalInAnyOrder) {
    GameObject* ground = StaticBox({0, 0}, {20, 1}, "Ground");
    auto* groundLog = ground->AddComponent<Recorder>();
    // Body removed, collider child kept: it stays in the world as a standalone collider.
    GameObject* a = Ball({0, 0.8f});
    GameObject* aChild = Object("part", {0, 2}, a);
    auto* part = aChild->AddComponent<CircleCollider2D>();
    part->SetRadius(0.2f);
    // Body removed and then the whole object, in the same frame, while touching the ground.
    GameObject* b = Ball({3, 0.8f});
    GameObject* c = Ball({6, 0.8f});
    Frames(30);
    ASSERT_EQ(groundLog->Count("CollisionEnter"), 3);

    scene().DestroyComponent(Body(a));
    // The component and its object are both queued before the frame ends, so the clean-up must
    // cope with an object whose body is already on the list.
    scene().DestroyComponent(Body(b));
    scene().Destroy(b);
    scene().Destroy(c);
    Frames(1);
    // The ground hears in that frame that none of them touches it any more (a is static now).
    EXPECT_EQ(groundLog->Count("CollisionExit"), 3);
    Frames(1);
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
    const Vec3 at = aChild->transform().position();
    EXPECT_EQ(Physics2D::OverlapPoint({at.x, at.y}), part);
    Frames(30);
    // The positions must match exactly, because a collider without a body has nothing left to move
    // it.
    EXPECT_EQ(aChild->transform().position(), at);  // standing, not falling
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0.8f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0.8f}), nullptr);
}

// Both runs boot a new scene from the same numbers, so any difference must come from state left
// over or from an order that varies. The tilted bars make the balls bounce and collide, which
// would let a tiny difference grow.
TEST_F(PhysicsTest, SameInputsGiveBitIdenticalRuns) {
    auto run = [&] {
        Boot([](Scene& s) {
            for (int i = 0; i < 12; ++i) {
                GameObject* bar = s.CreateObject("bar");
                const float fi = static_cast<float>(i);
                // Twelve bars in three rows of four, tilted by -20, 0 or 20 degrees in turn. Bar
                // 5, for example, stands at x = -1.3, y = -2 with a tilt of 20.
                bar->transform().SetPosition(Vec3(-3.0f + 1.7f * std::fmod(fi, 4.0f), -2.0f * std::floor(fi / 4), 0));
                bar->transform().SetLocalEulerAngles(Vec3(0, 0, 20.0f * static_cast<float>(i % 3) - 20.0f));
                bar->AddComponent<BoxCollider2D>()->SetSize({1.5f, 0.1f});
            }
            for (int i = 0; i < 20; ++i) {
                GameObject* ball = s.CreateObject("ball");
                const float fi = static_cast<float>(i);
                ball->transform().SetPosition(Vec3(-2.0f + 0.21f * fi, 3.0f + 0.4f * std::fmod(fi, 5.0f), 0));
                ball->AddComponent<Rigidbody2D>()->SetMass(3);
                ball->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
            }
        });
        Frames(150);
        std::vector<float> poses;
        // Only the 20 balls have bodies, and each adds x, y and rotation, which makes the 60
        // values expected below.
        scene().ForEach<Rigidbody2D>([&](Rigidbody2D& rb) {
            poses.push_back(rb.position().x);
            poses.push_back(rb.position().y);
            poses.push_back(rb.rotation());
        });
        return poses;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), 60u);
    // Compares bytes and not values, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
}

}  // namespace
