#pragma once

#include <memory>
#include <string_view>

#include "platform/animation.h"

namespace player {

/// The character's animation states over the frames of its sprite sheet (idle, crouch, jump,
/// land, attack, guard, in that order), driven by the parameters locomotion and combat set:
/// bool "Jump", float "JumpSpeedMultiplier", bool "isDefense", int "AttackStyle", triggers
/// "Attack" and "Block".
class CharacterAnimation {
public:
    CharacterAnimation() = delete;

    enum Frame { Idle = 0, Crouch, Jump, Land, Attack, Guard, FrameCount };

    /// A controller for the sheet `spriteSheet`; missing frames show as nothing.
    static std::shared_ptr<const platform::AnimatorController> Controller(
        std::string_view spriteSheet);
};

}  // namespace player
