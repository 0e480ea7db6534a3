#pragma once

#include <string>
#include <vector>

#include "platform/objects.h"
#include "platform/sprite_library.h"
#include "platform/sprite_resolver.h"

namespace player {

/// Picks the skin (a sprite library category) of every sprite under its object once, when it
/// starts: each resolver keeps its label (the piece it draws) and takes the chosen category.
/// A resolver or a library under a nearer swapper belongs to that one.
/// The choice is an index into `options`, the library's categories in its order, or the kind's
/// fallback names without a library; a choice outside them leaves every sprite as it is.
class SkinSwapper : public platform::Component {
public:
    int selected = 0;
    std::vector<std::string> options;
    std::vector<platform::Handle<platform::SpriteResolver>> resolvers;
    platform::Handle<platform::SpriteLibrary> spriteLibrary;

    /// Finds the resolvers and the library, loads the selection and swaps to it.
    void Start() override;
    /// Switches every resolver to `targetCategory`, keeping its label.
    virtual void Swap(const std::string& targetCategory);

protected:
    /// Sets `selected` from the saved state the kind follows.
    virtual void LoadSelectedData() = 0;
    virtual std::vector<std::string> GetFallbackCategories() const = 0;
};

}  // namespace player
