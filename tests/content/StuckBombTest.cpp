#include <gtest/gtest.h>

#include "engine/Time.h"
#include "support/GameFixture.h"

namespace {

class StuckBombTest : public testing_support::GameFixture, public ::testing::WithParamInterface<int> {};

// A bomb that stops where the bin can never take it used to leave the stage running forever.
// Stage 1: wedged between the bin's rim and the wall; stage 2: lying on scissors in the street.
TEST_P(StuckBombTest, ABombAtRestOutsideTheBinIsLost) {
    OpenStage(GetParam(), "main", "tests/data/stuck/Stage");
    double failedAt = -1;
    for (int i = 0; i < 60 * 15 && failedAt < 0; ++i) {
        Frames(1);
        if (Stage()["failed"]) failedAt = engine::Time::timeAsDouble();
    }
    ASSERT_GT(failedAt, 0) << "the stuck bomb never decided the stage";
    // Released at 1 s (stage 1) or 3.5 s (stage 2) of play, after the 1.2 s start: the bomb
    // lands, then has to lie still for two seconds first.
    EXPECT_GT(failedAt, (GetParam() == 1 ? 2.2 : 4.7) + 2.0);
    const auto s = Stage();
    EXPECT_FALSE(s["cleared"]);
    EXPECT_EQ(s["bombsLeft"], 1);
}

INSTANTIATE_TEST_SUITE_P(Places, StuckBombTest, ::testing::Values(1, 2));

}  // namespace
