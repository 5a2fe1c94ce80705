#pragma once
#include <memory>

#include "audio/BgmManager.h"

// The levels' music: one loop per street look, composed from a few rules and made a little at a
// time when a level first needs it (never at start-up), then kept for the rest of the run.
namespace inkfuse::music {

// The loop of look 0..5 (others wrap). A look made before hands over its finished clip at once.
std::unique_ptr<BgmSource> LevelTrack(int look);

// Lets go of the loops made so far (they are made again when next needed); players keep the
// clip they hold.
void ForgetTracks();

// Seconds of one loop of a look.
float LoopSeconds(int look);

}  // namespace inkfuse::music
