#pragma once
#include <memory>

namespace engine {
class AnimationClip;
}

namespace inkfuse {

// The two parts of a villain's throw. The windows' animation and the stage clock use these very
// clip objects, so each bomb leaves the hand on its entry's time.
struct ThrowClips {
    std::shared_ptr<const engine::AnimationClip> doorOpen;
    std::shared_ptr<const engine::AnimationClip> throwing;
    float threwTiming;  // fraction of `throwing` at which the bomb leaves the hand
};
const ThrowClips& SharedThrowClips();

}  // namespace inkfuse
