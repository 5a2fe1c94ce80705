/*
 * Turns moments of the game into analytics calls. Start reports the scene's name as the current
 * screen, and each Ga function sends one event when called, with values read at that moment from
 * the play state, the system language or the preferences. Nothing is kept here between calls.
 */
#include "ads/GAManager.h"

#include <cstdio>

#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "platform/AnalyticsSdk.h"
#include "platform/SystemLanguage.h"
#include "progress/Const.h"
#include "stage/PlayMaster.h"

namespace inkfuse {

using analytics::Analytics;
using analytics::Parameter;

void GAManager::Start() {
    const std::string& name = scene().name();
    Analytics::SetCurrentScreen(name, name);
}

std::string GAManager::StageContentType(int number) {
    char digits[16];
    // Pads to four digits: 12 gives "Stage 0012". From GaPlayStageLog that is the label for
    // stageNo 11.
    std::snprintf(digits, sizeof digits, "%04d", number);
    return std::string("Stage ") + digits;
}

void GAManager::GaPlayStageLog(bool clear) {
    // The stage after the played one, as the reports have always been read.
    Analytics::LogEvent(analytics::kEventSelectContent,
                        {Parameter(analytics::kParameterContentType, StageContentType(PlayMaster::stageNo + 1)),
                         Parameter(analytics::kParameterItemId, std::string(clear ? "True" : "False"))});
}

// The event name is sent exactly as spelled, so changing a letter would start a separate event in
// the reports.
void GAManager::GaRankingViewLog() { Analytics::LogEvent("RankignVew"); }

void GAManager::GaShareLog() {
    Analytics::LogEvent(analytics::kEventShare,
                        {Parameter(analytics::kParameterContentType, SystemLanguage::Name())});
}

// A player with no stored count is sent as 0.
void GAManager::GaBrisalPageLog() {
    Analytics::LogEvent("Brisal_Page",
                        {Parameter("Langage", SystemLanguage::Name()),
                         Parameter("Play_Count", static_cast<int64_t>(engine::Preferences::GetInt(Const::prefPlayCount, 0)))});
}

}  // namespace inkfuse
