/*
 * Applies the selected character's skin, also to an animated body. The choice comes from the game
 * data, and `Swap` lets the base class do its part before it builds a new controller from the
 * category's sprites.
 */
#include "player/character_skin_swapper.h"

#include <array>

#include "core/game_manager.h"
#include "platform/animation.h"
#include "player/character_animation.h"

namespace player {

void CharacterSkinSwapper::LoadSelectedData() {
    selected = core::GameManager::Data().selectedCharacter;
}

std::vector<std::string> CharacterSkinSwapper::GetFallbackCategories() const {
    return {"Squirrel", "Panther", "Goat"};
}

void CharacterSkinSwapper::Swap(const std::string& targetCategory) {
    SkinSwapper::Swap(targetCategory);
    auto* animator = GetComponent<platform::Animator>();
    const platform::SpriteLibrary* library = spriteLibrary.Get();
    if (animator == nullptr || library == nullptr) {
        return;
    }
    // Must keep the order of `CharacterAnimation::Frame`, since the controller picks frames by
    // index.
    static constexpr std::array<const char*, CharacterAnimation::FrameCount> kLabels{
        "idle", "crouch", "jump", "land", "attack", "guard"};
    std::vector<const platform::Sprite*> frames;
    for (const char* label : kLabels) {
        // Null sprites are kept as well: without "jump" at 2, "land" must still sit at 3.
        frames.push_back(library->GetSprite(targetCategory, label));
    }
    // Without its standing frame the skin has no body: the current one stays.
    if (frames.front() != nullptr) {
        animator->SetController(CharacterAnimation::Controller(frames));
    }
}

}  // namespace player
