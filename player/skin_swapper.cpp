#include "player/skin_swapper.h"

#include "platform/log.h"

namespace player {

void SkinSwapper::Start() {
    resolvers.clear();
    for (platform::SpriteResolver* resolver :
         gameObject().GetComponentsInChildren<platform::SpriteResolver>(true)) {
        // A piece under a nearer swapper (a tiered mark on a character) follows that one.
        if (resolver->GetComponentInParent<SkinSwapper>(true) == this) {
            resolvers.push_back(platform::Handle<platform::SpriteResolver>(resolver));
        }
    }
    spriteLibrary = {};
    for (platform::SpriteLibrary* library :
         gameObject().GetComponentsInChildren<platform::SpriteLibrary>(true)) {
        if (library->GetComponentInParent<SkinSwapper>(true) == this) {
            spriteLibrary = platform::Handle<platform::SpriteLibrary>(library);
            break;
        }
    }
    const platform::SpriteLibrary* library = spriteLibrary.Get();
    options = library != nullptr && library->asset() != nullptr
                  ? library->asset()->GetCategoryNames()
                  : GetFallbackCategories();
    LoadSelectedData();
    if (selected < 0 || selected >= static_cast<int>(options.size())) {
        // A save from another version, or a library missing a skin: better the sprites as
        // they are than none.
        platform::Logger::LogWarning("[Skins] " + name() + ": skin " + std::to_string(selected) +
                                     " is not one of the " + std::to_string(options.size()) +
                                     " skins; keeping the current sprites");
        return;
    }
    Swap(options[static_cast<std::size_t>(selected)]);
}

void SkinSwapper::Swap(const std::string& targetCategory) {
    for (const auto& handle : resolvers) {
        if (platform::SpriteResolver* resolver = handle.Get()) {
            resolver->SetCategoryAndLabel(targetCategory, resolver->GetLabel());
        }
    }
}

}  // namespace player
