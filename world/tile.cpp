/*
 * Gives a tile of the row its sprite, its entity and its end. `Awake` finds the renderer that
 * `Start` later hands a random sprite. `SetupEntity` builds a template and either keeps it as a
 * child or lets it take this tile's place through `ReplaceTile`. Callers must go on with the
 * returned object, since a replaced tile is destroyed.
 */
#include "world/tile.h"

#include "platform/physics.h"
#include "platform/random.h"
#include "world/ld.h"

namespace world {

void Tile::Awake() {
    spriteRenderer_ = platform::Handle<platform::SpriteRenderer>(
        gameObject().GetComponent<platform::SpriteRenderer>());
}

void Tile::Start() {
    if (!inheritSprite || !LD::biome) {
        return;
    }
    const auto& sprites = LD::biome->tileSpriteList;
    platform::SpriteRenderer* renderer = spriteRenderer_.Get();
    if (sprites.empty() || renderer == nullptr) {
        return;
    }
    // The upper bound is left out, so the pick is a valid index; an empty list has already
    // returned.
    const int pick = platform::Random::Range(0, static_cast<int>(sprites.size()));
    renderer->SetSprite(platform::Sprites::Load(sprites[static_cast<std::size_t>(pick)]));
}

void Tile::OnTriggerEnter2D(platform::Collider2D& other) {
    if (other.CompareTag("Eraser")) {
        platform::Destroy(gameObject());
    }
}

platform::GameObject* Tile::SetupEntity(std::string_view entityTemplate) {
    // The new object starts as a child of this tile, so a replacement has to be moved out before
    // this tile is destroyed, or it would go with it.
    platform::GameObject* created = platform::Templates::Instantiate(entityTemplate, &transform());
    if (created == nullptr) {
        return nullptr;
    }
    if (Tile* replacement = created->GetComponent<Tile>()) {
        // A plain tile standing in for this one is the entity itself (a crumbling platform),
        // and reports as such; the special tiles carry nothing.
        if (replacement->kind() == TileKind::Base) {
            replacement->entity_ = std::string(entityTemplate);
        }
        return &ReplaceTile(*created);
    }
    entity_ = std::string(entityTemplate);
    return &gameObject();
}

platform::GameObject& Tile::ReplaceTile(platform::GameObject& replacement) {
    platform::Transform& own = transform();
    platform::Transform& other = replacement.transform();
    const int siblingIndex = own.GetSiblingIndex();
    other.SetParent(own.parent(), /*keepWorldPosition=*/false);
    // Local values are relative to the parent, so they are copied once both tiles share the same
    // one.
    other.SetLocalPosition(own.localPosition());
    other.SetLocalRotation(own.localRotation());
    other.SetLocalScale(own.localScale());
    other.SetSiblingIndex(siblingIndex);
    platform::Destroy(gameObject());
    return replacement;
}

}  // namespace world
