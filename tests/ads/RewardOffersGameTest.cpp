/*
 * Plays real stages with the ads SDK attached and checks how a failed stage, its skip offer and
 * the analytics work together. The stage is opened, left to fail without input, and then judged
 * through scene objects, saved progress and the JSON report.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/GoogleMobileAdManager.h"
#include "ads/MovieRetryButton.h"
#include "ads/MovieStarButton.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Report.h"
#include "engine/Scene.h"
#include "platform/AdsSdk.h"
#include "progress/ClearStageController.h"
#include "stage/GameMaster.h"
#include "support/GameFixture.h"

using inkfuse::GameMaster;
using inkfuse::GoogleMobileAdManager;
using inkfuse::adsdk::Sdk;

namespace {

class RewardOffersGameTest : public testing_support::GameFixture {
protected:
    void OpenFast(int stage) {
        // The stage opens first, so these changes are made on top of the settings already in
        // force. Short videos and a fill rate of 1 make an ad load whenever one is requested.
        OpenStage(stage);
        auto c = Sdk::config();
        c.videoSeconds = 0.5f;
        c.fillRate = 1;
        Sdk::Configure(c);
    }
    nlohmann::json Report() {
        nlohmann::json r = nlohmann::json::object();
        engine::Report::Build(r);
        return r;
    }
};

TEST_F(RewardOffersGameTest, TheSkipOfferKeepsEarlierStarsAndMovesOnWithoutAnInterstitial) {
    OpenFast(2);
    {
        // Stage 2 starts out cleared with two stars, so the skip has an earlier result that it
        // could overwrite.
        inkfuse::ClearStageController cs;
        cs.SaveClearStage(2);
        cs.SaveStarNum(2, 2);
    }
    RunUntil(12);
    ASSERT_TRUE(scene().FindFirst<GameMaster>()->failed());
    auto* offer = scene().FindFirst<inkfuse::MovieRetryButton>();
    ASSERT_NE(offer, nullptr) << "the failed panel offers the skip video";
    // Scene changes may show an interstitial now; the skip must not.
    ASSERT_TRUE(GoogleMobileAdManager::IsInterstitialLoad());
    // With an ad loaded and the permission set, an ordinary scene change could show an
    // interstitial; the zero count below therefore depends on the skip taking another way.
    GoogleMobileAdManager::insteOK = true;

    offer->GetComponent<engine::Button>()->Click();
    // Loading, video and reward delay together take a varying number of frames, so the loop stops
    // once the stage changes and gives up after 600, which is 10 s.
    for (int i = 0; i < 600 && GameMaster::stageNo == 2; ++i) Frames(1);
    EXPECT_EQ(GameMaster::stageNo, 3);
    Frames(2);
    EXPECT_EQ(scene().name(), "main");
    EXPECT_EQ(inkfuse::ClearStageController().clearStages.stars[2], 2) << "the better count stays";
    const nlohmann::json ads = Report()["ads"];
    EXPECT_EQ(ads["videos"], 1);
    EXPECT_EQ(ads["rewards"], 1);
    EXPECT_EQ(ads["interstitials"], 0);
    EXPECT_TRUE(GoogleMobileAdManager::insteOK) << "the permission was not used";
}

TEST_F(RewardOffersGameTest, AFailedStageLogsItsResultAndShowsTheBanner) {
    OpenFast(2);
    RunUntil(12);
    const nlohmann::json r = Report();
    // There are two entries: the screen, and one result for the single attempt. Stage index 2
    // appears as Stage 0003, since the log counts from one.
    ASSERT_EQ(r["analytics"].size(), 2u);
    EXPECT_EQ(r["analytics"][0], (nlohmann::json{{"screen", "main"}}));
    EXPECT_EQ(r["analytics"][1]["params"]["content_type"], "Stage 0003");
    EXPECT_EQ(r["analytics"][1]["params"]["item_id"], "False");
    EXPECT_TRUE(r["ads"]["bannerShown"]);
}

}  // namespace
