/*
 * Exercises the local ads SDK at two levels: reading its settings from JSON text, and answering
 * interstitial requests. The request tests create an InterstitialAd, attach callbacks, call LoadAd
 * and then advance frames, because results arrive on a later frame. A request takes its outcome
 * from the script when one is queued and otherwise from the configured fill rate and seed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"

using namespace ads_test;
using inkfuse::adsdk::Config;
using inkfuse::adsdk::InterstitialAd;

namespace {

TEST(AdsSdkConfig, ReadsTheSdkBlockAndKeepsWhatIsMissingOrOutOfRange) {
    Config c;
    Sdk::ReadConfig(R"({"sdk": {"latency": 2.5, "fillRate": 7, "videoSeconds": "long", "seed": 9}})", c);
    EXPECT_FLOAT_EQ(c.latency, 2.5f);
    EXPECT_FLOAT_EQ(c.fillRate, 1.0f) << "clamped to a share";
    EXPECT_FLOAT_EQ(c.videoSeconds, Config{}.videoSeconds);
    EXPECT_EQ(c.seed, 9u);
    Config d;
    // Text that does not parse and an sdk entry that is not an object both have to return normally
    // and leave the defaults standing.
    Sdk::ReadConfig("not json", d);
    Sdk::ReadConfig(R"({"sdk": 3})", d);
    EXPECT_FLOAT_EQ(d.latency, Config{}.latency);
}

class AdsSdkTest : public AdsFixture {
protected:
    // Which of `n` interstitial requests filled, one request at a time.
    std::vector<bool> Fills(float rate, uint32_t seed, int n) {
        Config c = Sdk::config();
        c.fillRate = rate;
        c.seed = seed;
        // Zero latency makes the result due on the next frame, so one frame per request is enough.
        c.latency = 0;
        // Configuring again restarts the random sequence, which lets two runs with seed 3 be
        // compared element by element.
        Sdk::Configure(c);
        std::vector<bool> out;
        InterstitialAd ad("unit");
        for (int i = 0; i < n; ++i) {
            int result = 0;
            ad.OnAdLoaded = [&] { result = 1; };
            ad.OnAdFailedToLoad = [&] { result = 2; };
            ad.LoadAd({});
            EXPECT_EQ(result, 0) << "no event inside the call";
            Frames(1);
            EXPECT_NE(result, 0);
            out.push_back(result == 1);
        }
        return out;
    }
};

TEST_F(AdsSdkTest, FillFollowsTheRateAndTheSeedAndAResultArrivesAfterTheLatency) {
    const auto a = Fills(0.5f, 3, 200);
    EXPECT_EQ(a, Fills(0.5f, 3, 200)) << "the same seed serves the same ads";
    const auto filled = std::count(a.begin(), a.end(), true);
    // At a rate of 0.5, 200 requests should fill about 100 times; the bounds allow 30 either way.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
    const auto none = Fills(0, 3, 20);
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);

    // A result comes once its latency has passed, in real time.
    Fill(AdKind::INTERSTITIAL, 0.5f);
    InterstitialAd ad("unit");
    bool loaded = false;
    ad.OnAdLoaded = [&] { loaded = true; };
    ad.LoadAd({});
    // The 0.5 s latency is 30 frames: after 29 the result is still pending, after 31 it has
    // arrived.
    Frames(29);
    EXPECT_FALSE(loaded);
    Frames(2);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(AdsSdkTest, AnAdWithoutAUnitNeverFillsAndALoadReplacedByANewOneIsDropped) {
    // Fills are scripted, so the failure below comes from the empty unit and not from the
    // fixture's fill rate of zero.
    Fill(AdKind::INTERSTITIAL, 0, 3);
    InterstitialAd empty("");
    int failed = 0, loaded = 0;
    empty.OnAdFailedToLoad = [&] { ++failed; };
    empty.LoadAd({});
    InterstitialAd ad("unit");
    ad.OnAdLoaded = [&] { ++loaded; };
    ad.LoadAd({});
    ad.LoadAd({});  // the first request's result no longer counts
    Frames(2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(loaded, 1);
}

}  // namespace
