#pragma once
#include <string>

#include "engine/Component.h"

namespace inkfuse {

// Tells the analytics SDK which screen is showing when its scene starts, and logs the named
// events.
class GAManager : public engine::Component {
    INK_COMPONENT(GAManager, engine::Component)
public:
    void Start() override;

    void GaPlayStageLog(bool clear);
    void GaRankingViewLog();
    void GaShareLog();
    void GaBrisalPageLog();

    // "Stage " and the number, zero-padded to at least four digits.
    static std::string StageContentType(int number);
};

}  // namespace inkfuse
