#include <gtest/gtest.h>

#include <string>

#include "bombs/BombController.h"
#include "content/BombProp.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using inkfuse::BombController;

// The home scene's countdown bomb, which carries the counter with its pulse and animation.
class BombControllerTest : public testing_support::EngineFixture {
protected:
    void Place(int count) {
        bomb = inkfuse::AddCountdownBomb(scene(), {0, 0}, count);
        counter = bomb->GetComponent<BombController>();
        pulse = bomb->Find("Pulse");
    }
    std::string Text() const { return counter->textmesh->text; }
    bool Gone() const { return !bomb; }

    engine::Ref<GameObject> bomb;
    BombController* counter = nullptr;
    GameObject* pulse = nullptr;
};

TEST_F(BombControllerTest, CountsDownFromThreePulsesAndIsGoneASecondLater) {
    Place(3);
    EXPECT_EQ(Text(), "3");  // the template's text until the first change
    Frames(1);
    EXPECT_EQ(Text(), "2");
    EXPECT_FALSE(pulse->activeSelf());
    Frames(57);  // 2.03 s left
    EXPECT_EQ(Text(), "2");
    Frames(4);  // 1.97 s left
    EXPECT_EQ(Text(), "1");
    EXPECT_EQ(counter->count, 1);
    Frames(56);  // 1.03 s left
    EXPECT_EQ(Text(), "1");
    EXPECT_FALSE(pulse->activeSelf());
    auto* anim = bomb->GetComponent<engine::Animator>();
    EXPECT_FALSE(anim->IsInState("Destroy"));

    Frames(4);  // 0.97 s left
    EXPECT_EQ(Text(), "0");
    EXPECT_EQ(counter->count, 0);
    EXPECT_TRUE(pulse->activeSelf());
    Frames(1);  // the trigger is taken by the animator's next step
    EXPECT_TRUE(anim->IsInState("Destroy"));

    // Stopped at 0: the text stays and the object goes one second after the pulse.
    Frames(55);
    ASSERT_FALSE(Gone());
    EXPECT_EQ(Text(), "0");
    Frames(4);
    EXPECT_TRUE(Gone());
}

TEST_F(BombControllerTest, ACountOfZeroNeverStarts) {
    Place(0);
    Frames(300);
    ASSERT_FALSE(Gone());
    EXPECT_EQ(Text(), "0");
    EXPECT_FALSE(pulse->activeSelf());
    EXPECT_FALSE(bomb->GetComponent<engine::Animator>()->IsInState("Destroy"));
}

TEST_F(BombControllerTest, SlowMotionSlowsTheCountAndTheLastSecond) {
    Place(1);
    engine::Time::SetTimeScale(0.5f);
    Frames(1);
    EXPECT_EQ(Text(), "0");  // 0.99 s left
    Frames(116);             // 0.97 s of game time into the last second
    EXPECT_FALSE(Gone());
    Frames(8);
    EXPECT_TRUE(Gone());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(BombControllerTest, ANegativeStartIsTreatedAsStopped) {
    Place(-2);
    Frames(200);
    ASSERT_FALSE(Gone());
    EXPECT_EQ(counter->count, -2);
    EXPECT_FALSE(pulse->activeSelf());
}

}  // namespace
