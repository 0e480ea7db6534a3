/*
 * Builds the state machines that hazard objects hand to their animators. The helpers at the top
 * turn sprite frames into timed clips and name the few kinds of transition used here; each factory
 * below combines them into one controller and returns it shared and read-only. Gameplay code
 * steers a controller through its parameters alone, so their names and numbers must match what
 * that code sets. Clips hold pointers into the caller's frames, so those frames must outlive every
 * controller made from them.
 */
#include "hazards/hazard_animations.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/sprites.h"

namespace hazards {
namespace {

using platform::AnimationClip;
using platform::AnimatorCondition;
using platform::AnimatorConditionMode;
using platform::AnimatorStateDef;
using platform::AnimatorTransitionDef;
using Type = platform::AnimatorParameterType;

// A clip over the listed frames of `frames`, one pass lasting `seconds`; missing frames are
// left out (a sheet that failed to load shows nothing rather than crashing).
std::shared_ptr<AnimationClip> Clip(std::span<const platform::Sprite> frames,
                                    std::initializer_list<int> indices, float seconds, bool loop) {
    // The pass keeps its length however many frames are found, because the rate is worked out from
    // the frames that remain. Two frames over 0.8 seconds give 2.5 frames per second; if one is
    // missing, the other is shown for the whole 0.8 seconds at 1.25.
    auto clip = std::make_shared<AnimationClip>();
    for (int index : indices) {
        if (index >= 0 && static_cast<std::size_t>(index) < frames.size()) {
            clip->frames.push_back(&frames[static_cast<std::size_t>(index)]);
        }
    }
    // An empty clip counts as one frame, which keeps the rate above zero. `seconds` is the divisor
    // and must not be zero.
    const float count = clip->frames.empty() ? 1.0f : static_cast<float>(clip->frames.size());
    clip->fps = count / seconds;
    clip->duration = seconds;
    clip->loop = loop;
    return clip;
}

// A transition with a single condition on `parameter`. The threshold matters to comparing modes
// such as Equals; triggers leave it at 0.
AnimatorTransitionDef When(std::string destination, std::string parameter,
                           AnimatorConditionMode mode, float threshold = 0.0f) {
    return {.destination = std::move(destination),
            .conditions = {AnimatorCondition{mode, std::move(parameter), threshold}}};
}

// Takes the destination state first and the trigger second. Both are strings, so swapping them
// still compiles.
AnimatorTransitionDef OnTrigger(std::string destination, std::string trigger) {
    return When(std::move(destination), std::move(trigger), AnimatorConditionMode::If);
}

// Leaves without any condition once the clip has played through; an exit time of 1 is one full
// pass. On the 0.2 second Hurt clip that means after 0.2 seconds.
AnimatorTransitionDef AfterPass(std::string destination) {
    return {.destination = std::move(destination), .hasExitTime = true, .exitTime = 1.0f};
}

}  // namespace

std::shared_ptr<const platform::AnimatorController> HazardAnimations::Enemy(
    std::span<const platform::Sprite> frames, float attackSeconds, float strikeAt,
    std::string_view attackEvent) {
    // Built ahead of the controller because the event has to be added to it first. With 0.8
    // seconds and a `strikeAt` of 0.6 the event comes 0.48 seconds into each pass, and it repeats
    // as the clip loops.
    auto attack = Clip(frames, {WindUp, Strike}, attackSeconds, true);
    attack->events.push_back({.normalizedTime = strikeAt, .name = std::string(attackEvent)});
    // The living states follow "Aggro" among themselves; hurt and death come from anywhere.
    const auto to = [](const char* state, int value) {
        // Equality is exact here, since small whole numbers have exact float values.
        return When(state, "Aggro", AnimatorConditionMode::Equals, static_cast<float>(value));
    };
    // Hurt always returns to Idle, and "Aggro" keeps its value meanwhile, so an enemy hurt while
    // the value is 2 goes from Hurt to Idle and on to Attack. Death has no transitions of its own.
    // The values 0 to 3 must stay in step with EnemyState and kEnemyDeadAnimation.
    return platform::AnimatorController::Create({
        .parameters = {{"Aggro", Type::Int}, {"Hurt", Type::Trigger}},
        .layers = {{
            .states =
                {{.name = "Idle",
                  .clip = Clip(frames, {Idle}, 1.0f, true),
                  .transitions = {to("Aggro", 1), to("Attack", 2)}},
                 {.name = "Aggro",
                  .clip = Clip(frames, {Aggro, Idle}, 0.6f, true),
                  .transitions = {to("Idle", 0), to("Attack", 2)}},
                 {.name = "Attack", .clip = attack, .transitions = {to("Idle", 0), to("Aggro", 1)}},
                 {.name = "Hurt",
                  .clip = Clip(frames, {Hurt}, 0.2f, false),
                  .transitions = {AfterPass("Idle")}},
                 {.name = "Death", .clip = Clip(frames, {Death}, 1.0f, false)}},
            .anyStateTransitions = {to("Death", 3), OnTrigger("Hurt", "Hurt")},
            .defaultState = "Idle",
        }},
    });
}

std::shared_ptr<const platform::AnimatorController> HazardAnimations::BearTrap(
    std::span<const platform::Sprite> frames) {
    // Snap neither loops nor leads anywhere, so a sprung trap does not return to Armed through
    // this controller.
    return platform::AnimatorController::Create({
        .parameters = {{"Snap", Type::Trigger}},
        .layers = {{
            .states = {{.name = "Armed",
                        .clip = Clip(frames, {0}, 1.0f, true),
                        .transitions = {OnTrigger("Snap", "Snap")}},
                       {.name = "Snap", .clip = Clip(frames, {1, 2}, 0.3f, false)}},
        }},
    });
}

std::shared_ptr<const platform::AnimatorController> HazardAnimations::FallingPlatform(
    std::span<const platform::Sprite> frames) {
    // Crumble can be reached from Rest as well as from Shake, so a platform may break without
    // shaking first. Shake loops until that trigger comes, which leaves the length of the shaking
    // to the caller.
    return platform::AnimatorController::Create({
        .parameters = {{"Shake", Type::Trigger}, {"Crumble", Type::Trigger}},
        .layers = {{
            .states = {{.name = "Rest",
                        .clip = Clip(frames, {0}, 1.0f, true),
                        .transitions = {OnTrigger("Shake", "Shake"),
                                        OnTrigger("Crumble", "Crumble")}},
                       {.name = "Shake",
                        .clip = Clip(frames, {1}, 1.0f, true),
                        .transitions = {OnTrigger("Crumble", "Crumble")}},
                       {.name = "Crumble", .clip = Clip(frames, {2}, 1.0f, false)}},
        }},
    });
}

std::shared_ptr<const platform::AnimatorController> HazardAnimations::Loop(
    std::span<const platform::Sprite> frames, float seconds) {
    // Takes the whole sheet instead of an index list, so sheets of any length work. Eight frames
    // over 1.6 seconds would run at 5 frames per second.
    auto clip = std::make_shared<AnimationClip>();
    for (const platform::Sprite& frame : frames) {
        clip->frames.push_back(&frame);
    }
    const float count = clip->frames.empty() ? 1.0f : static_cast<float>(clip->frames.size());
    clip->fps = count / seconds;
    clip->duration = seconds;
    clip->loop = true;
    return platform::AnimatorController::Create({
        .layers = {{.states = {{.name = "Loop", .clip = clip}}}},
    });
}

std::shared_ptr<const platform::AnimatorController> HazardAnimations::Projectile(
    std::span<const platform::Sprite> frames) {
    // The trigger is called "Destroy" but the state it leads to is "Burst".
    return platform::AnimatorController::Create({
        .parameters = {{"Destroy", Type::Trigger}},
        .layers = {{
            .states = {{.name = "Fly",
                        .clip = Clip(frames, {0, 1}, 0.25f, true),
                        .transitions = {OnTrigger("Burst", "Destroy")}},
                       {.name = "Burst", .clip = Clip(frames, {2, 3}, 0.2f, false)}},
        }},
    });
}

std::shared_ptr<const platform::AnimatorController> HazardAnimations::Tombstone(
    std::span<const platform::Sprite> frames) {
    // Needs no parameters: the 0.15 second rise ends by itself and Stone then stays.
    return platform::AnimatorController::Create({
        .layers = {{
            .states = {{.name = "Rise",
                        .clip = Clip(frames, {0}, 0.15f, false),
                        .transitions = {AfterPass("Stone")}},
                       {.name = "Stone", .clip = Clip(frames, {1}, 1.0f, true)}},
        }},
    });
}

}  // namespace hazards
