/*
 * Turns an editable controller definition, which refers to things by name, into a controller that
 * refers to them by index. Create works in a fixed order: parameters first, then each layer's
 * states, then the transitions, since each step looks up what the earlier ones stored. Faulty
 * entries are logged and left out or replaced by a default, so Create still returns a controller.
 * The Find methods serve these lookups and later ones by name or hash, with -1 for no match.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "platform/log.h"

namespace platform {

// 32-bit FNV-1a over the bytes of the name, so equal names give equal hashes in every run. Results
// above the int range come out negative, so a negative hash is valid and must not be read as "not
// found".
int AnimatorStringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Going through an unsigned byte stops a negative char from being sign-extended into the
        // upper bits.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

namespace {

// Flags and triggers can only be tested as set or not set, and floats only by greater or less;
// exact comparison is kept to integers.
bool ConditionFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Create(AnimatorControllerDef def) {
    auto controller = std::make_shared<AnimatorController>();
    for (AnimatorParameterDef& p : def.parameters) {
        // The first declaration wins. Skipping the second keeps each name tied to one index.
        if (controller->FindParameter(p.name) >= 0) {
            Logger::LogError("[Animator] Parameter '" + p.name + "' is declared twice.");
            continue;
        }
        controller->parameters_.push_back(
            {p.name, AnimatorStringToHash(p.name), p.type, p.defaultValue});
    }
    for (AnimatorLayerDef& layerDef : def.layers) {
        Layer layer{.name = layerDef.name, .defaultState = 0};
        for (AnimatorStateDef& s : layerDef.states) {
            State state{.name = s.name,
                        .nameHash = AnimatorStringToHash(s.name),
                        .clip = s.clip,
                        .speed = s.speed,
                        .speedParameter = -1,
                        .behaviours = std::move(s.behaviours)};
            if (!s.speedParameter.empty()) {
                state.speedParameter = controller->FindParameter(s.speedParameter);
                // The sign is tested first because -1 must not be used as an index. After a
                // mismatch the state falls back to -1, the value it also has when no speed
                // parameter is named.
                if (state.speedParameter < 0 ||
                    controller->parameters_[state.speedParameter].type !=
                        AnimatorParameterType::Float) {
                    Logger::LogError("[Animator] State '" + s.name + "' speed parameter '" +
                                     s.speedParameter + "' is not a float parameter.");
                    state.speedParameter = -1;
                }
            }
            if (state.clip) {
                const auto& events = state.clip->events;
                // The order is a list of indices, so the clip's own event list stays untouched.
                // Events at 0.8, 0.2 and 0.2 give 1, 2, 0: the stable sort keeps events of equal
                // time as they were listed.
                state.eventOrder.resize(events.size());
                std::iota(state.eventOrder.begin(), state.eventOrder.end(), 0);
                std::stable_sort(state.eventOrder.begin(), state.eventOrder.end(),
                                 [&](int a, int b) {
                                     return events[a].normalizedTime < events[b].normalizedTime;
                                 });
            }
            layer.states.push_back(std::move(state));
        }
        // Sees the layer by reference, so it finds only states already added and is used after the
        // loop above. With duplicate names it returns the first.
        auto stateIndex = [&](const std::string& name) {
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == name) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        };
        // A transition is stored only when its destination and all its conditions are valid. One
        // bad condition drops the whole transition, because keeping the rest would let it fire
        // more readily than defined.
        auto resolve = [&](const AnimatorTransitionDef& t, const std::string& from,
                           std::vector<Transition>& out) {
            const std::string where = "[Animator] Transition " + from + " -> " + t.destination;
            Transition resolved{.destination = stateIndex(t.destination),
                                .hasExitTime = t.hasExitTime,
                                .exitTime = t.exitTime,
                                .canTransitionToSelf = t.canTransitionToSelf};
            if (resolved.destination < 0) {
                Logger::LogError(where + ": no such state.");
                return;
            }
            for (const AnimatorCondition& c : t.conditions) {
                const int p = controller->FindParameter(c.parameter);
                if (p < 0) {
                    Logger::LogError(where + ": no parameter '" + c.parameter + "'.");
                    return;
                }
                if (!ConditionFits(c.mode, controller->parameters_[p].type)) {
                    Logger::LogError(where + ": condition does not fit parameter '" + c.parameter +
                                     "'.");
                    return;
                }
                // Holds the parameter's index, which stays valid because no parameters are added
                // after the first loop.
                resolved.conditions.push_back({c.mode, p, c.threshold});
            }
            if (resolved.conditions.empty() && !resolved.hasExitTime) {
                // It would fire on every update and never let the state play.
                Logger::LogError(where + ": needs a condition or an exit time.");
                return;
            }
            out.push_back(std::move(resolved));
        };
        // Runs after all states exist, so a transition may lead to a state listed later. Both
        // lists share the index i because every state definition added exactly one state.
        for (std::size_t i = 0; i < layerDef.states.size(); ++i) {
            for (const AnimatorTransitionDef& t : layerDef.states[i].transitions) {
                resolve(t, layerDef.states[i].name, layer.states[i].transitions);
            }
        }
        for (const AnimatorTransitionDef& t : layerDef.anyStateTransitions) {
            resolve(t, "Any State", layer.anyState);
        }
        if (!layerDef.defaultState.empty()) {
            layer.defaultState = stateIndex(layerDef.defaultState);
            if (layer.defaultState < 0) {
                Logger::LogError("[Animator] Layer '" + layerDef.name + "' default state '" +
                                 layerDef.defaultState + "' does not exist.");
                // Falls back to the first state, the same one used when no default is named.
                layer.defaultState = 0;
            }
        }
        // Checked last so that it overrides the 0 set above: a layer without states has no index 0
        // to start from.
        if (layer.states.empty()) {
            layer.defaultState = -1;
        }
        controller->layers_.push_back(std::move(layer));
    }
    return controller;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares hashes only, so if two names shared a hash the parameter declared first would be
// returned.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].nameHash == nameHash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    // An out-of-range layer gives the same -1 as an unknown state, so callers need only one check.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return -1;
    }
    const auto& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Expects a value made by AnimatorStringToHash, which is how Create filled the stored hashes; the
// first matching state of the layer is returned.
int AnimatorController::FindState(int layer, int nameHash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return -1;
    }
    const auto& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameHash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace platform
