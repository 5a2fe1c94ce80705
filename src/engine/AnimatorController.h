#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"

namespace engine {

enum class AnimatorParamType { Trigger, Bool, Int };
enum class IntCompare { Equals, NotEquals, Greater, Less };

// The states of an animator and the transitions between them, built in code and then shared
// read-only (std::shared_ptr<const AnimatorController>) by every animator that uses it.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddState("Idle", idleClip);              // the first state is the default
//   c->AddState("Throw", throwClip);
//   c->AddTransition("Idle", "Throw").WhenTrigger("Throw");
//   c->AddTransition("Throw", "Idle").AfterExitTime();   // once the throw clip has finished
//
// Parameters named by conditions are declared on first use; AddParameter gives a default.
class AnimatorController {
public:
    struct State {
        std::string name;
        int hash;
        std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state, finished at once
        float speed;
    };
    struct Parameter {
        std::string name;
        int hash;
        AnimatorParamType type;
        int defaultValue;  // bools and triggers as 0/1
    };
    struct Condition {
        int param;  // index into parameters()
        AnimatorParamType type;
        IntCompare compare;
        int value;
    };
    struct Transition {
        int from;  // state index, or kAnyState
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;  // normalized time of the source state
        bool canTransitionToSelf = false;  // for any-state transitions
    };
    static constexpr int kAnyState = -1;

    // Adds conditions and settings to one transition.
    class TransitionBuilder {
    public:
        TransitionBuilder& WhenTrigger(std::string_view name);
        TransitionBuilder& WhenBool(std::string_view name, bool value);
        TransitionBuilder& WhenInt(std::string_view name, IntCompare compare, int value);
        // Only once the source state reaches this normalized time (1 = the end of its clip; on a
        // looping clip, at that point of every loop).
        TransitionBuilder& AfterExitTime(float normalizedTime = 1.0f);
        TransitionBuilder& AllowTransitionToSelf(bool allow = true);

    private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& c, size_t index) : controller_(&c), index_(index) {}
        Transition& t() const;
        AnimatorController* controller_;
        size_t index_;
    };

    // Returns the state's index. Throws std::invalid_argument for a name used twice.
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    void SetDefaultState(std::string_view name);
    // Throws std::invalid_argument when the name is already a parameter of another type.
    int AddParameter(std::string name, AnimatorParamType type, int defaultValue = 0);
    // Throws std::invalid_argument for an unknown state.
    TransitionBuilder AddTransition(std::string_view from, std::string_view to);
    TransitionBuilder AddAnyStateTransition(std::string_view to);

    const std::vector<State>& states() const { return states_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    // Index by name hash (Animator::StringToHash), or -1.
    int FindState(int hash) const;
    int FindState(std::string_view name) const;
    int FindParameter(int hash) const;
    // Transitions leaving a state, any-state ones first, each in the order added.
    const std::vector<int>& TransitionsFrom(int state) const;

private:
    int RequireState(std::string_view name) const;
    int DeclareParameter(std::string_view name, AnimatorParamType type);
    TransitionBuilder Add(int from, int to);

    std::vector<State> states_;
    std::vector<Parameter> parameters_;
    std::vector<Transition> transitions_;
    std::vector<std::vector<int>> byState_;  // per state: transition indices to try
    int defaultState_ = -1;
};

}  // namespace engine
