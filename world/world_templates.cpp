/*
 * Registers the recipes from which tile and entity objects are built. Each recipe is a callback
 * that receives an empty root and adds its components, so sprites are loaded when an object is
 * built and not at registration. The tile recipes share BuildTile for the parts common to all
 * tiles, and some then add child sprites through AddPiece. Sorting orders tie the recipes
 * together: the glow is at -1, tiles at 0, bulbs and placeholder entities at 1, and the flame at
 * 2.
 */
#include "world/world_templates.h"

#include <string>

#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/sprites.h"
#include "world/entity_catalog.h"
#include "world/game_layers.h"
#include "world/tile.h"
#include "world/tile_checkpoint.h"
#include "world/tile_safezone.h"

namespace world {
namespace {

// The tiles' sprites have their pivot on the walking surface, so the solid box hangs below it.
void BuildTile(platform::GameObject& root, TileKind kind, const char* sprite, bool inherit) {
    // The player's ground probe and buffered jump look for the "Ground" layer and tag.
    root.SetLayer(GameLayers::Ground);
    root.SetTag("Ground");
    auto& renderer = root.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load(sprite));
    renderer.SetSortingOrder(0);
    // A box one unit high, centred half a unit down, spans y from -1 to 0, so its top edge lies
    // exactly on the root's origin, where things stand.
    root.AddComponent<platform::BoxCollider2D>(
        platform::BoxColliderDef{.size = {1.0f, 1.0f}, .offset = {0.0f, -0.5f}});
    root.AddComponent<Tile>(kind, inherit);
}

// Adds a child object with its own sprite; the position is relative to the tile, so the piece
// moves with it. The returned renderer belongs to the child, and callers that need it later keep a
// handle.
platform::SpriteRenderer& AddPiece(platform::GameObject& root, const char* name, const char* sprite,
                                   platform::Vec2 at, int order) {
    platform::GameObject& piece = platform::GameObject::Create(name, &root.transform());
    piece.transform().SetLocalPosition(at);
    auto& renderer = piece.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

void RegisterPlaceholder(const EntityCatalog::Entry& entry) {
    // The strings are copied and captured by value because the callback runs after this function
    // has returned.
    const std::string sprite(entry.placeholderSprite);
    const std::string tag(entry.tag);
    platform::Templates::Register(std::string(entry.id), [sprite, tag](platform::GameObject& root) {
        root.SetTag(tag);
        auto& renderer =
            root.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load(sprite));
        // Entities stand in front of the tiles they are on.
        renderer.SetSortingOrder(1);
    });
}

}  // namespace

void WorldTemplates::Register() {
    using platform::Templates;
    Templates::Register(std::string(kTileBase), [](platform::GameObject& root) {
        BuildTile(root, TileKind::Base, "tile_jungle_a", true);
    });
    // Differs from the base tile only in its kind; both use the same sprite.
    Templates::Register(std::string(kTileStart), [](platform::GameObject& root) {
        BuildTile(root, TileKind::Start, "tile_jungle_a", true);
    });
    Templates::Register(std::string(kTileSafezone), [](platform::GameObject& root) {
        BuildTile(root, TileKind::Safezone, "tile_safezone", false);
        auto& lights = root.AddComponent<TileSafezone>();
        // Order -1 puts the glow behind the tile's own sprite, which is at 0.
        platform::SpriteRenderer& glow = AddPiece(root, "Glow", "safezone_glow", {0.0f, 0.0f}, -1);
        lights.glowLightRenderer = platform::Handle<platform::SpriteRenderer>(&glow);
        // The lamps set into the paving stones.
        lights.bulbLightRenderer1 = platform::Handle<platform::SpriteRenderer>(
            &AddPiece(root, "Bulb 1", "safezone_bulb_light", {-0.28f, -0.03f}, 1));
        // Mirrors the first bulb: both sit 0.28 from the tile's centre line and 0.03 below the
        // walking surface.
        lights.bulbLightRenderer2 = platform::Handle<platform::SpriteRenderer>(
            &AddPiece(root, "Bulb 2", "safezone_bulb_light", {0.28f, -0.03f}, 1));
    });
    Templates::Register(std::string(kTileCheckpoint), [](platform::GameObject& root) {
        BuildTile(root, TileKind::Checkpoint, "tile_checkpoint", false);
        auto& checkpoint = root.AddComponent<TileCheckpoint>();
        // Order 2 draws the flame in front of the tile and of a placeholder entity standing on it.
        checkpoint.flameRenderer = platform::Handle<platform::SpriteRenderer>(
            &AddPiece(root, "Flame", "checkpoint_flame", {0.0f, 0.0f}, 2));
    });
    Templates::Register(std::string(kTileEthereal), [](platform::GameObject& root) {
        BuildTile(root, TileKind::Ethereal, "tile_ethereal", false);
    });
    // Runs after the tile templates so that their names already count as taken. The check keeps an
    // entity's real template when it was registered before this call.
    for (const EntityCatalog::Entry& entry : EntityCatalog::Entries()) {
        if (!Templates::Has(entry.id)) {
            RegisterPlaceholder(entry);
        }
    }
}

// Only names the templates, so Register must also have run before objects can be built from them.
// The start tile is not among the names filled in here.
TileConfiguration WorldTemplates::Configuration() {
    return TileConfiguration{.tileBase = std::string(kTileBase),
                             .tileSafezone = std::string(kTileSafezone),
                             .tileEthereal = std::string(kTileEthereal),
                             .tileCheckpoint = std::string(kTileCheckpoint)};
}

}  // namespace world
