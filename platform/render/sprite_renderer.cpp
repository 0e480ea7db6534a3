/*
 * Keeps the list of enabled sprite renderers that the world render walks each frame, and answers
 * its questions about where each one lies and sorts. OnEnable appends a renderer; OnDisable and
 * the destructor both take it out through Unregister. Each renderer remembers its own slot, so
 * leaving needs no search.
 */
#include "platform/sprite_renderer.h"

#include <cmath>
#include <vector>

#include "platform/sprite_sorting.h"

namespace platform {

namespace {

std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> registry;
    return registry;
}

}  // namespace

std::uint32_t NextDrawSerial() {
    static std::uint32_t next = 0;
    return next++;
}

namespace detail {
// The span views the registry itself, so enabling or disabling a renderer during the walk can
// invalidate it.
std::span<SpriteRenderer* const> ActiveSpriteRenderers() {
    return Registry();
}
}  // namespace detail

SpriteRenderer::~SpriteRenderer() {
    Unregister();
}

void SpriteRenderer::SetSortingLayerName(std::string name) {
    sortingLayer_ = std::move(name);
    layerVersion_ = ~0u;
}

int SpriteRenderer::sortingLayerIndex() const {
    // The name is looked up again only after the layers' version moves or a new name resets the
    // cached one.
    if (layerVersion_ != SortingLayers::version()) {
        layerIndex_ = SortingLayers::DrawIndexOf(sortingLayer_);
        layerVersion_ = SortingLayers::version();
    }
    return layerIndex_;
}

Material& SpriteRenderer::material() {
    if (!material_) {
        material_ = std::make_shared<Material>();
    }
    return *material_;
}

bool SpriteRenderer::HasFloat(std::string_view property) const {
    return material_ && material_->HasFloat(property);
}

float SpriteRenderer::GetFloat(std::string_view property) const {
    return material_ ? material_->GetFloat(property) : 0.0f;
}

Rect SpriteRenderer::bounds() const {
    if (!sprite_ || sprite_->width() == 0) {
        return {};
    }
    const Transform& t = transform();
    return BoundsAt(t.position(), t.lossyScale());
}

Rect SpriteRenderer::BoundsAt(Vec2 p, Vec2 scale) const {
    if (!sprite_ || sprite_->width() == 0) {
        return {};
    }
    const float ppu = sprite_->pixelsPerUnit();
    const Vec2 pivot = sprite_->pivot();
    float x0 = -pivot.x / ppu * scale.x;
    float x1 = (sprite_->width() - pivot.x) / ppu * scale.x;
    float y0 = -pivot.y / ppu * scale.y;
    float y1 = (sprite_->height() - pivot.y) / ppu * scale.y;
    // A flip mirrors about the pivot and swaps the ends, hence min and fabs below. With width 16,
    // pivot 4, 16 pixels per unit and scale 2, -0.5..1.5 becomes -1.5..0.5. Rotation is not
    // applied.
    if (flipX_) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY_) {
        y0 = -y0;
        y1 = -y1;
    }
    return {p.x + std::min(x0, x1), p.y + std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

void SpriteRenderer::OnEnable() {
    if (registryIndex_ < 0) {
        auto& registry = Registry();
        registryIndex_ = static_cast<std::int32_t>(registry.size());
        registry.push_back(this);
    }
}

void SpriteRenderer::OnDisable() {
    Unregister();
}

void SpriteRenderer::Unregister() {
    if (registryIndex_ < 0) {
        return;
    }
    auto& registry = Registry();
    // The last entry fills the gap, so registry order is arbitrary. The -1 comes last because
    // `last` may be this renderer.
    SpriteRenderer* last = registry.back();
    registry[static_cast<std::size_t>(registryIndex_)] = last;
    last->registryIndex_ = registryIndex_;
    registry.pop_back();
    registryIndex_ = -1;
}

}  // namespace platform
