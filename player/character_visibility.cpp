/*
 * Switches the character's sprite renderers and reads their state back, both through the same test
 * of which art is its own.
 */
#include "player/character_visibility.h"

#include "platform/sprite_renderer.h"
#include "player/summoning_light.h"

namespace player {
namespace {

// A renderer with a summoning light on itself or above it belongs to the light. Passing true
// includes inactive objects.
bool OwnArt(const platform::SpriteRenderer& renderer) {
    return renderer.GetComponentInParent<SummoningLight>(true) == nullptr;
}

}  // namespace

void CharacterVisibility::Set(platform::GameObject& character, bool visible) {
    for (platform::SpriteRenderer* renderer :
         character.GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        if (OwnArt(*renderer)) {
            renderer->SetEnabled(visible);
        }
    }
}

bool CharacterVisibility::IsVisible(const platform::GameObject& character) {
    for (platform::SpriteRenderer* renderer :
         character.GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        // One enabled renderer is enough.
        if (OwnArt(*renderer) && renderer->enabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace player
