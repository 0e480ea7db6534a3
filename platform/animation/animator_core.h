#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/animator_controller.h"

namespace platform {

class GameObject;

/// Plays an `AnimatorController`: parameters, the current state of each layer, transitions,
/// clip events and state behaviours. Knows nothing of scenes; the `Animator` component wraps
/// it and feeds it time.
///
/// Each `Advance`, per layer: the first time, the default state is entered; then the
/// any-state transitions and the current state's transitions are checked in order and the
/// first that holds fires (at most one per advance); then the state's time advances, the
/// clip's events between the old and the new time fire in time order (each once per pass,
/// however long the step), the clip's curve is sampled and the behaviours' `OnStateUpdate`
/// runs.
class AnimatorCore {
public:
    AnimatorCore() = default;
    explicit AnimatorCore(std::shared_ptr<const AnimatorController> controller);
    virtual ~AnimatorCore() = default;
    AnimatorCore(const AnimatorCore&) = delete;
    AnimatorCore& operator=(const AnimatorCore&) = delete;

    /// Resets parameters to their defaults and every layer to its default state (entered on
    /// the next update). Called from inside one of this animator's callbacks (an animation
    /// event, a state behaviour), it takes effect once the advance or play under way returns,
    /// since the states those callbacks belong to must outlive them.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // Parameters. An unknown name or a name of another type logs a warning and does nothing
    // (getters return 0 / false).
    void SetFloat(std::string_view name, float value);
    void SetFloat(int nameHash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int nameHash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int nameHash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int nameHash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int nameHash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int nameHash) const;
    /// A trigger stays set until a transition that tests it fires, or `ResetTrigger`.
    void SetTrigger(std::string_view name);
    void SetTrigger(int nameHash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int nameHash);
    bool HasParameter(std::string_view name) const;

    /// Switches `layer` to the named state at once (exit and enter behaviours run), starting
    /// at `normalizedTime`. An unknown state logs a warning and changes nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer = 0, float normalizedTime = 0.0f);

    /// The layer's current state; an empty info for a layer that does not exist.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    int layerCount() const;

    /// Multiplies every state's speed.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    /// Advances by `deltaTime` seconds.
    void Advance(float deltaTime);

    /// The operation run by clip events named `name` (replaces an earlier one).
    void SetEventHandler(std::string name, std::function<void()> handler);
    void RemoveEventHandler(const std::string& name);

    /// The sprite the current states show: the frame of the highest layer whose clip has
    /// frames; null when none has.
    const Sprite* CurrentSprite() const;
    /// Frame index of `layer`'s clip, -1 without frames.
    int CurrentFrame(int layer = 0) const;

    /// The object the animator belongs to, for behaviours; null for a bare core.
    GameObject* owner() const { return owner_; }

protected:
    void SetOwner(GameObject* owner) { owner_ = owner; }

private:
    struct LayerState {
        int state = -1;
        bool entered = false;
        bool fresh = false;  // entered at time 0 and not advanced yet
        float time = 0.0f;   // seconds played in the state, speed applied
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;
        unsigned changes = 0;  // bumped on every state change, to stop stale callbacks
    };

    int ParamIndex(std::string_view name, AnimatorParameterType type) const;
    int ParamIndex(int nameHash, AnimatorParameterType type) const;
    void Set(int index, float value);
    float Get(int index) const;

    const AnimatorController::State* CurrentState(int layer) const;
    float NormalizedTime(int layer) const;
    AnimatorStateInfo Info(int layer) const;
    bool Holds(const AnimatorController::Transition& t, int layer) const;
    void Consume(const AnimatorController::Transition& t);
    void Enter(int layer, int state, float normalizedTime);
    void Exit(int layer);
    void UpdateLayer(int layer, float deltaTime);
    void FireEvents(int layer, float from, float to);
    void Reset(std::shared_ptr<const AnimatorController> controller);
    /// Marks a stretch that may run callbacks; the outermost end applies a deferred controller.
    void BeginCallbacks() { ++callbackDepth_; }
    void EndCallbacks();

    std::shared_ptr<const AnimatorController> controller_;
    // Floats, ints (exact up to 2^24) and bools/triggers (0 or 1) share one store.
    std::vector<float> params_;
    std::vector<LayerState> layers_;
    std::unordered_map<std::string, std::function<void()>> handlers_;
    float speed_ = 1.0f;
    GameObject* owner_ = nullptr;
    int callbackDepth_ = 0;
    bool controllerPending_ = false;
    std::shared_ptr<const AnimatorController> pendingController_;
};

}  // namespace platform
