#include <gtest/gtest.h>

#include <SDL.h>

#include "app/EventPump.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "support/EngineFixture.h"

using engine::Vec2;

namespace {

// A press and the moves after it within one frame: the press is seen where it happened.
TEST(InputLatchTest, APressKeepsItsOwnPositionWhenThePointerMovesInTheSameFrame) {
    engine::InputState in;
    in.PointerDown({126, 400});
    in.PointerMove({228, 380});
    in.Latch();
    EXPECT_TRUE(in.pressed());
    EXPECT_EQ(in.position(), Vec2(126, 400));
    in.Latch();
    EXPECT_TRUE(in.held());
    EXPECT_EQ(in.position(), Vec2(228, 380));

    // Down, away and up within one frame: the release waits a frame, where the pointer let go.
    in.PointerDown({10, 10});
    in.PointerMove({50, 60});
    in.PointerUp({90, 100});
    in.Latch();
    EXPECT_TRUE(in.pressed());
    EXPECT_FALSE(in.released());
    EXPECT_EQ(in.position(), Vec2(10, 10));
    in.Latch();
    EXPECT_TRUE(in.released());
    EXPECT_FALSE(in.held());
    EXPECT_EQ(in.position(), Vec2(90, 100));

    // A tap on the spot is still a press and a release in one frame.
    in.PointerDown({5, 5});
    in.PointerUp({5, 5});
    in.Latch();
    EXPECT_TRUE(in.pressed());
    EXPECT_TRUE(in.released());
}

class EventPumpTest : public testing_support::EngineFixture {
protected:
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Event Button(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
};

TEST_F(EventPumpTest, OnePrimaryFingerDrivesThePointerAndTouchMiceAreIgnored) {
    app::EventPump pump(engine());
    pump.SetWindowSize(540, 960, 1080, 1920);
    engine::InputState& in = engine().input();

    pump.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    pump.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 135, 720));  // the same touch as a mouse
    pump.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));                    // a second finger
    in.Latch();
    EXPECT_TRUE(in.pressed());
    EXPECT_EQ(in.position(), Vec2(270, 480)) << "normalised finger position to pixels, origin bottom left";

    pump.Handle(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.2f));
    pump.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    pump.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.2f));
    in.Latch();
    EXPECT_TRUE(in.held());
    EXPECT_FALSE(in.released());
    EXPECT_EQ(in.position(), Vec2(540, 960));

    pump.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    pump.Handle(Button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 270, 480));
    in.Latch();
    EXPECT_TRUE(in.released());
    in.Latch();
    EXPECT_FALSE(in.released()) << "one release, not two";

    // A real mouse takes the same path, in window points scaled to pixels.
    pump.Handle(Button(SDL_MOUSEBUTTONDOWN, 0, 100, 900));
    in.Latch();
    EXPECT_TRUE(in.pressed());
    EXPECT_EQ(in.position(), Vec2(200, 120));
}

TEST_F(EventPumpTest, AWideWindowGetsACentredPortraitScreen) {
    app::EventPump pump(engine());
    pump.SetWindowSize(1920, 1080, 1920, 1080);
    EXPECT_EQ(engine().viewport(), (engine::PixelRect{656, 0, 608, 1080}));
    EXPECT_EQ(engine().screenWidth(), 608);
    EXPECT_EQ(engine().screenHeight(), 1080);
    // A click in the middle of the window is the middle of the game's screen.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 960;
    e.button.y = 540;
    pump.Handle(e);
    engine().input().Latch();
    EXPECT_EQ(engine().input().position(), Vec2(304, 540));

    // Tall and exact portrait windows are all screen.
    pump.SetWindowSize(1080, 2340, 1080, 2340);
    EXPECT_EQ(engine().viewport(), (engine::PixelRect{0, 0, 1080, 2340}));
    pump.SetWindowSize(1080, 1920, 1080, 1920);
    EXPECT_EQ(engine().viewport(), (engine::PixelRect{0, 0, 1080, 1920}));
}

}  // namespace
