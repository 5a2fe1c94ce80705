#pragma once

namespace engine {
class Scene;
}

namespace inkfuse {

struct Hud;

// The rewarded offers of the result panels: the skip video on the failed panel (with the decline
// button and the countdown that holds the other buttons back) and the all-stars video on the
// clear panel, both through the scene's MovieRewardController. Built after the navigation, whose
// failed-panel buttons it holds back.
void BuildRewardOffers(engine::Scene& scene, const Hud& hud);

}  // namespace inkfuse
