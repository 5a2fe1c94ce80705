/*
 * Checks the dancing troupe: the dancers' skins, their choice of dance at each clear, and the
 * startled reaction that must not restart while it plays. Most tests use the Celebration template
 * and run one frame before reading anything, then call Samba or Crash and run another so that the
 * animators act on the triggers. The isAnimating flag links Crash and EndAnim: one sets it, the
 * other releases it. The last test builds a bare troupe by hand to cover groups without dancers.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "citizens/PerformController.h"
#include "citizens/SpriteMeshInstance.h"
#include "content/Art.h"
#include "content/Templates.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;
using inkfuse::PerformController;
using inkfuse::SpriteMeshInstance;

namespace {

class PerformControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        inkfuse::templates::RegisterResources();
    }

    PerformController* Celebration() {
        auto* pc = scene().Instantiate(inkfuse::templates::Celebration())->GetComponent<PerformController>();
        Frames(1);
        return pc;
    }
    // Lists the right group, then the left, each in child order. The fixed order matters, since
    // the picks of different rounds are compared position by position.
    static std::vector<GameObject*> Dancers(PerformController* pc) {
        std::vector<GameObject*> out;
        for (const char* g : {"Sambas/Sambas_R", "Sambas/Sambas_L"}) {
            GameObject* group = pc->gameObject()->Find(g);
            for (int i = 0; i < group->childCount(); ++i) out.push_back(group->GetChild(i));
        }
        return out;
    }
    // Looks only at the first mesh part found under the dancer and matches its shared sprite by
    // pointer. The result is 0 when that part has no mesh or shows another picture.
    static int SkinOf(GameObject* dancer) {
        const auto* part = dancer->GetComponentInChildren<SpriteMeshInstance>();
        for (int s = 1; s <= 3; ++s)
            if (part->spriteMesh && part->spriteMesh->sprite == inkfuse::art::Dancer(s)) return s;
        return 0;
    }
};

TEST_F(PerformControllerTest, EveryDancerWearsItsOwnSkinAndPicksItsOwnDanceAtEachClear) {
    PerformController* pc = Celebration();
    const std::vector<GameObject*> dancers = Dancers(pc);
    ASSERT_EQ(dancers.size(), 6u);
    std::set<int> skins;
    for (GameObject* d : dancers) {
        const int s = SkinOf(d);
        EXPECT_GE(s, 1);
        skins.insert(s);
    }
    EXPECT_GT(skins.size(), 1u);
    EXPECT_EQ(PerformController::SkinFolder(2), "samba/samba02");

    // Holds one list of six picks per clear; equal lists collapse into one, so the size counts
    // different rounds.
    std::set<std::vector<int>> rounds;
    for (int clear = 0; clear < 4; ++clear) {
        pc->Samba();
        Frames(1);
        EXPECT_EQ(pc->anim->currentStateName(), "Samba");
        std::vector<int> picks;
        for (GameObject* d : dancers) {
            auto* a = d->GetComponent<Animator>();
            const int n = a->GetInteger("number");
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 3);
            // The number must also have driven the dancer's own animator: a pick of 2 has to end
            // in state Dance2.
            EXPECT_EQ(a->currentStateName(), "Dance" + std::to_string(n));
            picks.push_back(n);
        }
        rounds.insert(picks);
    }
    // A single entry would mean that the dancers chose once and repeated it at each of the four
    // clears.
    EXPECT_GT(rounds.size(), 1u);
}

TEST_F(PerformControllerTest, CrashPlaysOnceUntilEndAnim) {
    PerformController* pc = Celebration();
    pc->Crash();
    EXPECT_TRUE(pc->isAnimating);
    Frames(1);
    EXPECT_EQ(pc->anim->currentStateName(), "Crash");
    // The first trigger was used up by the frame above, so one found set after this call could
    // come only from the second Crash.
    pc->Crash();
    EXPECT_FALSE(pc->anim->IsTriggerSet("crash"));

    // Ends the reaction by hand, which clears the way for the third Crash to set its trigger
    // again.
    pc->EndAnim();
    pc->Crash();
    EXPECT_TRUE(pc->anim->IsTriggerSet("crash"));
    // The reaction's own end lets the next failure be answered again.
    Frames(120);
    // This time the test does not call EndAnim: within those 120 frames the reaction runs out and
    // releases the flag by itself.
    EXPECT_FALSE(pc->isAnimating);
    EXPECT_EQ(pc->anim->currentStateName(), "Rest");
}

TEST_F(PerformControllerTest, EmptyGroupsStillFireSamba) {
    // Builds the smallest hierarchy the controller needs: both group objects exist but hold no
    // children, and the root carries the animator.
    auto* pc = [&] {
        GameObject* root = scene().CreateObject("Perform");
        GameObject* sambas = scene().CreateObject("Sambas", root);
        scene().CreateObject("Sambas_R", sambas);
        scene().CreateObject("Sambas_L", sambas);
        auto c = std::make_shared<AnimatorController>();
        // No transition leaves this state, so nothing uses up the trigger and it can still be read
        // at the end.
        c->AddState("Rest", nullptr);
        c->AddParameter("samba", AnimatorParamType::Trigger);
        root->AddComponent<Animator>()->SetController(c);
        return root->AddComponent<PerformController>();
    }();
    Frames(1);
    // The test never assigns anim; the controller has to find the animator on its own object
    // during startup.
    ASSERT_NE(pc->anim, nullptr);
    pc->Samba();
    EXPECT_TRUE(pc->anim->IsTriggerSet("samba"));
}

}  // namespace
