#pragma once

#include <string>
#include <string_view>

#include "platform/objects.h"
#include "platform/sprites.h"
#include "world/tile_kind.h"

namespace world {

/// A tile of the row: shows one of the current biome's tile sprites, places (or is replaced
/// by) the entity its template names, and removes itself when the eraser reaches it.
class Tile : public platform::Component {
public:
    explicit Tile(TileKind kind = TileKind::Base, bool inheritSprite = true)
        : inheritSprite(inheritSprite), kind_(kind) {}

    void Awake() override;
    /// Picks a random sprite of `LD::biome`'s tile sprite list when `inheritSprite` is set.
    void Start() override;
    /// Destroys the tile (and its entity) on contact with an object tagged "Eraser".
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    /// Puts `entityTemplate` on this tile: a template that is itself a tile replaces this one
    /// and its object is returned; any other becomes a child of this tile (keeping its own
    /// offsets) and this tile's object is returned. nullptr if the template cannot be built.
    platform::GameObject* SetupEntity(std::string_view entityTemplate);
    /// Replaces this tile by `replacement`: same parent, local pose and sibling place; this
    /// tile is destroyed.
    platform::GameObject& ReplaceTile(platform::GameObject& replacement);

    TileKind kind() const { return kind_; }
    void SetKind(TileKind kind) { kind_ = kind; }
    /// Template name of the entity standing on this tile, or "".
    const std::string& entity() const { return entity_; }

    bool inheritSprite = true;

private:
    TileKind kind_;
    std::string entity_;
    platform::Handle<platform::SpriteRenderer> spriteRenderer_;
};

}  // namespace world
