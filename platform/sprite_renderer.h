#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/sprite_blitter.h"
#include "platform/sprite_material.h"
#include "platform/sprite_sheet.h"

namespace platform {

/// Serial numbers shared by everything the renderer sorts, so that ties break by creation.
std::uint32_t NextDrawSerial();

/// Draws one sprite at its object's transform: pivot at the position, scaled by the
/// transform's lossy scale (a negative scale mirrors) and turned by its rotation (any angle,
/// nearest sampling; the wave effect only applies unrotated). Drawn by `Renderer` while the
/// component is enabled and its object active in the hierarchy; the component registers itself
/// in OnEnable and leaves in OnDisable.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite) : sprite_(sprite) {}
    ~SpriteRenderer() override;

    /// The sprite drawn, or nullptr for nothing. Sprites come from `Sprites` and must outlive
    /// the renderer.
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

    /// Tint multiplied into every pixel; its alpha is the renderer's opacity.
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    /// Mirror the art about the pivot.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    /// Draw order: by sorting layer (see SortingLayers), then order in layer (lower first,
    /// clamped to -32768..32767), then creation order of the renderers.
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// The material drawn with; a renderer without one draws plainly. `material()` gives the
    /// renderer its own plain material first if it has none.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    Material& material();
    /// Shortcuts to the material's properties. `HasFloat` is false without a material.
    bool HasFloat(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value) { material().SetFloat(property, value); }

    /// The world-space box the sprite covers now (ignoring rotation); empty without a sprite.
    Rect bounds() const;
    /// The same box had the object's world position and lossy scale been these.
    Rect BoundsAt(Vec2 position, Vec2 scale) const;

    void OnEnable() override;
    void OnDisable() override;

    /// The renderer's shaded art, reused while its sprite, colour and flash stay the same.
    ShadeCache& shadeCache() const { return shadeCache_; }

    /// Creation order, the last sort key.
    std::uint32_t serial() const { return serial_; }
    /// Cached index of the sorting layer, refreshed when the layer list changes.
    int sortingLayerIndex() const;

private:
    void Unregister();

    const Sprite* sprite_ = nullptr;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    std::shared_ptr<Material> material_;
    std::uint32_t serial_ = NextDrawSerial();
    mutable int layerIndex_ = -1;
    mutable unsigned layerVersion_ = ~0u;
    std::int32_t registryIndex_ = -1;
    mutable ShadeCache shadeCache_;
};

namespace detail {
/// Every enabled sprite renderer on an active object, in no particular order.
std::span<SpriteRenderer* const> ActiveSpriteRenderers();
}  // namespace detail

}  // namespace platform
