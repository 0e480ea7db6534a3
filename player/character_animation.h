#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/animation.h"
#include "platform/sprite_sheet.h"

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
    /// A controller over frames given in the order above (a skin's); a missing or null frame
    /// shows as nothing.
    static std::shared_ptr<const platform::AnimatorController> Controller(
        std::span<const platform::Sprite* const> frames);
};

}  // namespace player
