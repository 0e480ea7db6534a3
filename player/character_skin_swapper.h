#pragma once

#include "player/skin_swapper.h"

namespace player {

/// The selected character's skin. Besides the resolvers, an animator on the same object gets
/// the skin's frames (labels "idle", "crouch", "jump", "land", "attack", "guard"), so the
/// animated body follows the choice too.
class CharacterSkinSwapper final : public SkinSwapper {
public:
    void Swap(const std::string& targetCategory) override;

protected:
    void LoadSelectedData() override;
    std::vector<std::string> GetFallbackCategories() const override;
};

}  // namespace player
