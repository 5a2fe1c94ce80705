#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace {

class FireTest : public testing_support::GameFixture {};

// One bomb drops from the same window onto a fire standing under it, then onto one standing
// just far enough aside for the bomb to fall past its brazier into the bin below.
TEST_F(FireTest, FlamesSetOffABombThatFallsIntoThemAndSpareOneThatPassesBeside) {
    struct Case {
        int stage;
        const char* what;
        bool fails;
    };
    const Case cases[] = {{1, "into the flames", true}, {2, "beside the brazier", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenStage(c.stage, "main", "tests/data/fire");
        // The bomb meets the flames at about 2.8 s: the failure comes then, not later from a
        // bomb left lying on the brazier.
        RunUntil(3.2);
        EXPECT_EQ(Stage()["failed"], c.fails);
        RunUntil(8.0);
        const auto s = Stage();
        EXPECT_EQ(s["failed"], c.fails) << s.dump();
        EXPECT_EQ(s["cleared"], !c.fails) << s.dump();
    }
}

}  // namespace
