#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects.h"
#include "platform/sprite_error.h"
#include "platform/sprite_sheet.h"

namespace platform {

/// Sprites looked up by (category, label): the category names a skin ("Squirrel", "Tier2"),
/// the label a piece drawn in every skin ("body", "tail"). Categories keep the order in which
/// they were first added, which is the order skin pickers index.
class SpriteLibraryAsset {
public:
    /// Adds or replaces one entry. A null sprite is allowed (the piece is hidden in that skin).
    void Add(std::string_view category, std::string_view label, const Sprite* sprite);
    /// The sprite, or nullptr when the category or label is unknown (or mapped to nothing).
    const Sprite* GetSprite(std::string_view category, std::string_view label) const;
    bool Contains(std::string_view category, std::string_view label) const;
    std::vector<std::string> GetCategoryNames() const;
    std::vector<std::string> GetCategoryLabelNames(std::string_view category) const;

    /// Parses `category label sprite` lines ('#' comments), resolving each sprite through
    /// `Sprites`. Problems (a short line, an unknown sprite) are reported with file and line;
    /// any problem means no library.
    static std::optional<SpriteLibraryAsset> Parse(std::string_view text, std::string_view file,
                                                   std::vector<SpriteError>& errors);
    /// Loads `<root>/sprites/<name>.library`, logging problems; nullptr if it cannot.
    static std::shared_ptr<const SpriteLibraryAsset> Load(std::string_view name);

private:
    struct Category {
        std::string name;
        std::vector<std::pair<std::string, const Sprite*>> labels;
    };
    const Category* FindCategory(std::string_view name) const;

    std::vector<Category> categories_;
};

/// Puts a library on an object; the `SpriteResolver`s on it and below draw from it.
class SpriteLibrary : public Component {
public:
    SpriteLibrary() = default;
    explicit SpriteLibrary(std::shared_ptr<const SpriteLibraryAsset> asset)
        : asset_(std::move(asset)) {}

    const std::shared_ptr<const SpriteLibraryAsset>& asset() const { return asset_; }
    void SetAsset(std::shared_ptr<const SpriteLibraryAsset> asset) { asset_ = std::move(asset); }
    const Sprite* GetSprite(std::string_view category, std::string_view label) const {
        return asset_ ? asset_->GetSprite(category, label) : nullptr;
    }

private:
    std::shared_ptr<const SpriteLibraryAsset> asset_;
};

}  // namespace platform
