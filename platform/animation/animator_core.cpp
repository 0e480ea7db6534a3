/*
 * Plays a controller's state machine and reports which clip frame to show. Advance walks the
 * layers in index order; a layer takes at most one transition, switches through Exit and Enter,
 * then moves its time, fires clip events, samples the clip and updates behaviours. Parameters sit
 * in one float array indexed like the controller's list, where transitions read and clear them.
 * Callbacks may re-enter the class, so a change counter per layer stops loops whose state was
 * replaced, and a depth counter holds back a controller swap until the outermost call ends.
 */
#include "platform/animation/animator_core.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace platform {
namespace {

// A state without a clip plays for one second, so exit times and normalized time still work.
constexpr float kEmptyStateLength = 1.0f;
// A single update never reports more passes of a looping clip than this.
constexpr int kMaxPassesPerUpdate = 16;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// The divisor that turns seconds into normalized time: 1.5 s in a 2 s clip is 0.75, but 1.5 in a
// state without a clip.
float StateLength(const AnimatorController::State& state) {
    return state.clip ? state.clip->Length() : kEmptyStateLength;
}

}  // namespace

AnimatorCore::AnimatorCore(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void AnimatorCore::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Resetting now would destroy layers and behaviours that the calls further up the stack still
    // refer to, so the swap is parked. A later request in the same stretch replaces the parked
    // one.
    if (callbackDepth_ > 0) {
        pendingController_ = std::move(controller);
        controllerPending_ = true;
        return;
    }
    Reset(std::move(controller));
}

void AnimatorCore::EndCallbacks() {
    // Nested stretches, such as a Play from inside an event, only lower the depth. The flag is
    // separate from the pointer because null is a valid pending controller.
    if (--callbackDepth_ == 0 && controllerPending_) {
        controllerPending_ = false;
        Reset(std::move(pendingController_));
        pendingController_ = nullptr;
    }
}

void AnimatorCore::Reset(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    layers_.clear();
    // Without a controller there are no layers, so Advance has nothing to loop over and queries
    // return their empty results.
    if (!controller_) {
        return;
    }
    for (const auto& p : controller_->parameters()) {
        const bool flag =
            p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
        // Flags are stored as exactly 0 or 1, so a bool default of 5 becomes 1; floats and ints
        // keep their default unchanged.
        params_.push_back(flag ? (p.defaultValue != 0.0f ? 1.0f : 0.0f) : p.defaultValue);
    }
    for (const auto& layer : controller_->layers()) {
        LayerState state;
        state.state = layer.defaultState;
        for (const auto& s : layer.states) {
            // Added even for a state without behaviours, so that this list has the same indices as
            // the controller's states. Empty factories and null results are dropped, which lets
            // the callback loops call without a null check.
            auto& list = state.behaviours.emplace_back();
            for (const BehaviourFactory& make : s.behaviours) {
                if (auto behaviour = make ? make() : nullptr) {
                    list.push_back(std::move(behaviour));
                }
            }
        }
        layers_.push_back(std::move(state));
    }
}

// Resolves a name to its slot in params_ and checks the type. The -1 result makes Set do nothing
// and Get return 0. Floats and ints are not interchangeable here: SetFloat on an int parameter
// only warns.
int AnimatorCore::ParamIndex(std::string_view name, AnimatorParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        Logger::LogWarning("[Animator] Parameter '" + std::string(name) + "' does not exist.");
        return -1;
    }
    const auto actual = controller_->parameters()[index].type;
    if (actual != type) {
        Logger::LogWarning("[Animator] Parameter '" + std::string(name) + "' is a " +
                           TypeName(actual) + ", not a " + TypeName(type) + ".");
        return -1;
    }
    return index;
}

int AnimatorCore::ParamIndex(int nameHash, AnimatorParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(nameHash) : -1;
    if (index < 0) {
        Logger::LogWarning("[Animator] Parameter hash " + std::to_string(nameHash) +
                           " does not exist.");
        return -1;
    }
    // Goes through the name overload so that both kinds of lookup share the type check and its
    // warning.
    return ParamIndex(controller_->parameters()[index].name, type);
}

void AnimatorCore::Set(int index, float value) {
    if (index >= 0) {
        params_[index] = value;
    }
}

float AnimatorCore::Get(int index) const {
    return index >= 0 ? params_[index] : 0.0f;
}

void AnimatorCore::SetFloat(std::string_view name, float value) {
    Set(ParamIndex(name, AnimatorParameterType::Float), value);
}
void AnimatorCore::SetFloat(int nameHash, float value) {
    Set(ParamIndex(nameHash, AnimatorParameterType::Float), value);
}
float AnimatorCore::GetFloat(std::string_view name) const {
    return Get(ParamIndex(name, AnimatorParameterType::Float));
}
float AnimatorCore::GetFloat(int nameHash) const {
    return Get(ParamIndex(nameHash, AnimatorParameterType::Float));
}
void AnimatorCore::SetInteger(std::string_view name, int value) {
    Set(ParamIndex(name, AnimatorParameterType::Int), static_cast<float>(value));
}
void AnimatorCore::SetInteger(int nameHash, int value) {
    Set(ParamIndex(nameHash, AnimatorParameterType::Int), static_cast<float>(value));
}
int AnimatorCore::GetInteger(std::string_view name) const {
    return static_cast<int>(Get(ParamIndex(name, AnimatorParameterType::Int)));
}
int AnimatorCore::GetInteger(int nameHash) const {
    return static_cast<int>(Get(ParamIndex(nameHash, AnimatorParameterType::Int)));
}
void AnimatorCore::SetBool(std::string_view name, bool value) {
    Set(ParamIndex(name, AnimatorParameterType::Bool), value ? 1.0f : 0.0f);
}
void AnimatorCore::SetBool(int nameHash, bool value) {
    Set(ParamIndex(nameHash, AnimatorParameterType::Bool), value ? 1.0f : 0.0f);
}
bool AnimatorCore::GetBool(std::string_view name) const {
    return Get(ParamIndex(name, AnimatorParameterType::Bool)) != 0.0f;
}
bool AnimatorCore::GetBool(int nameHash) const {
    return Get(ParamIndex(nameHash, AnimatorParameterType::Bool)) != 0.0f;
}
void AnimatorCore::SetTrigger(std::string_view name) {
    Set(ParamIndex(name, AnimatorParameterType::Trigger), 1.0f);
}
void AnimatorCore::SetTrigger(int nameHash) {
    Set(ParamIndex(nameHash, AnimatorParameterType::Trigger), 1.0f);
}
void AnimatorCore::ResetTrigger(std::string_view name) {
    Set(ParamIndex(name, AnimatorParameterType::Trigger), 0.0f);
}
void AnimatorCore::ResetTrigger(int nameHash) {
    Set(ParamIndex(nameHash, AnimatorParameterType::Trigger), 0.0f);
}
bool AnimatorCore::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

int AnimatorCore::layerCount() const {
    return static_cast<int>(layers_.size());
}

// Null for a layer out of range or without a state. The pointer leads into the controller, so it
// must not be kept across a controller change.
const AnimatorController::State* AnimatorCore::CurrentState(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[layer].state < 0) {
        return nullptr;
    }
    return &controller_->layers()[layer].states[layers_[layer].state];
}

// Time is not wrapped for loops, so the result also counts passes: 2.5 s in a looping 1 s clip
// gives 2.5, halfway through the third pass.
float AnimatorCore::NormalizedTime(int layer) const {
    const auto* state = CurrentState(layer);
    return state ? layers_[layer].time / StateLength(*state) : 0.0f;
}

AnimatorStateInfo AnimatorCore::Info(int layer) const {
    const auto* state = CurrentState(layer);
    if (state == nullptr) {
        return {};
    }
    return {.name = state->name,
            .nameHash = state->nameHash,
            .normalizedTime = NormalizedTime(layer),
            .length = StateLength(*state),
            .speed = state->speed,
            .loop = state->clip ? state->clip->loop : false};
}

AnimatorStateInfo AnimatorCore::GetCurrentStateInfo(int layer) const {
    return Info(layer);
}

void AnimatorCore::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Looked up before anything changes, so an unknown name leaves the current state running and
    // calls no exit behaviours.
    const int state = controller_ ? controller_->FindState(layer, stateName) : -1;
    if (state < 0) {
        Logger::LogWarning("[Animator] State '" + std::string(stateName) + "' not found in layer " +
                           std::to_string(layer) + ".");
        return;
    }
    BeginCallbacks();
    Exit(layer);
    Enter(layer, state, normalizedTime);
    EndCallbacks();
}

void AnimatorCore::Play(int stateNameHash, int layer, float normalizedTime) {
    const int state = controller_ ? controller_->FindState(layer, stateNameHash) : -1;
    if (state < 0) {
        Logger::LogWarning("[Animator] State hash " + std::to_string(stateNameHash) +
                           " not found in layer " + std::to_string(layer) + ".");
        return;
    }
    BeginCallbacks();
    // Does nothing if the layer's state was not entered yet, as when Play comes before the first
    // Advance; the default state is then replaced without any callbacks.
    Exit(layer);
    Enter(layer, state, normalizedTime);
    EndCallbacks();
}

void AnimatorCore::Exit(int layer) {
    LayerState& ls = layers_[layer];
    if (!ls.entered || ls.state < 0) {
        return;
    }
    // Cleared before the callbacks run, so a Play from OnStateExit does not exit this state a
    // second time.
    ls.entered = false;
    const AnimatorStateInfo info = Info(layer);
    // Remembered so the loop can tell when a behaviour switches the state: the nested Enter bumps
    // the counter, and the remaining behaviours are skipped.
    const unsigned changes = ++ls.changes;
    for (auto& behaviour : ls.behaviours[ls.state]) {
        behaviour->OnStateExit(*this, info, layer);
        if (ls.changes != changes) {
            return;
        }
    }
}

void AnimatorCore::Enter(int layer, int state, float normalizedTime) {
    LayerState& ls = layers_[layer];
    ls.state = state;
    ls.entered = true;
    const auto& s = controller_->layers()[layer].states[state];
    // A negative start becomes 0, but values above 1 are kept: 1.5 on a 2 s clip starts at 3 s,
    // which is in the second pass if it loops.
    ls.time = std::max(0.0f, normalizedTime) * StateLength(s);
    ls.fresh = true;
    const AnimatorStateInfo info = Info(layer);
    const unsigned changes = ++ls.changes;
    for (auto& behaviour : ls.behaviours[state]) {
        behaviour->OnStateEnter(*this, info, layer);
        if (ls.changes != changes) {
            return;
        }
    }
}

bool AnimatorCore::Holds(const AnimatorController::Transition& t, int layer) const {
    // Compared with the unwrapped time, so an exitTime of 0.75 on a 2 s state holds from 1.5 s
    // onwards, later loops included.
    if (t.hasExitTime && NormalizedTime(layer) < t.exitTime) {
        return false;
    }
    // One failed condition rejects the transition. An empty list passes, leaving the exit time
    // alone to decide.
    for (const auto& c : t.conditions) {
        const float v = params_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The stored value is truncated while the threshold is rounded, so a threshold of
                // 2.6 matches the integer 3.
                ok = static_cast<int>(v) == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = static_cast<int>(v) != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Runs only for the transition that fires, so a trigger tested by one that fails stays set. Bools
// in the same conditions keep their value.
void AnimatorCore::Consume(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger) {
            params_[c.parameter] = 0.0f;
        }
    }
}

void AnimatorCore::Advance(float deltaTime) {
    BeginCallbacks();
    for (int layer = 0; layer < layerCount(); ++layer) {
        // Negative, infinite and NaN steps count as 0; the layer still checks its transitions and
        // runs its updates.
        UpdateLayer(layer, std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0f);
    }
    EndCallbacks();
}

void AnimatorCore::UpdateLayer(int layer, float deltaTime) {
    LayerState& ls = layers_[layer];
    if (ls.state < 0) {
        return;
    }
    // The first update after a reset enters the default state here, so its enter behaviours run
    // within the callback stretch opened by Advance.
    if (!ls.entered) {
        Enter(layer, ls.state, 0.0f);
    }
    const auto& layerDef = controller_->layers()[layer];
    const AnimatorController::Transition* fire = nullptr;
    for (const auto& t : layerDef.anyState) {
        // Without the self check, a condition that stays true, such as a bool, would restart its
        // own destination on every advance.
        if ((t.canTransitionToSelf || t.destination != ls.state) && Holds(t, layer)) {
            fire = &t;
            break;
        }
    }
    if (fire == nullptr) {
        // List order is priority. Conditions see the time before this step, so an exit time
        // crossed below can fire on the next advance at the earliest.
        for (const auto& t : layerDef.states[ls.state].transitions) {
            if (Holds(t, layer)) {
                fire = &t;
                break;
            }
        }
    }
    if (fire != nullptr) {
        // Cleared before the exit and enter behaviours run, so a trigger they set again survives
        // for a later advance.
        Consume(*fire);
        Exit(layer);
        Enter(layer, fire->destination, 0.0f);
    }

    // Taken after the transition, so only switches made by the events and updates below stop this
    // call. The state is read afresh because an enter behaviour may have called Play.
    const unsigned changes = ls.changes;
    const auto& state = layerDef.states[ls.state];
    // The factors multiply: an animator speed of 2, a state speed of 0.5 and a parameter of 3 play
    // at 3, so a 0.1 s step adds 0.3 s.
    float speed = speed_ * state.speed;
    if (state.speedParameter >= 0) {
        speed *= params_[state.speedParameter];
    }
    // FireEvents leaves out its lower bound, so a start of -1 lets an event at 0 through. After a
    // Play at 0.5 the bound is 0.5, and events up to that point stay silent.
    const float length = StateLength(state);
    // A state just entered at its start has not played time 0 yet: events there fire now.
    const float from = ls.fresh && ls.time == 0.0f ? -1.0f : ls.time / length;
    ls.fresh = false;
    const float advanced = ls.time + deltaTime * speed;
    // Negative speed runs time backwards but stops at 0, and a result that is not finite keeps the
    // old time.
    ls.time = std::isfinite(advanced) ? std::max(0.0f, advanced) : ls.time;
    FireEvents(layer, from, ls.time / length);
    // An event switched the state, so the local state and length no longer describe the layer and
    // must not be sampled or updated.
    if (ls.changes != changes) {
        return;
    }
    if (state.clip && state.clip->sample) {
        // The clip receives a time within one pass: 2.5 s of a looping 1 s clip samples 0.5, while
        // a clip that does not loop holds its end.
        const float t = state.clip->loop ? std::fmod(ls.time, length) : std::min(ls.time, length);
        state.clip->sample(t);
    }
    const AnimatorStateInfo info = Info(layer);
    for (auto& behaviour : ls.behaviours[ls.state]) {
        behaviour->OnStateUpdate(*this, info, layer);
        if (ls.changes != changes) {
            return;
        }
    }
}

// Fires the events after from and up to and including to, so one that lies exactly on a step
// boundary is not repeated by the next step. Time that stands still or runs backwards fires
// nothing.
void AnimatorCore::FireEvents(int layer, float from, float to) {
    LayerState& ls = layers_[layer];
    const auto& state = controller_->layers()[layer].states[ls.state];
    if (!state.clip || state.clip->events.empty() || to <= from) {
        return;
    }
    const auto& events = state.clip->events;
    const unsigned changes = ls.changes;
    // A pass is the whole part of normalized time. A step from 0.9 to 2.1 covers passes 0 to 2; an
    // event at 0.5 falls at 0.5, 1.5 and 2.5, and only 1.5 is in range.
    int firstPass = from < 0.0f ? 0 : static_cast<int>(std::floor(from));
    int lastPass = static_cast<int>(std::floor(to));
    // A clip that does not loop has only pass 0, so once from reaches 1 the loop below has nothing
    // to run.
    if (!state.clip->loop) {
        lastPass = 0;
    }
    // A frame that spans many passes reports only the last few.
    firstPass = std::max(firstPass, lastPass - kMaxPassesPerUpdate + 1);
    // With the cap of 16, a step from 0 to 40.5 starts at pass 25 and runs through pass 40.
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (int index : state.eventOrder) {
            const AnimationEvent& event = events[index];
            const float at = static_cast<float>(pass) + event.normalizedTime;
            if (at <= from || at > to) {
                continue;
            }
            if (event.callback) {
                event.callback();
            }
            if (!event.name.empty()) {
                auto it = handlers_.find(event.name);
                if (it != handlers_.end() && it->second) {
                    // Copied: the handler may replace itself.
                    auto handler = it->second;
                    handler();
                }
            }
            // Tested after both the callback and the named handler, so either one can switch the
            // state and cancel the events that remain.
            if (ls.changes != changes) {
                return;
            }
        }
    }
}

void AnimatorCore::SetEventHandler(std::string name, std::function<void()> handler) {
    // An empty function may be stored; FireEvents tests for it and skips the call.
    handlers_[std::move(name)] = std::move(handler);
}

void AnimatorCore::RemoveEventHandler(const std::string& name) {
    handlers_.erase(name);
}

int AnimatorCore::CurrentFrame(int layer) const {
    const auto* state = CurrentState(layer);
    if (state == nullptr || !state->clip || state->clip->frames.empty()) {
        return -1;
    }
    const AnimationClip& clip = *state->clip;
    const int count = static_cast<int>(clip.frames.size());
    const float length = clip.Length();
    const float time = layers_[layer].time;
    const float t = clip.loop ? std::fmod(time, length) : std::min(time, length);
    // At 10 fps, 0.25 s gives frame 2. The clamp keeps the index inside the frames when a clip
    // that does not loop rests at its end.
    return std::clamp(static_cast<int>(std::floor(t * clip.fps)), 0, count - 1);
}

const Sprite* AnimatorCore::CurrentSprite() const {
    for (int layer = layerCount() - 1; layer >= 0; --layer) {
        // A result of 0 or more also proves that the state and its clip exist, so the lookup below
        // needs no null check. A layer without frames lets the one beneath it show.
        const int frame = CurrentFrame(layer);
        if (frame >= 0) {
            return CurrentState(layer)->clip->frames[frame];
        }
    }
    return nullptr;
}

}  // namespace platform
