/*
 * Checks two static lookups of the street scenery: where the sun goes for given window and gimmick
 * positions, and which look a stage number gets. Both run without a scene, on small tables of
 * inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "content/StreetBackdrop.h"
#include "content/StreetLook.h"

using engine::Vec2;
using inkfuse::StreetBackdrop;

// The sun keeps its usual place unless a window's tower or a gimmick is in the way; then it
// moves to a free spot, never onto the tower.
TEST(StreetBackdrop, SunAvoidsWindowsTowersAndGimmicks) {
    const struct {
        const char* what;
        std::vector<Vec2> windows, things;
    } cases[] = {
        {"empty sky", {}, {}},
        {"window under the usual spot", {{2.4f, 3.0f}}, {}},
        {"windows on both sides", {{2.6f, 4.2f}, {-2.6f, 4.0f}}, {}},
        {"gimmick in the corner", {}, {{2.7f, 4.4f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 sun = StreetBackdrop::SunSpot(c.windows, c.things);
        if (c.windows.empty() && c.things.empty()) {
            EXPECT_EQ(sun, Vec2(2.7f, 4.7f));
        }
        for (const Vec2& w : c.windows) {
            // A hit needs both: less than 1.8 away sideways and lower than 2.25 above the window.
            // With the window at (2.4, 3.0), the usual spot (2.7, 4.7) is 0.3 away and below 5.25,
            // so it would fail.
            const bool overTower = std::fabs(sun.x - w.x) < 1.0f + 0.8f && sun.y < w.y + 1.45f + 0.8f;
            EXPECT_FALSE(overTower) << sun.x << "," << sun.y;
        }
        for (const Vec2& t : c.things) EXPECT_GT(glm::length(sun - t), 2.0f);
    }
}

TEST(StreetLook, NineStagesALevelSixLooks) {
    // The pairs fit (stage - 1) / 9 modulo 6: stage 54 gives 5, stage 55 gives 6 and wraps to 0.
    const std::tuple<int, int> cases[] = {{1, 0}, {9, 0}, {10, 1}, {18, 1}, {19, 2}, {46, 5}, {54, 5}, {55, 0}};
    for (const auto& [stage, look] : cases) EXPECT_EQ(inkfuse::art::LookOfStage(stage), look) << stage;
    std::set<std::tuple<float, float, float>> skies;
    for (int i = 0; i < inkfuse::art::kLookCount; ++i) {
        const auto& l = inkfuse::art::Look(i);
        skies.insert({l.skyTop.r, l.skyTop.g, l.skyTop.b});
    }
    EXPECT_EQ(skies.size(), static_cast<size_t>(inkfuse::art::kLookCount));
}
