#include <gtest/gtest.h>

#include <cmath>

#include "BombTestSupport.h"

using namespace bombs_test;

namespace {

class BombTimeLineControllerTest : public BombsFixture {};

TEST_F(BombTimeLineControllerTest, StartsEachThrowOneLeadTimeEarlyAndReleasesOnTheEntrysTime) {
    StartPipeController *early = nullptr, *late = nullptr;
    auto earlyBombs = Schedule({Entry(1.0f)});
    auto lateBombs = Schedule({Entry(3.0f, Fall::BOMB_HEAVY), Entry(10.0f, Fall::SCISSORS)});
    Make([&](Scene& s) {
        early = AddWindow(s, {-2, 0});
        early->SetInit({0, 0}, 0, earlyBombs);
        late = AddWindow(s, {2, 0});
        late->SetInit({0, 0}, 0, lateBombs);
    });
    timeline->InitTime();
    // Door 1.0 s, throwing 1.2 s, release at half of it.
    EXPECT_FLOAT_EQ(timeline->LeadTime(), 1.6f);
    EXPECT_FLOAT_EQ(timeline->maxtime, 10 + 1.0f + 1.2f * 0.5f);
    EXPECT_EQ(tally->bombUIs.size(), 2u) << "scissors count for the length but get no icon";

    PlayUntilStart();
    Frames(1);
    EXPECT_TRUE((*earlyBombs)[0].isThrew) << "an entry within the lead time starts in the first frame of play";
    EXPECT_NEAR(timeline->slider->value(), 1, 0.01);

    // The 3 s entry starts in the first frame the clock is past 1.4 s.
    float clockAtStart = -1;
    while (clockAtStart < 0 && timeline->time < 3) {
        Frames(1);
        if ((*lateBombs)[0].isThrew) clockAtStart = timeline->time;
    }
    EXPECT_GT(clockAtStart, 1.4f);
    EXPECT_LE(clockAtStart, 1.4f + kFrame + 1e-4);

    // The heavy bomb leaves the hand when the clock reaches the entry's time.
    while (CountThrown("HeavyBomb") == 0 && timeline->time < 5) Frames(1);
    EXPECT_NEAR(timeline->time, 3.0f, 2.5 * kFrame);
    EXPECT_EQ(FirstThrown("HeavyBomb")->mydata, &(*lateBombs)[0]);

    // The slider shows the time left and stays at 0 past maxtime.
    while (timeline->time < 6) Frames(1);
    EXPECT_NEAR(timeline->slider->value(), 1 - timeline->time / timeline->maxtime, 1e-5);
    while (timeline->time < timeline->maxtime) Frames(1);
    EXPECT_EQ(timeline->slider->value(), 0);
    Frames(60);
    EXPECT_EQ(timeline->slider->value(), 0);

    // The scissors are thrown at their time too, as objects that can never fail the stage.
    BallController* scissors = FirstThrown("Scissors");
    ASSERT_NE(scissors, nullptr);
    EXPECT_TRUE(scissors->cantExplode);
    EXPECT_EQ(scissors->mydata, &(*lateBombs)[1]);
}

TEST_F(BombTimeLineControllerTest, StopResetAndTheClockOnlyRunInPlay) {
    StartPipeController* w = nullptr;
    auto bombs = Schedule({Entry(4.0f)});
    Make([&](Scene& s) {
        w = AddWindow(s, {0, 0});
        w->SetInit({0, 0}, 0, bombs);
    });
    timeline->InitTime();
    Frames(30);
    EXPECT_EQ(timeline->time, 0) << "still getting ready";

    PlayUntilStart();
    Frames(60);
    const float t = timeline->time;
    timeline->ToggleStop(true);
    Frames(5 * 60);
    EXPECT_EQ(timeline->time, t);
    EXPECT_FALSE((*bombs)[0].isThrew);
    timeline->ToggleStop(false);
    Frames(3 * 60);
    EXPECT_TRUE((*bombs)[0].isThrew);

    timeline->ResetTime();
    EXPECT_EQ(timeline->time, 0);
    EXPECT_FALSE((*bombs)[0].isThrew);
    Frames(5 * 60);
    EXPECT_TRUE((*bombs)[0].isThrew) << "the next attempt replays the schedule";
}

}  // namespace
