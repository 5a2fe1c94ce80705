/*
 * Simulates ad loading and display, with every result delivered through a queue of timed events. A
 * wrapper's load request picks an outcome and queues it; showing a full-screen ad stops game time
 * and records the start. Tick, run once per frame, ends the countdown, grants the reward, and
 * calls the handlers of events that are due. One State object holds the queue, the counts and the
 * ad on screen, while the ad objects are shared between it and the wrappers. A generation number
 * on each ad lets Tick tell a current load result from an outdated one.
 */
#include "platform/AdsSdk.h"

#include <algorithm>
#include <deque>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/AdsSdkHost.h"

namespace inkfuse::adsdk {

// The SDK's side of one ad object; the game's wrapper owns it and lends it its handlers.
class AdObject {
public:
    AdKind kind;
    std::string unit;
    AdSize size = AdSize::SMART_BANNER;
    AdPosition position = AdPosition::TOP;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
    uint64_t generation = 0;  // bumped by each load and destroy, so stale results are dropped
    // These point at the wrapper's own handler members. The banner and interstitial destructors
    // null them, because this object can outlive its wrapper.
    Handler* onLoaded = nullptr;
    Handler* onFailed = nullptr;
    Handler* onRewarded = nullptr;
    Handler* onClosed = nullptr;

    explicit AdObject(AdKind k) : kind(k) {}
};

namespace {

enum class EventType { LOADED, FAILED, REWARDED, CLOSED };

struct Event {
    std::weak_ptr<AdObject> ad;
    std::shared_ptr<AdObject> hold;  // a shown ad reports its end even if the game let go of it
    EventType type;
    // The ad's generation when the event was queued; Tick compares it for LOADED and FAILED only.
    uint64_t generation;
    double dueAt;
    // Breaks ties between events due at the same time, so they run in the order they were queued.
    uint64_t order;
};

struct State {
    Config config;
    bool initialized = false;
    std::string applicationId;
    std::deque<Outcome> scripts[3];
    int requests[3] = {0, 0, 0};
    std::vector<Event> pending;
    std::vector<Event> due;  // reused every frame
    uint64_t nextOrder = 0;
    uint64_t rng = 1;
    // Weak, so the list keeps no banner alive; expired entries are removed when the next banner is
    // made.
    std::vector<std::weak_ptr<AdObject>> banners;
    // The full-screen ad on screen.
    std::shared_ptr<AdObject> fullScreen;
    double shownAt = 0;
    bool closable = false;
    bool rewarded = false;
    float scaleBefore = 1;
    int interstitials = 0, videos = 0, rewards = 0;
};

State& S() {
    static State s;
    return s;
}

int Index(AdKind k) { return static_cast<int>(k); }

// A small generator of our own, so the fill draws leave the game's random sequence alone.
double NextUnit() {
    // An xorshift step: a state of zero would stay zero forever. The top 53 bits divided by 2^53
    // give a value from 0 up to but not including 1.
    uint64_t& x = S().rng;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return static_cast<double>(x >> 11) * (1.0 / 9007199254740992.0);
}

// A negative delay counts as zero. Even then the handler is not called here; the event waits for
// Tick.
void Queue(const std::shared_ptr<AdObject>& ad, EventType type, double delay) {
    State& s = S();
    const bool shown = type == EventType::REWARDED || type == EventType::CLOSED;
    s.pending.push_back(
        {ad, shown ? ad : nullptr, type, ad->generation, Sdk::Now() + std::max(0.0, delay), s.nextOrder++});
}

// The pointer is null once the wrapper is gone, and the function is empty when the game set no
// handler.
void Call(Handler* h) {
    if (h && *h) (*h)();
}

}  // namespace

// --- MobileAds ---

void MobileAds::Initialize(const std::string& applicationId) {
    S().applicationId = applicationId;
    S().initialized = true;
    Sdk::EnsureHost();
}
bool MobileAds::initialized() { return S().initialized; }
const std::string& MobileAds::applicationId() { return S().applicationId; }

// --- BannerView ---

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : ad_(std::make_shared<AdObject>(AdKind::BANNER)) {
    ad_->unit = std::move(adUnitId);
    ad_->size = size;
    ad_->position = position;
    // The address is stored, not the function, so a handler assigned after LoadAd is still found
    // when the event arrives.
    ad_->onLoaded = &OnAdLoaded;
    ad_->onFailed = &OnAdFailedToLoad;
    auto& banners = S().banners;
    std::erase_if(banners, [](const std::weak_ptr<AdObject>& w) { return w.expired(); });
    banners.push_back(ad_);
}

BannerView::~BannerView() {
    // The game only lets go of a view that never loaded, so nothing disappears from the screen.
    ad_->onLoaded = ad_->onFailed = nullptr;
}

void BannerView::LoadAd(const AdRequest& /*request*/) { Sdk::RequestLoad(ad_); }
void BannerView::Show() { ad_->hidden = false; }
void BannerView::Hide() { ad_->hidden = true; }
void BannerView::Destroy() {
    // LoadAd does not clear this flag on a banner, so a destroyed one stays invisible even if it
    // is loaded again.
    ad_->destroyed = true;
    ad_->loaded = false;
    ++ad_->generation;
}
bool BannerView::visible() const { return ad_->loaded && !ad_->hidden && !ad_->destroyed; }
AdSize BannerView::size() const { return ad_->size; }
AdPosition BannerView::position() const { return ad_->position; }

// --- InterstitialAd ---

InterstitialAd::InterstitialAd(std::string adUnitId) : ad_(std::make_shared<AdObject>(AdKind::INTERSTITIAL)) {
    ad_->unit = std::move(adUnitId);
    ad_->onLoaded = &OnAdLoaded;
    ad_->onFailed = &OnAdFailedToLoad;
    ad_->onClosed = &OnAdClosed;
}

// The ad lives on while it is on screen or its closing event is queued. With the pointers cleared,
// those events call nobody instead of reaching into a dead wrapper.
InterstitialAd::~InterstitialAd() { ad_->onLoaded = ad_->onFailed = ad_->onClosed = nullptr; }

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
    ad_->destroyed = false;
    Sdk::RequestLoad(ad_);
}
bool InterstitialAd::IsLoaded() const { return ad_->loaded && !ad_->destroyed; }
void InterstitialAd::Show() {
    if (IsLoaded()) Sdk::ShowFullScreen(ad_);
}
// This drops a pending load result but does not take a shown ad off the screen: the state holds
// its own reference, and CLOSED is delivered whatever the generation.
void InterstitialAd::Destroy() {
    ad_->destroyed = true;
    ad_->loaded = false;
    ++ad_->generation;
}

// --- RewardBasedVideoAd ---

RewardBasedVideoAd::RewardBasedVideoAd() : ad_(std::make_shared<AdObject>(AdKind::REWARDED_VIDEO)) {
    ad_->onLoaded = &OnAdLoaded;
    ad_->onFailed = &OnAdFailedToLoad;
    ad_->onRewarded = &OnAdRewarded;
    ad_->onClosed = &OnAdClosed;
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd video;
    return video;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& /*request*/, const std::string& adUnitId) {
    ad_->unit = adUnitId;
    Sdk::RequestLoad(ad_);
}
bool RewardBasedVideoAd::IsLoaded() const { return ad_->loaded; }
void RewardBasedVideoAd::Show() {
    if (ad_->loaded) Sdk::ShowFullScreen(ad_);
}

// --- Sdk ---

void Sdk::Configure(const Config& config) {
    S().config = config;
    // Every call restarts the fill draws, so the same seed gives the same sequence again.
    S().rng = config.seed * 2654435761ull + 0x9E3779B97F4A7C15ull;
}
const Config& Sdk::config() { return S().config; }

void Sdk::ReadConfig(const std::string& jsonText, Config& c) {
    // With exceptions off, broken text yields a value that is not an object, and the config stays
    // as it was.
    const nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (!j.is_object() || !j.contains("sdk") || !j["sdk"].is_object()) return;
    const nlohmann::json& sdk = j["sdk"];
    auto number = [&](const char* key, float& out, float lo, float hi) {
        // Values out of range are clamped, not rejected: a fillRate of 1.7 becomes 1. A value that
        // is not a number is ignored.
        if (sdk.contains(key) && sdk[key].is_number()) out = std::clamp(sdk[key].get<float>(), lo, hi);
    };
    number("latency", c.latency, 0, 600);
    number("fillRate", c.fillRate, 0, 1);
    number("interstitialCloseDelay", c.interstitialCloseDelay, 0, 60);
    number("videoSeconds", c.videoSeconds, 0, 120);
    if (sdk.contains("seed") && sdk["seed"].is_number_unsigned()) c.seed = sdk["seed"].get<uint32_t>();
}

void Sdk::Script(AdKind kind, Outcome outcome) { S().scripts[Index(kind)].push_back(outcome); }

void Sdk::RequestLoad(const std::shared_ptr<AdObject>& ad) {
    State& s = S();
    EnsureHost();
    ++s.requests[Index(ad->kind)];
    // Must come before Queue, which copies the number into the event. If a second request follows
    // before the first result, the events carry say 1 and 2 while the ad stands at 2, so Tick
    // drops the first.
    ++ad->generation;
    ad->loaded = false;
    Outcome o{true, s.config.latency};
    auto& script = s.scripts[Index(ad->kind)];
    // Scripted outcomes are used up in order, and they take no random draw, so they do not shift
    // the later unscripted ones.
    if (!script.empty()) {
        o = script.front();
        script.pop_front();
    } else {
        o.fill = NextUnit() < s.config.fillRate;
    }
    // An ad without a unit never fills.
    if (ad->unit.empty()) o.fill = false;
    Queue(ad, o.fill ? EventType::LOADED : EventType::FAILED, o.latency);
}

void Sdk::ShowFullScreen(const std::shared_ptr<AdObject>& ad) {
    State& s = S();
    // A second ad is ignored while one is up. Going on would also save the stopped time scale of 0
    // as the one to restore.
    if (s.fullScreen) return;
    EnsureHost();
    s.fullScreen = ad;
    s.shownAt = Now();
    s.closable = false;
    s.rewarded = false;
    if (ad->kind == AdKind::INTERSTITIAL) {
        ++s.interstitials;
    } else {
        ++s.videos;
    }
    // The ad takes the screen: the app is in the background and its time stands still.
    s.scaleBefore = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    if (engine::Engine::HasCurrent()) engine::Engine::Current().SetCovered(true);
}

bool Sdk::fullScreenShowing() { return S().fullScreen != nullptr; }
bool Sdk::fullScreenClosable() { return S().fullScreen && S().closable; }

float Sdk::fullScreenSecondsLeft() {
    const State& s = S();
    if (!s.fullScreen) return 0;
    const double length =
        s.fullScreen->kind == AdKind::INTERSTITIAL ? s.config.interstitialCloseDelay : s.config.videoSeconds;
    // A 5 second video shown at 12.0 has 2.5 seconds left at 14.5; past 17.0 the result stays 0.
    return static_cast<float>(std::max(0.0, s.shownAt + length - Now()));
}

bool Sdk::CloseFullScreen() {
    State& s = S();
    if (!s.fullScreen || !s.closable) return false;
    // The screen is freed and the time scale restored before the closing event is queued, so the
    // OnAdClosed handler runs with game time back and can show another ad.
    std::shared_ptr<AdObject> ad = std::move(s.fullScreen);
    s.fullScreen.reset();
    engine::Time::SetTimeScale(s.scaleBefore);
    if (engine::Engine::HasCurrent()) engine::Engine::Current().SetCovered(false);
    Queue(ad, EventType::CLOSED, 0);
    return true;
}

bool Sdk::HandleBackKey() {
    if (!S().fullScreen) return false;
    // The result is ignored on purpose: the key is taken even while the ad cannot be closed yet,
    // so the caller does not act on it.
    CloseFullScreen();
    return true;
}

bool Sdk::VisibleBanner(AdSize& size, AdPosition& position) {
    // The first visible banner in order of creation wins; with none, the output arguments are left
    // untouched.
    for (const auto& w : S().banners)
        if (auto b = w.lock(); b && b->loaded && !b->hidden && !b->destroyed) {
            size = b->size;
            position = b->position;
            return true;
        }
    return false;
}

bool Sdk::bannerVisible() {
    AdSize size;
    AdPosition position;
    return VisibleBanner(size, position);
}

std::optional<AdKind> Sdk::fullScreenKind() {
    if (!S().fullScreen) return std::nullopt;
    return S().fullScreen->kind;
}

int Sdk::interstitialsShown() { return S().interstitials; }
int Sdk::videosShown() { return S().videos; }
int Sdk::rewardsGranted() { return S().rewards; }
int Sdk::requests(AdKind kind) { return S().requests[Index(kind)]; }

void Sdk::Reset() {
    State& s = S();
    // Must happen before the state is replaced, since the saved scale is part of it.
    if (s.fullScreen) engine::Time::SetTimeScale(s.scaleBefore);
    const Config keep = s.config;
    s = State{};
    Configure(keep);
    // The shared video object lives outside the state, so its load flag and handlers are cleared
    // by hand.
    RewardBasedVideoAd& v = RewardBasedVideoAd::Instance();
    v.ad_->loaded = false;
    ++v.ad_->generation;
    v.OnAdLoaded = v.OnAdFailedToLoad = v.OnAdRewarded = v.OnAdClosed = nullptr;
}

// Unscaled, because a shown ad sets the time scale to 0 and a scaled clock would stop its own
// countdown.
double Sdk::Now() { return engine::Time::unscaledTimeAsDouble(); }

void Sdk::EnsureHost() {
    // Does nothing without a scene; load and show requests call this again, so the host is made
    // once there is one.
    if (engine::Engine::HasCurrent() && engine::Engine::Current().hasScene()) AdsSdkHost::Ensure();
}

void Sdk::Tick() {
    State& s = S();
    const double now = Now();
    // The video's end grants the reward; then the card can be closed.
    if (s.fullScreen && !s.closable && fullScreenSecondsLeft() <= 0) {
        // Set once per shown ad. The reward is queued with no delay and goes out further down in
        // this same Tick, while autoClose acts on the next one at the earliest, so the reward
        // comes before the close.
        s.closable = true;
        if (s.fullScreen->kind == AdKind::REWARDED_VIDEO && !s.rewarded) {
            s.rewarded = true;
            ++s.rewards;
            Queue(s.fullScreen, EventType::REWARDED, 0);
        }
    } else if (s.fullScreen && s.closable && s.config.autoClose) {
        CloseFullScreen();
    }
    if (s.pending.empty()) return;
    s.due.clear();
    // Events not yet due stay in front in their order; the rest are moved out before any handler
    // runs, so a handler that queues more cannot disturb the loop. The tiny margin absorbs
    // rounding in the times.
    auto split = std::stable_partition(s.pending.begin(), s.pending.end(),
                                       [now](const Event& e) { return e.dueAt > now + 1e-9; });
    s.due.assign(std::make_move_iterator(split), std::make_move_iterator(s.pending.end()));
    s.pending.erase(split, s.pending.end());
    std::sort(s.due.begin(), s.due.end(), [](const Event& a, const Event& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    // Handlers may ask for new loads; those go to `pending` and come on a later frame.
    for (const Event& e : s.due) {
        std::shared_ptr<AdObject> ad = e.hold ? e.hold : e.ad.lock();
        if (!ad) continue;
        switch (e.type) {
            case EventType::LOADED:
                if (ad->generation != e.generation) break;
                ad->loaded = true;
                Call(ad->onLoaded);
                break;
            case EventType::FAILED:
                if (ad->generation != e.generation) break;
                Call(ad->onFailed);
                break;
            // No generation check here: a shown ad still reports its reward and its end after a
            // new load or a Destroy has raised the number.
            case EventType::REWARDED: Call(ad->onRewarded); break;
            case EventType::CLOSED:
                // A shown ad is used up; until the game hears of it, it still counts as loaded.
                ad->loaded = false;
                Call(ad->onClosed);
                break;
        }
    }
    // Also releases the references that kept shown ads alive for their events.
    s.due.clear();
}

}  // namespace inkfuse::adsdk
