#include "stage/MainController.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "progress/HomeMaster.h"
#include "stage/InterstitialGate.h"

namespace inkfuse {

float MainController::TallScreenFactor(int width, int height) {
    if (width <= 0) return 1;
    const float r = static_cast<float>(height) / static_cast<float>(width);
    return r >= kWideAspect ? r / kWideAspect : 1;
}

MainController::Framing MainController::Fit(int width, int height, float half) {
    if (width <= 0 || height <= 0 || !(half > 0)) return {half, 0};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float banner = kBannerReserve * w / 1080.0f;
    // Pixels per world unit: the playfield's full width, and its full height above the banner.
    const float ppu = std::min(w / (2.0f * half * 9.0f / 16.0f), (h - banner) / (2.0f * half));
    const float size = h / (2.0f * ppu);
    return {size, -half + size - banner / ppu};
}

void MainController::Awake() {
    scene().ForEach<engine::Camera>(
        [this](engine::Camera& cam) {
            cameras_.push_back({engine::Ref<engine::Camera>(&cam), cam.orthographicSize, cam.transform().position().y});
        },
        true);
    FitCameras();
}

void MainController::FitCameras() {
    fittedW_ = engine::Screen::width();
    fittedH_ = engine::Screen::height();
    for (const Fitted& f : cameras_) {
        engine::Camera* cam = f.camera.get();
        if (!cam) continue;
        const Framing fr = Fit(fittedW_, fittedH_, f.half);
        cam->orthographicSize = fr.orthographicSize;
        engine::Vec3 p = cam->transform().position();
        p.y = f.y + fr.centreY;
        cam->transform().SetPosition(p);
    }
}

void MainController::Update() {
    // A window that changed size (or a phone turned) is framed again at once.
    if (engine::Screen::width() != fittedW_ || engine::Screen::height() != fittedH_) FitCameras();

    // On the desktop the Escape key is the back key, so this runs on every platform. The engine
    // reports the key on the frames it is down.
    if (!engine::Input::GetBackDown()) {
        isEscape = false;
        return;
    }
    if (isEscape) return;
    isEscape = true;
    if (scene().buildIndex() != 0) {
        engine::SceneManager::LoadScene(0);
        return;
    }
    // On the home screen the open panels close first, innermost first.
    if (HomeMaster* home = FindFirst<HomeMaster>(); home && home->Back()) return;
    engine::Application::Quit();
}

void MainController::OnApplicationPause(bool pause) {
    if (pause) return;
    if (!insteOK) {
        insteOK = true;
        return;
    }
    if (showCount == 0) {
        showCount = 1;
        return;
    }
    InterstitialGate::ShowInterstitial();
}

void MainController::LoadTitle() { engine::SceneManager::LoadScene(0); }

}  // namespace inkfuse
