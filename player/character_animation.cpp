/*
 * Builds the state machine that shows a character's body, with one still frame per state. A sheet
 * name is first turned into a list of frame pointers, and both ways in then share the same graph.
 * The parameters are only declared here; whoever holds the animator sets them, and the transitions
 * react.
 */
#include "player/character_animation.h"

#include <span>
#include <string>
#include <vector>

#include "platform/sprites.h"

namespace player {
namespace {

using platform::AnimationClip;
using platform::AnimatorConditionMode;
using Type = platform::AnimatorParameterType;

// Makes a clip of a single frame, named after its number. An index past the end or a null sprite
// leaves the clip without a frame but keeps its duration, so a state left by exit time still ends
// on schedule. The clip stores the pointer, so the sprites must outlive it.
std::shared_ptr<const AnimationClip> Clip(std::span<const platform::Sprite* const> frames,
                                          CharacterAnimation::Frame frame, float seconds,
                                          bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::to_string(frame);
    if (static_cast<std::size_t>(frame) < frames.size() &&
        frames[static_cast<std::size_t>(frame)] != nullptr) {
        clip->frames.push_back(frames[static_cast<std::size_t>(frame)]);
    }
    // One frame fills the whole clip: 0.08 seconds gives 12.5 frames per second. `seconds` must
    // not be zero.
    clip->fps = 1.0f / seconds;
    clip->duration = seconds;
    clip->loop = loop;
    return clip;
}

}  // namespace

std::shared_ptr<const platform::AnimatorController> CharacterAnimation::Controller(
    std::string_view spriteSheet) {
    std::vector<const platform::Sprite*> frames;
    for (const platform::Sprite& frame : platform::Sprites::LoadFrames(spriteSheet)) {
        frames.push_back(&frame);
    }
    return Controller(frames);
}

std::shared_ptr<const platform::AnimatorController> CharacterAnimation::Controller(
    std::span<const platform::Sprite* const> frames) {
    const auto jumpOn = platform::AnimatorCondition{AnimatorConditionMode::If, "Jump"};
    const auto jumpOff = platform::AnimatorCondition{AnimatorConditionMode::IfNot, "Jump"};
    // A jump from Idle runs Crouch for 0.06 seconds, then Air until "Jump" goes off, then Land for
    // 0.08 seconds and back to Idle. "JumpSpeedMultiplier" scales only the crouch: at 2 it takes
    // 0.03 seconds. "Jump" set again during Land goes straight to Crouch, skipping Idle. Attack
    // can start from any state and returns to Idle after 0.15 seconds, from where a "Jump" or
    // "isDefense" still on leads onward.
    return platform::AnimatorController::Create({
        .parameters = {{"Jump", Type::Bool},
                       {"JumpSpeedMultiplier", Type::Float, 1.0f},
                       {"isDefense", Type::Bool},
                       {"AttackStyle", Type::Int},
                       {"Attack", Type::Trigger},
                       {"Block", Type::Trigger}},
        .layers = {{
            .states =
                {{.name = "Idle",
                  .clip = Clip(frames, Idle, 1.0f, true),
                  .transitions = {{.destination = "Crouch", .conditions = {jumpOn}},
                                  {.destination = "Guard",
                                   .conditions = {{AnimatorConditionMode::If, "isDefense"}}}}},
                 {.name = "Crouch",
                  .clip = Clip(frames, Crouch, 0.06f, false),
                  .speedParameter = "JumpSpeedMultiplier",
                  .transitions = {{.destination = "Air", .hasExitTime = true, .exitTime = 1.0f},
                                  {.destination = "Land", .conditions = {jumpOff}}}},
                 {.name = "Air",
                  .clip = Clip(frames, Jump, 1.0f, true),
                  .transitions = {{.destination = "Land", .conditions = {jumpOff}}}},
                 {.name = "Land",
                  .clip = Clip(frames, Land, 0.08f, false),
                  .transitions = {{.destination = "Crouch", .conditions = {jumpOn}},
                                  {.destination = "Idle", .hasExitTime = true, .exitTime = 1.0f}}},
                 {.name = "Attack",
                  .clip = Clip(frames, Attack, 0.15f, false),
                  .transitions = {{.destination = "Idle", .hasExitTime = true, .exitTime = 1.0f}}},
                 {.name = "Guard",
                  .clip = Clip(frames, Guard, 1.0f, true),
                  .transitions = {{.destination = "Crouch", .conditions = {jumpOn}},
                                  {.destination = "Idle",
                                   .conditions = {{AnimatorConditionMode::IfNot, "isDefense"}}}}}},
            .anyStateTransitions = {{.destination = "Attack",
                                     .conditions = {{AnimatorConditionMode::If, "Attack"}}}},
        }},
    });
}

}  // namespace player
