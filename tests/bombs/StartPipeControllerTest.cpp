#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BombTestSupport.h"
#include "engine/Time.h"

using namespace bombs_test;
using engine::Slider;
using Status = GameMaster::STATUS;

namespace {

class StartPipeControllerTest : public BombsFixture {};

// Frames of play (counted from the first START frame) at which each throw began and ended.
struct ThrowLog {
    std::vector<int> begins, ends;
};

TEST_F(StartPipeControllerTest, PeriodWindowFollowsDelayFrequencyAndCount) {
    StartPipeController* w = nullptr;
    Make([&](Scene& s) {
        w = AddWindow(s, {0, 0});
        w->SetInit(2, 3, 2, {1, 0}, 0, Fall::BOMB_NORMAL, 0);
    });
    PlayUntilStart();

    ThrowLog log;
    bool wasThrowing = false;
    for (int frame = 1; frame <= 14 * 60; ++frame) {
        Frames(1);
        // The gauge starts from frequency - delay: one third full.
        if (frame == 1) {
            EXPECT_NEAR(w->slider->value(), (1 + kFrame) / 3, 1e-4);
        }
        if (w->isThrowing && !wasThrowing) log.begins.push_back(frame);
        if (!w->isThrowing && wasThrowing) {
            log.ends.push_back(frame);
            EXPECT_LT(w->slider->value(), 0.02f) << "the gauge restarts at the end of a throw";
        }
        wasThrowing = w->isThrowing;
    }
    ASSERT_EQ(log.begins.size(), 2u);
    ASSERT_EQ(log.ends.size(), 2u);
    // The first throw starts once the gauge is full, 2 s into play (counting the first frame).
    EXPECT_NEAR(log.begins[0], 2 * 60, 1);
    // Every later throw starts a full cycle after the previous end event.
    EXPECT_NEAR(log.begins[1] - log.ends[0], 3 * 60, 1);
    EXPECT_EQ(w->throwedNum, 2);
    EXPECT_EQ(LiveThrown(), 2);
    EXPECT_FALSE(w->humanShadowObj->activeSelf());
}

TEST_F(StartPipeControllerTest, PeriodWithoutLimitKeepsThrowingAndStartsAtOnceWithNoDelay) {
    StartPipeController* w = nullptr;
    Make([&](Scene& s) {
        w = AddWindow(s, {0, 0});
        w->SetInit(0, 1, 0, {0, 0}, 0, Fall::BOMB_NORMAL, 0);
    });
    PlayUntilStart();
    Frames(1);
    EXPECT_TRUE(w->isThrowing) << "delay 0 begins in the first frame of play";
    Frames(20 * 60);
    // One throw lasts about 2.2 s plus the 1 s pause: far more than three in 20 s.
    EXPECT_GE(w->throwedNum, 6);
    EXPECT_TRUE(w->humanShadowObj->activeSelf());
}

TEST_F(StartPipeControllerTest, MirroredWindowThrowsMirroredObjectsWithReadableCounts) {
    for (float sx : {1.0f, -1.0f}) {
        SCOPED_TRACE(sx);
        StartPipeController* w = nullptr;
        auto bombs = Schedule({Entry(1, Fall::BOMB_TIME, {2, 1}, 4)});
        Make([&](Scene& s) {
            w = AddWindow(s, {1, 0}, {sx, 1, 1});
            w->SetInit({0, 0}, 0, bombs);
        });
        timeline->InitTime();
        Frames(1);
        EXPECT_EQ(w->slider->direction, sx < 0 ? Slider::Direction::RightToLeft : Slider::Direction::LeftToRight);
        EXPECT_NEAR(w->instantiateVec.x, 1 + sx * 0.5f, 1e-5);

        PlayUntilStart();
        Frames(1);
        // The throw starts in the first frame of play (1 s is within the lead time).
        ASSERT_TRUE(w->isThrowing);
        GameObject* held = w->fakeballObj.get();
        ASSERT_NE(held, nullptr);
        auto* heldBody = held->GetComponent<BallController>();
        EXPECT_TRUE(heldBody->isFake);
        EXPECT_TRUE(heldBody->cantExplode);
        EXPECT_EQ(held->GetChild(0)->transform().localScale().x, sx < 0 ? -1 : 1);

        BallController* thrown = nullptr;
        for (int i = 0; i < 3 * 60 && !thrown; ++i) {
            Frames(1);
            thrown = LastThrown();
            // The held time bomb shows its full count and never counts down.
            EXPECT_EQ(heldBody->timeCountText->text, "4");
        }
        ASSERT_NE(thrown, nullptr);
        EXPECT_FALSE(held->activeSelf()) << "the held item is hidden at the release";
        const engine::Transform& t = thrown->transform();
        EXPECT_EQ(t.localScale().x, sx);
        EXPECT_EQ(thrown->gameObject()->GetChild(0)->transform().lossyScale().x, 1) << "count reads right";
        EXPECT_EQ(thrown->timeCountText->text, "4");
        EXPECT_NEAR(thrown->startPos().x, 1 + sx * 0.5f, 1e-5);
        EXPECT_NEAR(thrown->startPos().y, 0.25f, 1e-5);
        EXPECT_EQ(thrown->mydata, &(*bombs)[0]);
        EXPECT_EQ(thrown->limit, 4);
    }
}

// Two throws of one window asked for close together: only one animation runs, both entries are
// marked thrown, and what is thrown depends on whether the first release has happened yet.
TEST_F(StartPipeControllerTest, SecondEntryDuringARunningThrowIsLost) {
    struct Case {
        float second;
        const char* thrown;  // template name of the one object thrown
        int thrownEntry;
    };
    // Throws take 2.188 s from the trigger and release 1.6 s after it; the first entry (at 2 s)
    // is due at once. At 2 s both fall due together; at 3.5 s the first has not released yet;
    // at 3.8 s (due at 2.2 s) it has.
    for (Case c : {Case{2.0f, "HeavyBomb", 1}, Case{3.5f, "HeavyBomb", 1}, Case{3.8f, "Bomb", 0}}) {
        SCOPED_TRACE(c.second);
        StartPipeController* w = nullptr;
        auto bombs = Schedule({Entry(2, Fall::BOMB_NORMAL, {1, 0}), Entry(c.second, Fall::BOMB_HEAVY, {-1, 0})});
        Make([&](Scene& s) {
            w = AddWindow(s, {0, 0});
            w->SetInit({0, 0}, 0, bombs);
        });
        timeline->InitTime();
        PlayUntilStart();
        Frames(6 * 60);
        EXPECT_TRUE((*bombs)[0].isThrew);
        EXPECT_TRUE((*bombs)[1].isThrew);
        EXPECT_EQ(w->throwedNum, 1);
        ASSERT_EQ(LiveThrown(), 1);
        EXPECT_EQ(CountThrown(c.thrown), 1);
        EXPECT_EQ(LastThrown()->mydata, &(*bombs)[static_cast<size_t>(c.thrownEntry)]);
        EXPECT_EQ(tally->GetLifeCount(), 2) << "the lost entry's icon stays";
        EXPECT_TRUE(w->humanShadowObj->activeSelf()) << "one of two throws done";
    }
}

TEST_F(StartPipeControllerTest, ReleaseAfterFailureThrowsNothingButTheThrowStillCounts) {
    StartPipeController* w = nullptr;
    Make([&](Scene& s) {
        w = AddWindow(s, {0, 0});
        w->SetInit({0, 0}, 0, Schedule({Entry(1)}));
    });
    timeline->InitTime();
    PlayUntilStart();
    Frames(1);
    ASSERT_TRUE(w->isThrowing);
    gm->ReachToGround();
    Frames(3 * 60);
    EXPECT_EQ(LiveThrown(), 0);
    ASSERT_NE(w->fakeballObj.get(), nullptr);
    EXPECT_TRUE(w->fakeballObj->activeSelf()) << "still in the villain's hand";
    EXPECT_EQ(w->throwedNum, 1);
    EXPECT_FALSE(w->isThrowing);
    EXPECT_FALSE(w->humanShadowObj->activeSelf());
}

}  // namespace
