#pragma once
#include <cstdint>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace inkfuse {

// Per scene: fits the cameras to the screen (again whenever its size changes), handles the
// back key, and asks for an interstitial when the app returns from the background.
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

    // Room kept at the bottom of the screen for the banner strip, in pixels of the 1080-wide
    // reference canvas.
    static constexpr float kBannerReserve = 150;
    // How a camera that shows a playfield of half-height `half` (and 9:16 of that wide) around
    // y = 0 frames it on a screen: the whole playfield fits, its bottom edge sits on the
    // banner's top, and the spare room becomes more sky or more width.
    struct Framing {
        float orthographicSize;
        float centreY;
    };
    static Framing Fit(int width, int height, float half);

private:
    void FitCameras();

    struct Fitted {
        engine::Ref<engine::Camera> camera;
        float half, y;
    };
    std::vector<Fitted> cameras_;
    int fittedW_ = 0, fittedH_ = 0;
};

}  // namespace inkfuse
