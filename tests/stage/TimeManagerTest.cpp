/*
 * Checks that a death slows time to a tenth for one real second, after which the first bomb
 * explodes and the goal's front is hidden. Make builds the scene and must run before SlowDown; the
 * tests then step frames and read the global time scale, which has to return to 1 even if the bomb
 * or the scene goes away.
 */
#include <gtest/gtest.h>

#include <string>

#include "bombs/BallController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "gimmicks/GoalController.h"
#include "stage/TimeManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using inkfuse::BallController;
using inkfuse::TimeManager;

namespace {

class TimeManagerTest : public testing_support::EngineFixture {
protected:
    void Make() {
        Boot([this](Scene& s) {
            tm = s.CreateObject("TimeManager")->AddComponent<TimeManager>();
            for (int i = 0; i < 2; ++i) {
                bombs[i] = s.CreateObject("Bomb" + std::to_string(i))->AddComponent<BallController>();
                // The empty prefab has a name of its own for each bomb, so Exploded can tell which
                // one went off by finding that object in the scene.
                bombs[i]->explosionObj = Prefab("Boom" + std::to_string(i), [](GameObject&) {});
                bombs[i]->status = BallController::STATUS::DEAD;
            }
            GameObject* goal = s.CreateObject("Goal");
            auto* gc = s.CreateObject("Trigger", goal)->AddComponent<inkfuse::GoalController>();
            gc->frontObj = s.CreateObject("Front", goal);
        });
        Frames(1);
    }
    bool Exploded(int i) { return scene().Find("Boom" + std::to_string(i)) != nullptr; }

    TimeManager* tm = nullptr;
    BallController* bombs[2] = {};
};

TEST_F(TimeManagerTest, OnlyTheFirstDeathIsSlowedDownForAndExploded) {
    Make();
    tm->SlowDown(bombs[0]);
    tm->SlowDown(bombs[1]);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    Frames(30);
    tm->SlowDown(bombs[1]);  // neither restarts nor replaces the running slow motion
    // 30 + 29 = 59 frames of 1/60 s, one short of the full second. The wait runs on real time: on
    // scaled time it would take 600 frames.
    Frames(29);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_FALSE(Exploded(0));
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Exploded(0));
    EXPECT_FALSE(Exploded(1));
    EXPECT_FALSE(scene().Find("Front")) << "the goal's front is hidden";
}

TEST_F(TimeManagerTest, ABombGoneMeanwhileIsNotExploded) {
    Make();
    tm->SlowDown(bombs[0]);
    scene().Destroy(bombs[0]->gameObject());
    Frames(60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Exploded(0));
}

TEST_F(TimeManagerTest, LeavingTheSceneDuringASlowMotionRestoresTheTimeScale) {
    Make();
    // Needs registering first, as the fixture's engine knows only the scene "test".
    engine().RegisterScene("home", 1, [](Scene&) {});
    tm->SlowDown(bombs[0]);
    Frames(10);
    SceneManager::LoadScene("home");
    Frames(1);
    ASSERT_EQ(scene().name(), "home");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
