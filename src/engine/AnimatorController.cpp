/*
 * Builds the state graph that animators walk by index. States, parameters and transitions are only
 * ever appended, so an index stays valid once handed out. States must exist before a transition
 * names them, while parameters come into being when a condition first uses them. Each state has
 * its own list of transition indices in byState_, kept in the order they are to be tried, so that
 * a lookup needs no sorting or filtering. Naming errors throw std::invalid_argument while the
 * graph is being built.
 */
#include "engine/AnimatorController.h"

#include <stdexcept>
#include <utility>

#include "engine/Animator.h"

namespace engine {

// Looked up by index on each use, since adding another transition can move the vector's elements.
// The builder holds a plain pointer, so the controller must outlive it.
AnimatorController::Transition& AnimatorController::TransitionBuilder::t() const {
    return controller_->transitions_[index_];
}

// Each When call appends a condition, and a transition needs all of its conditions to hold.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenTrigger(std::string_view name) {
    const int p = controller_->DeclareParameter(name, AnimatorParamType::Trigger);
    t().conditions.push_back({p, AnimatorParamType::Trigger, IntCompare::Equals, 1});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenBool(std::string_view name,
                                                                                     bool value) {
    const int p = controller_->DeclareParameter(name, AnimatorParamType::Bool);
    t().conditions.push_back({p, AnimatorParamType::Bool, IntCompare::Equals, value ? 1 : 0});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::WhenInt(std::string_view name,
                                                                                    IntCompare compare, int value) {
    const int p = controller_->DeclareParameter(name, AnimatorParamType::Int);
    t().conditions.push_back({p, AnimatorParamType::Int, compare, value});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::AfterExitTime(float normalizedTime) {
    t().hasExitTime = true;
    // Negative and NaN times become 0.
    t().exitTime = normalizedTime > 0 ? normalizedTime : 0.0f;
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::AllowTransitionToSelf(bool allow) {
    t().canTransitionToSelf = allow;
    return *this;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    const int hash = Animator::StringToHash(name);
    // Compares hashes, so two different names with the same hash are refused as well; Play finds
    // states by hash alone and couldn't tell them apart.
    if (FindState(hash) >= 0) throw std::invalid_argument("animator state defined twice: " + name);
    states_.push_back({std::move(name), hash, std::move(clip), speed});
    byState_.emplace_back();
    const int index = static_cast<int>(states_.size()) - 1;
    if (defaultState_ < 0) defaultState_ = index;
    // Any-state transitions added before this state must apply to it too. Going through them by
    // index keeps them in the order added.
    for (size_t i = 0; i < transitions_.size(); ++i)
        if (transitions_[i].from == kAnyState) byState_.back().push_back(static_cast<int>(i));
    return index;
}

void AnimatorController::SetDefaultState(std::string_view name) { defaultState_ = RequireState(name); }

// Also works on a parameter that a condition has already declared, replacing its default. Bools
// and triggers are reduced to 0 or 1, so 5 is stored as 1.
int AnimatorController::AddParameter(std::string name, AnimatorParamType type, int defaultValue) {
    const int p = DeclareParameter(name, type);
    parameters_[static_cast<size_t>(p)].defaultValue = type == AnimatorParamType::Int ? defaultValue : (defaultValue != 0);
    return p;
}

int AnimatorController::DeclareParameter(std::string_view name, AnimatorParamType type) {
    const int hash = Animator::StringToHash(name);
    const int found = FindParameter(hash);
    if (found >= 0) {
        const Parameter& p = parameters_[static_cast<size_t>(found)];
        // Checked before the type, so that a hash collision isn't reported as a type mismatch.
        if (p.name != name) throw std::invalid_argument("animator parameter names share a hash: " + std::string(name));
        if (p.type != type) throw std::invalid_argument("animator parameter used with two types: " + std::string(name));
        return found;
    }
    parameters_.push_back({std::string(name), hash, type, 0});
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::RequireState(std::string_view name) const {
    const int s = FindState(name);
    if (s < 0) throw std::invalid_argument("no animator state named " + std::string(name));
    return s;
}

// Both names are resolved before Add runs, so an unknown state throws and leaves the graph
// unchanged.
AnimatorController::TransitionBuilder AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    return Add(RequireState(from), RequireState(to));
}

AnimatorController::TransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view to) {
    return Add(kAnyState, RequireState(to));
}

AnimatorController::TransitionBuilder AnimatorController::Add(int from, int to) {
    Transition t;
    t.from = from;
    t.to = to;
    transitions_.push_back(std::move(t));
    const int index = static_cast<int>(transitions_.size()) - 1;
    if (from == kAnyState) {
        // Any-state transitions are tried first, before the state's own.
        for (auto& list : byState_) {
            // Skips the any-state entries already there. With any-state transition 0 and own
            // transition 1 in the list, a new any-state transition 2 turns 0, 1 into 0, 2, 1.
            auto at = list.begin();
            while (at != list.end() && transitions_[static_cast<size_t>(*at)].from == kAnyState) ++at;
            list.insert(at, index);
        }
    } else {
        byState_[static_cast<size_t>(from)].push_back(index);
    }
    return TransitionBuilder(*this, static_cast<size_t>(index));
}

int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    const int s = FindState(Animator::StringToHash(name));
    // The name is compared as well, so a string that merely shares a state's hash gives -1.
    return s >= 0 && states_[static_cast<size_t>(s)].name == name ? s : -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// An index out of range, such as -1 for no state, gets an empty list. The reference doesn't
// survive a later AddState, which can move the lists.
const std::vector<int>& AnimatorController::TransitionsFrom(int state) const {
    static const std::vector<int> none;
    if (state < 0 || state >= static_cast<int>(byState_.size())) return none;
    return byState_[static_cast<size_t>(state)];
}

}  // namespace engine
