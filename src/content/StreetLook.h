#pragma once
#include <array>

#include "engine/Math.h"

namespace inkfuse::art {

// The look of one level's street: time of day, palette and skyline. Level L (stages 9L-8..9L)
// wears look L-1; there are six.
struct StreetLook {
    const char* name;
    engine::Color skyTop, skyMid, skyLow;  // the sky's gradient, top to horizon
    engine::Color sun, sunRim;
    bool moon;                             // a crescent moon instead of a sun
    bool stars;
    engine::Color cloud, cloudEdge;
    engine::Color skylineFar, skylineNear;  // the two rows of distant buildings
    std::array<engine::Color, 4> facades, roofs, accents;
    std::array<int, 4> roofStyles;         // 0 gable, 1 flat with cornice, 2 mansard
    std::array<float, 4> heights;
    engine::Color glass;
    bool litWindows;                        // windows glow (evening and night)
    bool snow;                              // white caps on roofs and sills
    engine::Color pavement, road;
};

inline constexpr int kLookCount = 6;

const StreetLook& Look(int look);  // 0..5; others wrap
// The look of a stage number (1-based): level = (stage - 1) / 9.
int LookOfStage(int stageNo);

}  // namespace inkfuse::art
