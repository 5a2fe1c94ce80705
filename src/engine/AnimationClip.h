#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A code-defined animation: a pose function of time over a known length, and events at set
// times. Shared as std::shared_ptr<const AnimationClip>, so the same clip object serves every
// animator that plays it and any code that needs its length.
class AnimationClip {
public:
    // Sets the object tree under `root` (parts moved, turned, scaled, shown) for time t in seconds,
    // 0 <= t <= length.
    using Pose = std::function<void(GameObject& root, float t)>;

    struct Event {
        float time;  // seconds, within 0..length
        std::function<void()> callback;
        std::function<void(GameObject& root)> objectCallback;  // for clips shared between objects
    };

    AnimationClip(std::string name, float length, bool loop = false, Pose pose = {});

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Event>& events() const { return events_; }

    AnimationClip& SetPose(Pose pose);
    // Events are kept in time order (equal times in the order added); times are clamped to the clip.
    AnimationClip& AddEvent(float time, std::function<void()> callback);
    AnimationClip& AddEvent(float time, std::function<void(GameObject& root)> callback);

    void ApplyPose(GameObject& root, float t) const;
    bool hasPose() const { return static_cast<bool>(pose_); }

private:
    void Insert(Event e);

    std::string name_;
    float length_;
    bool loop_;
    Pose pose_;
    std::vector<Event> events_;
};

}  // namespace engine
