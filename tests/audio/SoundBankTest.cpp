#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SeManager.h"
#include "content/SoundBank.h"

namespace audio_test {
namespace {

using inkfuse::sound::Clip;
using inkfuse::sound::kClipNames;

// Every synthesised clip is audible, short, kept below full scale, and starts and ends on silence
// (a sample jump at either end is heard as a click).
TEST(SoundBankTest, EveryClipIsAudibleBoundedAndSilentAtItsEnds) {
    constexpr int kEdge = 16;  // about a third of a millisecond
    for (std::string_view name : kClipNames) {
        SCOPED_TRACE(std::string(name));
        auto clip = Clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        const auto& s = clip->samples();
        ASSERT_GT(s.size(), static_cast<size_t>(4 * kEdge));
        EXPECT_LE(clip->length(), 2.0f);

        double sum = 0;
        float peak = 0;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, std::fabs(v));
        }
        const double rms = std::sqrt(sum / static_cast<double>(s.size()));
        EXPECT_GT(rms, 0.05) << "too quiet";
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.9f);

        float head = 0, tail = 0;
        for (int i = 0; i < kEdge; ++i) {
            head = std::max(head, std::fabs(s[static_cast<size_t>(i)]));
            tail = std::max(tail, std::fabs(s[s.size() - 1 - static_cast<size_t>(i)]));
        }
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        EXPECT_LT(head, 0.05f);
        EXPECT_LT(tail, 0.05f);
    }
}

// The windmill whirr is played as a loop, so its seam must be smooth too: the last samples lead
// into the first ones without a step.
TEST(SoundBankTest, TheWindmillLoopJoinsWithoutAStep) {
    const auto& s = Clip("windmill")->samples();
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
}

TEST(SoundBankTest, EachPlayerFieldHoldsTheClipOfItsName) {
    inkfuse::SeManager se;
    inkfuse::sound::FillClips(se);
    const inkfuse::SeManager::Clip* fields[] = {
        &se.fall,    &se.button,      &se.collide,   &se.bounce1, &se.bounceHalf, &se.noBounce,
        &se.windmill, &se.spring,     &se.cannonSet, &se.cannonShoot, &se.clear,  &se.fail,
        &se.explode, &se.people,      &se.dicisionstage, &se.drawStart, &se.drawEnd, &se.ropecut,
        &se.wallhit, &se.glassbreak,  &se.door,      &se.swing,   &se.star,       &se.panelOpen};
    ASSERT_EQ(std::size(fields), kClipNames.size());
    for (size_t i = 0; i < kClipNames.size(); ++i) {
        ASSERT_NE(*fields[i], nullptr) << kClipNames[i];
        EXPECT_EQ((*fields[i])->name(), kClipNames[i]);
    }
    EXPECT_EQ(Clip("no such clip"), nullptr);
}

}  // namespace
}  // namespace audio_test
