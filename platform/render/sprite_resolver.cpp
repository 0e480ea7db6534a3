/*
 * Looks up a category and label in the SpriteLibrary found through the parents and puts the sprite
 * on this object's renderer. When the lookup can't be made or finds nothing, the renderer keeps
 * its sprite.
 */
#include "platform/sprite_resolver.h"

#include "platform/log.h"
#include "platform/sprite_library.h"
#include "platform/sprite_renderer.h"

namespace platform {

void SpriteResolver::SetCategoryAndLabel(std::string category, std::string label) {
    category_ = std::move(category);
    label_ = std::move(label);
    // Before waking, the names are only stored; nothing is resolved here.
    if (awake_) {
        ResolveSpriteToSpriteRenderer();
    }
}

bool SpriteResolver::ResolveSpriteToSpriteRenderer() {
    auto* renderer = GetComponent<SpriteRenderer>();
    const auto* library = GetComponentInParent<SpriteLibrary>(true);
    if (!renderer || !library || !library->asset()) {
        return false;
    }
    // Contains is asked first because a null from GetSprite could also be a stored entry.
    if (!library->asset()->Contains(category_, label_)) {
        Logger::LogWarning("[Sprites] " + name() + ": the sprite library has no \"" + category_ +
                           "\" / \"" + label_ + "\"; keeping the current sprite");
        return false;
    }
    renderer->SetSprite(library->asset()->GetSprite(category_, label_));
    return true;
}

}  // namespace platform
