#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/AudioSystem.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts the hooks it hears.
class Counter : public Component {
    INK_COMPONENT(Counter, Component)
public:
    int updates = 0, fixedUpdates = 0, pauses = 0, resumes = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
};

// Remembers where its object was when it was drawn.
class DrawnAt : public Renderer {
    INK_COMPONENT(DrawnAt, Renderer)
public:
    std::vector<float> ys;
    void Render(RenderContext&) override { ys.push_back(transform().position().y); }
};

class PauseAndRateTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Boot([this](Scene& s) {
            s.CreateObject("Camera")->AddComponent<Camera>();
            GameObject* ball = s.CreateObject("Ball");
            ball->transform().SetPosition(Vec2(0, 5));
            ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
            body = ball->AddComponent<Rigidbody2D>();
            drawn = ball->AddComponent<DrawnAt>();
            counter = s.CreateObject("Counter")->AddComponent<Counter>();
        });
    }
    Rigidbody2D* body = nullptr;
    DrawnAt* drawn = nullptr;
    Counter* counter = nullptr;
};

TEST_F(PauseAndRateTest, NoGameTimePassesWhileTheAppIsAway) {
    Frames(60);
    const double t = Time::timeAsDouble();
    const float y = body->position().y;
    const int64_t frames = engine().frames();
    const int updates = counter->updates;

    engine().SetApplicationPaused(true);
    EXPECT_TRUE(AudioSystem::paused());
    EXPECT_EQ(counter->pauses, 1);
    Frames(600);
    EXPECT_EQ(Time::timeAsDouble(), t) << "no game time";
    EXPECT_EQ(body->position().y, y) << "no physics";
    EXPECT_EQ(engine().frames(), frames);
    EXPECT_EQ(counter->updates, updates);

    // Back after ten seconds away: the first frame takes at most one step.
    engine().SetApplicationPaused(false);
    EXPECT_FALSE(AudioSystem::paused());
    EXPECT_EQ(counter->resumes, 1);
    const int fixed = counter->fixedUpdates;
    engine().Frame(10.0);
    EXPECT_LE(Time::timeAsDouble() - t, Time::kFixedStep + 1e-9);
    EXPECT_EQ(counter->fixedUpdates, fixed + 1);
    Frames(1);
    EXPECT_EQ(counter->fixedUpdates, fixed + 2) << "then the normal pace";
}

TEST_F(PauseAndRateTest, FocusLossStopsFramesQuietlyAndACoverOnlyNotifies) {
    Frames(10);
    const double t = Time::timeAsDouble();
    engine().SetFocusPaused(true);
    EXPECT_TRUE(engine().suspended());
    EXPECT_TRUE(AudioSystem::paused());
    Frames(100);
    EXPECT_EQ(Time::timeAsDouble(), t);
    engine().SetFocusPaused(false);
    EXPECT_EQ(counter->pauses + counter->resumes, 0) << "the app never left: no return to react to";

    // A full-screen card drawn by the app itself: components hear of it, frames go on.
    engine().SetCovered(true);
    EXPECT_EQ(counter->pauses, 1);
    EXPECT_FALSE(engine().suspended());
    Frames(10);
    EXPECT_GT(Time::timeAsDouble(), t);
    engine().SetCovered(false);
    EXPECT_EQ(counter->resumes, 1);
}

// A falling ball drawn at 144 Hz, with physics at 60 steps a second, moves in every frame
// drawn, and the real pose is back after each draw.
TEST_F(PauseAndRateTest, FastDisplaysDrawMotionInEveryFrame) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    engine().SetRenderTarget(r);
    for (int i = 0; i < 4; ++i) engine().Frame(1.0 / 144.0);  // falling by now
    drawn->ys.clear();
    int still = 0;
    for (int i = 0; i < 144; ++i) {
        engine().Frame(1.0 / 144.0);
        const float drawnY = drawn->ys.back();
        if (drawn->ys.size() > 1 && drawnY == drawn->ys[drawn->ys.size() - 2]) ++still;
        // Drawn no further than the physics has gone, and no further back than one step.
        EXPECT_GE(drawnY, body->position().y - 1e-5f);
        EXPECT_EQ(body->transform().position().y, body->position().y) << "the real pose is back after the draw";
    }
    EXPECT_EQ(still, 0);
    engine().SetRenderTarget(nullptr);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

}  // namespace
