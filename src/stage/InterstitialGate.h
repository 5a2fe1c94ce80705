#pragma once
#include <functional>

namespace inkfuse {

// The interstitial handshake before a scene change. The ad manager owns the showing and calls
// one of the two slots when the ad closes or fails to load; a build or scene without an ad
// manager shows nothing and the continuation runs at once.
class InterstitialGate {
public:
    static inline std::function<void()> interstitialClosedEvent;
    static inline std::function<void()> interstitialFailedEvent;
    // The ad manager's ShowInterstitial(): true when an interstitial is now up. Empty while there
    // is no ad manager.
    static inline std::function<bool()> showInterstitial;

    static bool ShowInterstitial() { return showInterstitial && showInterstitial(); }

    // Puts `continuation` into both slots and asks for an interstitial; when none is shown, empties
    // the slots and runs it now.
    static void Before(const std::function<void()>& continuation) {
        interstitialClosedEvent = continuation;
        interstitialFailedEvent = continuation;
        if (ShowInterstitial()) return;
        interstitialClosedEvent = nullptr;
        interstitialFailedEvent = nullptr;
        continuation();
    }
};

}  // namespace inkfuse
