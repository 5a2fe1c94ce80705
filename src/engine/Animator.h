#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"

namespace engine {

// Plays the states of an AnimatorController on its object. Each frame it advances the current
// state by Time::deltaTime() x speed x the state's speed, fires the clip events that the time
// passed (each once per loop; events at the entry time fire on the frame the state is entered),
// takes at most one transition (consuming the triggers it tested) and applies the current pose.
//
// A state entered during a frame shows its first pose on that frame and advances from the next.
// Events may change parameters, Play another state or destroy the object; the frame's work stops
// at whichever of those comes first.
class Animator : public Component {
    INK_COMPONENT(Animator, Component)

public:
    // FNV-1a of the name: compute parameter ids once and pass them instead of names.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Resets the parameters to their defaults; the default state is entered on the next update.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    bool IsTriggerSet(int id) const;
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }

    // Enters a state from the given normalized time (the start by default), even if it is the
    // current one. Unknown names are ignored; returns whether the state exists.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);
    bool Play(int stateHash, float normalizedTime = 0.0f);

    // The current state ("" before the first update); normalized time counts loops (2.5 is half
    // way through the third loop); stateTime is in seconds since the state began.
    const std::string& currentStateName() const;
    int currentStateHash() const;
    bool IsInState(std::string_view name) const;
    float normalizedTime() const { return static_cast<float>(Normalized()); }
    float stateTime() const { return static_cast<float>(time_); }
    const AnimationClip* currentClip() const;

    void OnEnable() override { running_ = true; }
    void OnDisable() override { running_ = false; }
    void OnDestroy() override { running_ = false; }
    void Update() override;

private:
    void Evaluate(float deltaTime);
    double Normalized() const;
    void Enter(int state, double time);
    // Fires the current clip's events in (from, to] (from included when `inclusive`); false when
    // an event ended the frame's work.
    bool FireEvents(double from, double to, bool inclusive);
    bool Interrupted(uint32_t serial) const;
    int PickTransition(double prevNormalized, double normalized) const;
    bool ExitTimeReached(float exitTime, double prevNormalized, double normalized) const;
    void ApplyPose();
    int Param(int id, AnimatorParamType type) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<int> values_;  // per controller parameter
    float speed_ = 1.0f;
    int state_ = -1;
    double time_ = 0;         // seconds since the state began (loops not wrapped)
    bool entryPending_ = false;  // events at the entry time not yet fired
    uint32_t serial_ = 0;      // counts state entries and controller changes
    bool running_ = false;
};

}  // namespace engine
