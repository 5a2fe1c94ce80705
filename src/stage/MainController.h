#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace inkfuse {

// Per scene: fits the cameras to tall screens, handles the back key, and asks for an
// interstitial when the app returns from the background.
class MainController : public engine::Component {
    INK_COMPONENT(MainController, engine::Component)
public:
    static constexpr float kWideAspect = 1.7777778f;  // 16:9, height over width

    // 0 until the first return from the background that did not follow an ad.
    static inline int32_t showCount = 0;
    // False right after an ad took the app away; the next return then shows nothing.
    static inline bool insteOK = true;
    bool isEscape = false;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void LoadTitle();

    // The factor tall screens multiply the cameras' orthographic size by (1 up to 16:9).
    static float TallScreenFactor(int width, int height);
};

}  // namespace inkfuse
