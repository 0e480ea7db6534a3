#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace platform {

class AnimatorCore;

/// What `GetCurrentStateInfo` reports about a layer's current state.
struct AnimatorStateInfo {
    std::string_view name;
    int nameHash = 0;
    /// Passes played: 0.5 is halfway through the first, 2.25 a quarter into the third. Keeps
    /// growing past 1 for clips that do not loop.
    float normalizedTime = 0.0f;
    /// Seconds of one pass.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Code attached to a state. Each animator gets its own instances (see `BehaviourFactory`),
/// so a behaviour may keep what it finds on entering.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    /// When the state becomes current (after the previous state's exit).
    virtual void OnStateEnter(AnimatorCore& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    /// Once per animator update while the state is current, after its time advanced.
    virtual void OnStateUpdate(AnimatorCore& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    /// When the state stops being current.
    virtual void OnStateExit(AnimatorCore& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
};

using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

/// A factory that default-constructs `T` for every animator.
template <class T>
BehaviourFactory MakeBehaviour() {
    return [] { return std::make_unique<T>(); };
}

}  // namespace platform
