/*
 * Holds a pose function and a list of timed events; both kinds of event go through one insertion
 * that keeps the list sorted by time.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <utility>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop, Pose pose)
    : name_(std::move(name)), length_(length > 0 ? length : 0.0f), loop_(loop), pose_(std::move(pose)) {}

AnimationClip& AnimationClip::SetPose(Pose pose) {
    pose_ = std::move(pose);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void()> callback) {
    Insert({time, std::move(callback), {}});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(GameObject& root)> callback) {
    Insert({time, {}, std::move(callback)});
    return *this;
}

void AnimationClip::Insert(Event e) {
    // Only NaN differs from itself. It becomes 0 here, because clamp would let it through and it
    // would upset the sorting.
    e.time = e.time == e.time ? std::clamp(e.time, 0.0f, length_) : 0.0f;
    // Searching for the first later event keeps events of equal time in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const Event& x) { return t < x.time; });
    events_.insert(at, std::move(e));
}

void AnimationClip::ApplyPose(GameObject& root, float t) const {
    if (pose_) pose_(root, std::clamp(t, 0.0f, length_));
}

}  // namespace engine
