#pragma once

namespace inkfuse {

// The run report's "ads" (what the player was shown) and "analytics" (the screens and events in
// the order the analytics SDK received them).
void RegisterAdsReport();

}  // namespace inkfuse
