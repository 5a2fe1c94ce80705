/*
 * Drives a shared, read-only state graph from data kept per object: a list of parameter values, a
 * state index and a clock that loops don't wrap. Update scales the frame time and hands it to
 * Evaluate, which works in a fixed order: enter the default state if there is none, fire events,
 * pick a transition, pose the object. State entries and controller changes bump serial_, and
 * FireEvents compares it after each callback to learn whether the state it was working on is gone.
 * Parameter calls go through Param, which turns a name hash into an index into values_.
 */
#include "engine/Animator.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
// A clip far shorter than a frame could loop without end; beyond this many loops in one frame
// the earlier ones are skipped.
constexpr double kMaxLoopsPerFrame = 256;

// Values are all stored as int. A trigger ignores the condition's compare and value, a bool
// matches on truth alone, and only an int uses compare.
bool Holds(const AnimatorController::Condition& c, int v) {
    switch (c.type) {
        case AnimatorParamType::Trigger: return v != 0;
        case AnimatorParamType::Bool: return (v != 0) == (c.value != 0);
        case AnimatorParamType::Int:
            switch (c.compare) {
                case IntCompare::Equals: return v == c.value;
                case IntCompare::NotEquals: return v != c.value;
                case IntCompare::Greater: return v > c.value;
                case IntCompare::Less: return v < c.value;
            }
    }
    return false;
}

// A looping clip of zero length counts as not looping, which keeps zero out of the division in
// FireEvents and the fmod in ApplyPose.
bool Loops(const AnimationClip* clip) { return clip && clip->loop() && clip->length() > 0; }
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // values_ gets its size only here and shares its indices with parameters(), so the
    // controller's parameters must all be declared by now.
    values_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
    state_ = -1;
    time_ = 0;
    entryPending_ = false;
    // If an event callback made this call, the new serial stops the FireEvents that is still on
    // the stack.
    ++serial_;
}

// Gives -1 for a missing controller, an unknown id or a parameter of another type. Setters then do
// nothing and getters return false or 0.
int Animator::Param(int id, AnimatorParamType type) const {
    if (!controller_) return -1;
    const int p = controller_->FindParameter(id);
    if (p < 0 || controller_->parameters()[static_cast<size_t>(p)].type != type) return -1;
    return p;
}

void Animator::SetTrigger(int id) {
    if (const int p = Param(id, AnimatorParamType::Trigger); p >= 0) values_[static_cast<size_t>(p)] = 1;
}

void Animator::ResetTrigger(int id) {
    if (const int p = Param(id, AnimatorParamType::Trigger); p >= 0) values_[static_cast<size_t>(p)] = 0;
}

bool Animator::IsTriggerSet(int id) const {
    const int p = Param(id, AnimatorParamType::Trigger);
    return p >= 0 && values_[static_cast<size_t>(p)] != 0;
}

void Animator::SetBool(int id, bool value) {
    if (const int p = Param(id, AnimatorParamType::Bool); p >= 0) values_[static_cast<size_t>(p)] = value ? 1 : 0;
}

bool Animator::GetBool(int id) const {
    const int p = Param(id, AnimatorParamType::Bool);
    return p >= 0 && values_[static_cast<size_t>(p)] != 0;
}

void Animator::SetInteger(int id, int value) {
    if (const int p = Param(id, AnimatorParamType::Int); p >= 0) values_[static_cast<size_t>(p)] = value;
}

int Animator::GetInteger(int id) const {
    const int p = Param(id, AnimatorParamType::Int);
    return p >= 0 ? values_[static_cast<size_t>(p)] : 0;
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    return Play(StringToHash(stateName), normalizedTime);
}

bool Animator::Play(int stateHash, float normalizedTime) {
    if (!controller_) return false;
    const int s = controller_->FindState(stateHash);
    if (s < 0) return false;
    const AnimationClip* clip = controller_->states()[static_cast<size_t>(s)].clip.get();
    const double length = clip ? clip->length() : 0.0;
    // The clock runs in seconds: 0.25 on a 2 s clip starts at 0.5. Negative or NaN input starts at
    // 0. Nothing fires or moves yet; the next Evaluate does that.
    Enter(s, normalizedTime > 0 ? normalizedTime * length : 0.0);
    return true;
}

const std::string& Animator::currentStateName() const {
    // The function returns a reference, so the case without a state needs a string that outlives
    // the call.
    static const std::string none;
    return state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].name : none;
}

int Animator::currentStateHash() const {
    return state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].hash : 0;
}

bool Animator::IsInState(std::string_view name) const { return state_ >= 0 && currentStateName() == name; }

const AnimationClip* Animator::currentClip() const {
    return state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].clip.get() : nullptr;
}

double Animator::Normalized() const {
    const AnimationClip* clip = currentClip();
    // Reporting 1 also lets a transition with the default exit time leave an empty state straight
    // away.
    if (!clip || clip->length() <= 0) return 1.0;  // nothing to play: finished at once
    return time_ / clip->length();
}

void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = time;
    entryPending_ = true;
    ++serial_;
}

// True once a callback has changed the state or controller, disabled this component, or marked the
// object for destruction. The caller must then leave the rest of the frame alone.
bool Animator::Interrupted(uint32_t serial) const {
    return serial != serial_ || !running_ || gameObject()->destroyPending();
}

bool Animator::FireEvents(double from, double to, bool inclusive) {
    const AnimationClip* clip = currentClip();
    if (!clip || clip->events().empty()) return true;
    // Taken before the first callback runs, so that a Play inside it, even of the same state,
    // shows up as a difference.
    const uint32_t serial = serial_;
    auto fire = [&](const AnimationClip::Event& e) {
        if (e.callback) e.callback();
        else if (e.objectCallback) e.objectCallback(*gameObject());
        return !Interrupted(serial);
    };
    // Leaving out `from` keeps an event that falls exactly on a frame boundary from firing twice:
    // the frame that ends there has it, the next one doesn't.
    auto inRange = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };

    if (!Loops(clip)) {
        for (const auto& e : clip->events())
            if (inRange(e.time) && !fire(e)) return false;
        return true;
    }
    const double length = clip->length();
    // Each loop k shifts the event times by k lengths. On a 2 s clip with an event at 0.5, going
    // from 1.8 to 2.6 visits k = 0 (0.5, already past) and k = 1 (2.5, fires).
    double first = std::floor(from / length);
    const double last = std::floor(to / length);
    if (last - first > kMaxLoopsPerFrame) first = last - kMaxLoopsPerFrame;
    for (double k = first; k <= last; ++k)
        for (const auto& e : clip->events())
            if (inRange(k * length + e.time) && !fire(e)) return false;
    return true;
}

// Without a loop, the exit point stays reached, so a trigger set later can still use the
// transition.
bool Animator::ExitTimeReached(float exitTime, double prevNormalized, double normalized) const {
    if (!Loops(currentClip())) return normalized >= exitTime;
    // On a loop the exit point comes round once per loop.
    if (normalized < exitTime) return false;
    // exitTime + k is the latest exit point not after the current time. With exit time 0.75, going
    // from 1.6 to 1.8 gives k = 1 and 1.75 > 1.6, so it passes; the next frame, from 1.8 to 1.9,
    // fails and waits for 2.75.
    const double k = std::floor(normalized - exitTime);
    return exitTime + k > prevNormalized;
}

// List order is priority: the first transition whose exit time and conditions all pass wins. One
// with neither passes at once.
int Animator::PickTransition(double prevNormalized, double normalized) const {
    const auto& all = controller_->transitions();
    for (int index : controller_->TransitionsFrom(state_)) {
        const AnimatorController::Transition& t = all[static_cast<size_t>(index)];
        // Without this, an any-state transition whose bool or int condition stays true would
        // restart its own target every frame.
        if (t.from == AnimatorController::kAnyState && t.to == state_ && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitTimeReached(t.exitTime, prevNormalized, normalized)) continue;
        bool ok = true;
        for (const auto& c : t.conditions)
            if (!Holds(c, values_[static_cast<size_t>(c.param)])) {
                ok = false;
                break;
            }
        if (ok) return index;
    }
    return -1;
}

void Animator::ApplyPose() {
    const AnimationClip* clip = currentClip();
    if (!clip || !clip->hasPose()) return;
    const double length = clip->length();
    // At 5 s, a 2 s loop is posed at 1 s, while a clip that doesn't loop holds its last pose.
    const double t = Loops(clip) ? std::fmod(time_, length) : std::min(time_, length);
    clip->ApplyPose(*gameObject(), static_cast<float>(t));
}

void Animator::Update() { Evaluate(Time::deltaTime() * speed_); }

void Animator::Evaluate(float deltaTime) {
    if (!controller_) return;
    // Events may replace the controller; keep this one (and its clips) alive until we are done.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    if (state_ < 0) {
        if (keep->defaultState() < 0) return;
        Enter(keep->defaultState(), 0.0);
    }

    double prevNormalized;
    if (entryPending_) {
        // Cleared before the callbacks run, because a Play in one of them sets it again and that
        // must last until the next Evaluate.
        entryPending_ = false;
        if (!FireEvents(time_, time_, true)) return;
        // ExitTimeReached compares strictly, so an exit time of 0 on a loop entered at 0 passes
        // only if the previous value lies below 0.
        prevNormalized = Normalized() - 1e-9;  // the entry point itself counts as reached
    } else {
        const float stateSpeed = keep->states()[static_cast<size_t>(state_)].speed;
        double step = static_cast<double>(deltaTime) * stateSpeed;
        if (!(step > 0)) step = 0;  // no playing backwards; NaN stands still
        prevNormalized = Normalized();
        const double from = time_;
        // Moved before the events fire, so callbacks that read the state's time see the new one.
        time_ += step;
        if (step > 0 && !FireEvents(from, time_, false)) return;
    }

    // Parameters set by this frame's events already count here.
    const int index = PickTransition(prevNormalized, Normalized());
    if (index >= 0) {
        const AnimatorController::Transition& t = keep->transitions()[static_cast<size_t>(index)];
        // Only the triggers of the transition taken are used up; others stay set. This comes
        // before the entry events, so one of those can set the same trigger again.
        for (const auto& c : t.conditions)
            if (c.type == AnimatorParamType::Trigger) values_[static_cast<size_t>(c.param)] = 0;
        Enter(t.to, 0.0);
        // The events at time 0 fire right below, so the next Evaluate must advance the clock
        // instead of firing them again.
        entryPending_ = false;
        if (!FireEvents(0.0, 0.0, true)) return;
    }
    ApplyPose();
}

}  // namespace engine
