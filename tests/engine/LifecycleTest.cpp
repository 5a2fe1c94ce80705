/*
 * Pins down when component hooks run, and when objects appear, hide, vanish or change scene. Probe
 * components write each hook to the shared g_log, with the frame number added for Start and
 * Update, and the tests search that log for entries or compare their positions. Frames advances
 * the engine, so "a.Start@1" means Start ran in the first frame after setup. The last test instead
 * looks at the scene's component index while it is being walked.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all probes in all tests, so LifecycleTest::SetUp has to empty it.
std::vector<std::string> g_log;

class Probe : public Component {
    INK_COMPONENT(Probe, Component)
public:
    std::string label;
    int field = 0;  // set by the template after AddComponent
    // Stays -1 until Awake runs, so a skipped Awake cannot pass for one that saw the default field
    // of 0.
    int seenInAwake = -1;
    int updates = 0;
    void Awake() override {
        seenInAwake = field;
        g_log.push_back(label + ".Awake");
    }
    void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
    void Start() override { g_log.push_back(label + ".Start@" + std::to_string(Time::frameCount())); }
    void Update() override {
        ++updates;
        g_log.push_back(label + ".Update@" + std::to_string(Time::frameCount()));
    }
    void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};

class SpecialProbe : public Probe {
    INK_COMPONENT(SpecialProbe, Probe)
};

// Makes a new object during its first Update.
class Spawner : public Component {
    INK_COMPONENT(Spawner, Component)
public:
    Prefab prefab;
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        scene().Instantiate(prefab);
    }
};

// The label and field are set after AddComponent, so hooks can see them only if Instantiate holds
// Awake back until the template is done. The lambda copies its arguments because it runs later,
// when the Prefab is instantiated. The child's field keeps its default of 0.
Prefab ProbePrefab(const std::string& label, int field) {
    return Prefab(label, [=](GameObject& root) {
        auto* p = root.AddComponent<Probe>();
        p->label = label;
        p->field = field;
        GameObject* child = root.scene().CreateObject(label + "-child", &root);
        auto* c = child->AddComponent<Probe>();
        c->label = label + "-child";
    });
}

class LifecycleTest : public testing_support::EngineFixture {
protected:
    // The log is emptied before the engine is set up, so entries from the test before are gone and
    // any hook that runs during setup is kept.
    void SetUp() override {
        g_log.clear();
        EngineFixture::SetUp();
    }
    static bool Has(const std::string& s) {
        for (auto& l : g_log)
            if (l == s) return true;
        return false;
    }
    // Gives the first match, or -1 if there is none. As -1 is below each real index, an order
    // check also needs proof that the earlier entry exists, such as a Has on it.
    static int IndexOf(const std::string& s) {
        for (size_t i = 0; i < g_log.size(); ++i)
            if (g_log[i] == s) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(LifecycleTest, AwakeSeesTemplateFieldsAndStartComesBeforeFirstUpdate) {
    GameObject* root = scene().Instantiate(ProbePrefab("a", 42));
    EXPECT_EQ(root->GetComponent<Probe>()->seenInAwake, 42);
    EXPECT_LT(IndexOf("a.Awake"), IndexOf("a-child.Awake"));
    // Frame 0 is the time before any frame has run: Awake comes during Instantiate, but Start
    // waits for a frame.
    EXPECT_FALSE(Has("a.Start@0"));
    Frames(1);
    EXPECT_TRUE(Has("a.Start@1"));
    EXPECT_TRUE(Has("a-child.Start@1"));
    EXPECT_LT(IndexOf("a.Start@1"), IndexOf("a.Update@1"));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
    GameObject* s = scene().CreateObject("spawner");
    s->AddComponent<Spawner>()->prefab = ProbePrefab("late", 0);
    Frames(1);  // spawner starts and, in its Update, makes "late"
    EXPECT_TRUE(Has("late.Awake"));
    // Awake runs inside Instantiate, still in frame 1, while the first Start and Update come
    // together in frame 2.
    EXPECT_FALSE(Has("late.Start@1"));
    EXPECT_FALSE(Has("late.Update@1"));
    Frames(1);
    EXPECT_TRUE(Has("late.Start@2"));
    EXPECT_TRUE(Has("late.Update@2"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameWithChildren) {
    GameObject* root = scene().Instantiate(ProbePrefab("d", 0));
    // Raw pointers cannot tell that their target is gone, so Refs are taken; they turn false once
    // it is destroyed.
    Ref<GameObject> rootRef(root);
    Ref<GameObject> childRef(root->GetChild(0));
    Ref<Probe> probe(root->GetComponent<Probe>());
    Frames(1);
    const size_t before = scene().objectCount();
    scene().Destroy(root);
    EXPECT_TRUE(rootRef) << "still there until the end of the frame";
    EXPECT_NE(scene().FindFirst<Probe>(), nullptr);
    Frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probe);
    // The root and its child are the two objects that go.
    EXPECT_EQ(scene().objectCount(), before - 2);
    EXPECT_TRUE(Has("d.OnDestroy"));
    EXPECT_TRUE(Has("d-child.OnDestroy"));
    EXPECT_EQ(scene().FindFirst<Probe>(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
    GameObject* root = scene().Instantiate(ProbePrefab("x", 0));
    Ref<GameObject> ref(root);
    Time::SetTimeScale(0.5f);
    scene().Destroy(root, 1.0f);
    // Each frame adds 1/60 * 0.5 s of game time, so the full second is reached at frame 120.
    Frames(119);  // 119 frames at half speed: 0.99 s of game time
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, HidingStopsUpdatesAndShowingResumesThem) {
    GameObject* root = scene().Instantiate(ProbePrefab("h", 0));
    Probe* child = root->GetChild(0)->GetComponent<Probe>();
    Frames(1);
    root->SetActive(false);
    // Hiding the root leaves the child's own flag alone; only its state in the hierarchy changes,
    // and that is what stops its updates.
    EXPECT_TRUE(root->GetChild(0)->activeSelf());
    EXPECT_FALSE(root->GetChild(0)->activeInHierarchy());
    EXPECT_TRUE(Has("h-child.OnDisable"));
    const int updates = child->updates;
    Frames(3);
    EXPECT_EQ(child->updates, updates);
    EXPECT_EQ(scene().FindFirst<Probe>(), nullptr) << "hidden objects are not found";
    EXPECT_NE(scene().FindFirst<Probe>(true), nullptr);
    root->SetActive(true);
    Frames(1);
    // Exactly one more update: the frames spent hidden are not made up for.
    EXPECT_EQ(child->updates, updates + 1);
}

TEST_F(LifecycleTest, ObjectCreatedHiddenWakesWhenShown) {
    GameObject* go = nullptr;
    // The object gets its component and is hidden within one Build, so its Awake has not run by
    // the time Build returns. SetActive(true) then runs it at once, without waiting for a frame.
    scene().Build([&] {
        go = scene().CreateObject("hidden");
        go->AddComponent<Probe>()->label = "hid";
        go->SetActive(false);
    });
    EXPECT_FALSE(Has("hid.Awake"));
    go->SetActive(true);
    EXPECT_TRUE(Has("hid.Awake"));
    Frames(1);
    EXPECT_TRUE(Has("hid.Start@1"));
}

TEST_F(LifecycleTest, FindingByClassIncludesSubclassesInCreationOrder) {
    GameObject* a = scene().CreateObject("a");
    a->AddComponent<SpecialProbe>()->label = "s";
    GameObject* b = scene().CreateObject("b");
    b->AddComponent<Probe>()->label = "p";
    auto all = scene().FindAll<Probe>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->label, "s");
    EXPECT_EQ(all[1]->label, "p");
    ASSERT_EQ(scene().FindAll<SpecialProbe>().size(), 1u);
    // The match goes one way: a subclass is found when its base is asked for, but a plain Probe is
    // not a SpecialProbe.
    EXPECT_EQ(b->GetComponent<SpecialProbe>(), nullptr);
    EXPECT_NE(a->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, SceneLoadIsDeferredAndSurvivorsMove) {
    engine().RegisterScene("other", 1, [](Scene& s) { s.CreateObject("in-other"); });
    GameObject* keep = scene().CreateObject("keeper");
    keep->AddComponent<Probe>()->label = "keep";
    keep->DontDestroyOnLoad();
    scene().CreateObject("dropped")->AddComponent<Probe>()->label = "drop";
    Frames(1);
    // The load waits for the next frame, so the old scene keeps its name until then. The keeper
    // object itself moves over, which is why its pointer can still be used afterwards.
    engine().RequestLoad(1);
    EXPECT_EQ(scene().name(), "test");
    Frames(1);
    EXPECT_EQ(scene().name(), "other");
    EXPECT_NE(scene().Find("keeper"), nullptr);
    EXPECT_EQ(scene().Find("dropped"), nullptr);
    EXPECT_TRUE(Has("drop.OnDestroy"));
    EXPECT_FALSE(Has("keep.OnDestroy"));
    EXPECT_EQ(scene().FindAll<Probe>().size(), 1u);
    const int updates = keep->GetComponent<Probe>()->updates;
    Frames(1);
    EXPECT_EQ(keep->GetComponent<Probe>()->updates, updates + 1);
}

}  // namespace

namespace {

// Component classes the scene has never seen: each gets the next type id when first used.
template <int N>
class Unseen : public engine::Component {
    // Each N makes a separate class. They must not be used before the walk, or their type ids
    // would already exist.
    INK_COMPONENT(Unseen, engine::Component)
};

template <int... N>
void AddUnseen(GameObject* go, std::integer_sequence<int, N...>) {
    (go->AddComponent<Unseen<N>>(), ...);
}

}  // namespace

// A walk over one class may make components of classes first seen then (a clear's gimmicks
// spawn their effects): the scene's index grows for them while the walk goes on.
TEST_F(LifecycleTest, AWalkSurvivesComponentsOfNewClassesMadeDuringIt) {
    for (int i = 0; i < 3; ++i) scene().CreateObject("p" + std::to_string(i))->AddComponent<Probe>();
    int visited = 0;
    scene().ForEach<Probe>([&](Probe&) {
        // Only the first visit adds the 64 new classes, so the index grows with two probes still
        // to be visited.
        if (visited++ == 0) AddUnseen(scene().CreateObject("spawned"), std::make_integer_sequence<int, 64>());
    });
    EXPECT_EQ(visited, 3);
    // The last class of the sequence can be found, so the additions made during the walk reached
    // the index.
    EXPECT_NE(scene().FindFirst<Unseen<63>>(), nullptr);
}
