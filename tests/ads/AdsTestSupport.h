#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ads/GoogleMobileAdManager.h"
#include "content/AdsContent.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/AdsSdk.h"
#include "stage/MainController.h"
#include "support/EngineFixture.h"

namespace ads_test {

using inkfuse::GoogleMobileAdManager;
using inkfuse::adsdk::AdKind;
using inkfuse::adsdk::Outcome;
using inkfuse::adsdk::Sdk;

// An empty scene with the local ads SDK scripted per test: nothing fills unless scripted, cards
// close only when a test closes them.
class AdsFixture : public testing_support::EngineFixture {
protected:
    static constexpr int kSecond = 60;  // frames

    void SetUp() override {
        GoogleMobileAdManager::ResetStatics();
        inkfuse::MainController::insteOK = true;
        EngineFixture::SetUp();
        inkfuse::adscontent::RegisterAdsResources(false);  // the overlay template
        inkfuse::adsdk::Config c;
        c.latency = 0.5f;
        c.fillRate = 0;
        c.interstitialCloseDelay = 0.5f;
        c.videoSeconds = 1;
        Sdk::Configure(c);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Sdk::Reset();
        inkfuse::MainController::insteOK = true;
    }

    // A manager with the given ad units (empty switches that ad off), made as a scene makes it.
    GoogleMobileAdManager* MakeManager(const std::string& banner, const std::string& interstitial,
                                       const std::string& video, const std::string& name = "Ads") {
        GoogleMobileAdManager* m = nullptr;
        scene().Build([&] {
            m = scene().CreateObject(name)->AddComponent<GoogleMobileAdManager>();
            m->ApplicationAndroidId = "app";
            m->BannerAndroidAdId = banner;
            m->InterstitialAndroidAdId = interstitial;
            m->MovieRewardAndroidAdId = video;
        });
        return m;
    }

    static void Fill(AdKind kind, float latency = 0.5f, int times = 1) {
        for (int i = 0; i < times; ++i) Sdk::Script(kind, Outcome{true, latency});
    }
    static void Fail(AdKind kind, float latency = 0.5f, int times = 1) {
        for (int i = 0; i < times; ++i) Sdk::Script(kind, Outcome{false, latency});
    }
    // Runs frames until `done` holds or `limit` frames have passed; returns the frames run.
    template <class F>
    int RunUntil(F&& done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

}  // namespace ads_test
