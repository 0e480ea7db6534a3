#pragma once

#include <string>
#include <string_view>

#include "platform/objects.h"

namespace platform {

/// Picks its object's sprite from the nearest `SpriteLibrary` on the object or above it, by
/// category and label, and hands it to the `SpriteRenderer` on the same object. It resolves
/// when enabled and whenever the category or label changes. A pair the library does not have
/// leaves the renderer's sprite as it was and logs a warning.
class SpriteResolver : public Component {
public:
    SpriteResolver() = default;
    SpriteResolver(std::string category, std::string label)
        : category_(std::move(category)), label_(std::move(label)) {}

    const std::string& GetCategory() const { return category_; }
    const std::string& GetLabel() const { return label_; }
    /// Switches the pair and resolves at once (when the component is awake).
    void SetCategoryAndLabel(std::string category, std::string label);
    /// Looks the pair up again (after the library changed); true when a sprite was found.
    bool ResolveSpriteToSpriteRenderer();

    void Awake() override { awake_ = true; }
    void OnEnable() override { ResolveSpriteToSpriteRenderer(); }

private:
    std::string category_;
    std::string label_;
    bool awake_ = false;
};

}  // namespace platform
