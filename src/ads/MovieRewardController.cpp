#include "ads/MovieRewardController.h"

#include "ads/GoogleMobileAdManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace inkfuse {

namespace {

using Slot = std::function<void()>;

// What this class puts into the ad manager's slots: a handler of one controller, which does
// nothing once that controller is gone.
struct Handler {
    engine::Ref<MovieRewardController> controller;
    void (MovieRewardController::*handler)();
    void operator()() const {
        if (MovieRewardController* c = controller.get()) (c->*handler)();
    }
};

void EmptyIfOwnedBy(Slot& slot, const MovieRewardController* c) {
    if (const Handler* h = slot.target<Handler>(); h && h->controller.get() == c) slot = nullptr;
}

}  // namespace

void MovieRewardController::Awake() {
    isLoading = false;
    if (engine::Application::isEditor()) return;
    // Each replaces whatever an earlier scene's controller left there.
    GoogleMobileAdManager::AdMovieRewardPlayingEvent = Handler{this, &MovieRewardController::MovieFinished};
    GoogleMobileAdManager::AdMovieRewardFailedEvent = Handler{this, &MovieRewardController::MovieFailed};
    GoogleMobileAdManager::AdMovieRewardClosedEvent = Handler{this, &MovieRewardController::MovieClosed};
    GoogleMobileAdManager::AdMovieRewardTimeOutEvent = Handler{this, &MovieRewardController::MovieTimeOut};
}

void MovieRewardController::OnDestroy() {
    // No report may reach a controller whose scene has gone.
    EmptyIfOwnedBy(GoogleMobileAdManager::AdMovieRewardPlayingEvent, this);
    EmptyIfOwnedBy(GoogleMobileAdManager::AdMovieRewardFailedEvent, this);
    EmptyIfOwnedBy(GoogleMobileAdManager::AdMovieRewardClosedEvent, this);
    EmptyIfOwnedBy(GoogleMobileAdManager::AdMovieRewardTimeOutEvent, this);
}

void MovieRewardController::PlayMovie() {
    if (isLoading) return;
    isLoading = true;
    if (engine::Application::isEditor()) {
        MovieFinished();
        return;
    }
    StartCoroutine(MoviePlay());
}

engine::Task MovieRewardController::MoviePlay() {
    co_await engine::Wait{0.3f};
    if (GoogleMobileAdManager* ads = FindFirst<GoogleMobileAdManager>()) ads->ShowAdRewardMovie();
}

void MovieRewardController::MovieFinished() {
    isFinished = true;
    if (engine::Application::isEditor()) StartCoroutine(MovieClosedExecute(true));
}

void MovieRewardController::MovieClosed() { StartCoroutine(MovieClosedExecute(true)); }

// The ad manager keeps waiting after a failed load, so the attempt goes on.
void MovieRewardController::MovieFailed() { StartCoroutine(MovieClosedExecute(false)); }

void MovieRewardController::MovieTimeOut() { isLoading = false; }

engine::Task MovieRewardController::MovieClosedExecute(bool closed) {
    co_await engine::Wait{0.5f};
    if (!isFinished) {
        // A video closed without the reward leaves the offer open for another try.
        if (closed) isLoading = false;
        co_return;
    }
    // The action may load a scene or start a new attempt; it runs from a copy.
    const RewardExecute action = rewardExecute;
    isFinished = false;
    isLoading = false;
    rewardExecute = nullptr;
    if (action) action();
}

}  // namespace inkfuse
