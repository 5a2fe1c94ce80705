/*
 * Adds two sections to the run report as callbacks, so the SDK figures are read when a callback
 * runs and not at registration.
 */
#include "ads/AdsReport.h"

#include <nlohmann/json.hpp>

#include "engine/Report.h"
#include "platform/AdsSdk.h"
#include "platform/AnalyticsSdk.h"

namespace inkfuse {

void RegisterAdsReport() {
    engine::Report::AddSection("ads", [] {
        return nlohmann::json{{"bannerShown", adsdk::Sdk::bannerVisible()},
                              {"interstitials", adsdk::Sdk::interstitialsShown()},
                              {"videos", adsdk::Sdk::videosShown()},
                              {"rewards", adsdk::Sdk::rewardsGranted()}};
    });
    engine::Report::AddSection("analytics", [] {
        nlohmann::json list = nlohmann::json::array();
        for (const analytics::Entry& e : analytics::Analytics::entries()) {
            // An entry without an event name is a screen view and is written with its screen
            // alone.
            if (e.event.empty()) {
                list.push_back({{"screen", e.screen}});
                continue;
            }
            nlohmann::json params = nlohmann::json::object();
            for (const analytics::Parameter& p : e.params)
                std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
            list.push_back({{"event", e.event}, {"params", params}});
        }
        return list;
    });
}

}  // namespace inkfuse
