#include "stage/MainController.h"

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

void MainController::Awake() {
    // The visible width stays that of a 16:9 screen.
    const float f = TallScreenFactor(engine::Screen::width(), engine::Screen::height());
    if (f == 1) return;
    scene().ForEach<engine::Camera>([f](engine::Camera& cam) { cam.orthographicSize *= f; }, true);
}

void MainController::Update() {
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
