#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/state_machine_behaviour.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// Starting value (bools and triggers: non-zero is set).
    float defaultValue = 0.0f;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// `If`/`IfNot` test a bool or trigger; the others compare a float or int with `threshold`.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

/// A switch to `destination` when every condition holds and, with `hasExitTime`, the state's
/// normalized time has reached `exitTime`. The switch is immediate (sprite frames do not
/// blend). Triggers among the conditions are consumed when the transition fires.
struct AnimatorTransitionDef {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    /// Any-state transitions only: whether the transition may restart its own destination.
    bool canTransitionToSelf = false;
};

struct AnimatorStateDef {
    std::string name;
    /// Null: an empty state lasting one second.
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    /// Float parameter multiplying `speed`; empty for none.
    std::string speedParameter;
    std::vector<AnimatorTransitionDef> transitions;
    std::vector<BehaviourFactory> behaviours;
};

struct AnimatorLayerDef {
    std::string name = "Base Layer";
    std::vector<AnimatorStateDef> states;
    /// Checked before the current state's own transitions, from every state.
    std::vector<AnimatorTransitionDef> anyStateTransitions;
    /// Empty: the first state.
    std::string defaultState;
};

struct AnimatorControllerDef {
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorLayerDef> layers;
};

/// A checked, index-resolved state machine shared by every animator that plays it.
class AnimatorController {
public:
    struct Condition {
        AnimatorConditionMode mode;
        int parameter;
        float threshold;
    };
    struct Transition {
        int destination;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
    };
    struct State {
        std::string name;
        int nameHash;
        std::shared_ptr<const AnimationClip> clip;
        float speed;
        int speedParameter;  // -1: none
        std::vector<Transition> transitions;
        std::vector<BehaviourFactory> behaviours;
        std::vector<int> eventOrder;  // clip events by time
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> anyState;
        int defaultState;
    };
    struct Parameter {
        std::string name;
        int nameHash;
        AnimatorParameterType type;
        float defaultValue;
    };

    /// Checks and resolves `def`. Problems (unknown states or parameters, conditions that do
    /// not fit their parameter's type, transitions that could never wait) are logged as errors
    /// naming the state, and the offending transition is left out.
    static std::shared_ptr<const AnimatorController> Create(AnimatorControllerDef def);

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    int FindParameter(std::string_view name) const;
    int FindParameter(int nameHash) const;
    int FindState(int layer, std::string_view name) const;
    int FindState(int layer, int nameHash) const;

private:
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

/// A stable id for a state or parameter name (32-bit FNV-1a).
int AnimatorStringToHash(std::string_view name);

}  // namespace platform
