/*
 * Builds a strip of ground tiles ahead of the run's step and removes those left behind. Awake and
 * each Update call Fill, which spawns tiles in step order and trims the map from its low end. The
 * recorded positions answer tile lookups and feed the state report.
 */
#include "player/stand_in_tiles.h"

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/sprites.h"
#include "platform/state_report.h"
#include "player/tile_lookup.h"
#include "world/game_layers.h"

namespace player {

void StandInTiles::Awake() {
    Fill(core::GameManager::Session().step());
}

void StandInTiles::OnEnable() {
    // Captures a handle instead of the raw pointer, so a lookup made after the component is gone
    // yields no tile.
    TileLookup::SetSource([handle = platform::Handle<StandInTiles>(this)](std::int32_t step) {
        const StandInTiles* tiles = handle.Get();
        return tiles != nullptr ? tiles->TilePosition(step) : std::nullopt;
    });
    // This callback holds a raw this, so OnDisable has to remove it.
    stateReportId_ = platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& [step, entry] : tiles_) {
            list.push_back({{"step", step},
                            {"x", entry.position.x},
                            {"height", entry.position.y},
                            {"kind", entry.start ? "start" : "base"},
                            {"entity", ""}});
        }
        state["tiles"] = std::move(list);
    });
}

void StandInTiles::OnDisable() {
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

void StandInTiles::Update() {
    Fill(core::GameManager::Session().step());
}

std::optional<platform::Vec2> StandInTiles::TilePosition(std::int32_t step) const {
    const auto it = tiles_.find(step);
    if (it == tiles_.end()) {
        return std::nullopt;
    }
    return it->second.position;
}

void StandInTiles::Fill(std::int32_t step) {
    // At step 10 with the defaults, tiles 4 to 26 remain. nextStep_ only grows, so a step that
    // goes back does not bring cleared tiles back.
    while (nextStep_ <= step + aheadTiles) {
        Spawn();
    }
    // The map is sorted by step, so its first entry is the oldest tile.
    while (!tiles_.empty() && tiles_.begin()->first < step - keepBehind) {
        if (platform::GameObject* object = tiles_.begin()->second.object.Get()) {
            platform::Destroy(*object);
        }
        tiles_.erase(tiles_.begin());
    }
}

void StandInTiles::Spawn() {
    const std::int32_t step = nextStep_++;
    const bool start = step < startTiles;
    if (!start) {
        if (runLeft_ <= 0) {
            // Runs of one or two tiles that climb, descend or stay level.
            direction_ = platform::Random::Range(-1, 2);
            runLeft_ = platform::Random::Range(1, 3);
        }
        --runLeft_;
        float next = height_ + 0.25f * static_cast<float>(direction_);
        // A step out of bounds turns the run around: at height 1.5 going up, 1.75 is too high, so
        // the tile gets 1.25 and the rest of the run descends. The second result is not checked,
        // so bounds less than 0.5 apart could be left.
        if (next < heightBounds.x || next > heightBounds.y) {
            direction_ = -direction_;
            next = height_ + 0.25f * static_cast<float>(direction_);
        }
        height_ = next;
    }
    const platform::Vec2 position{static_cast<float>(step), height_};
    platform::GameObject& tile =
        platform::GameObject::Create("Tile " + std::to_string(step), &transform());
    tile.transform().SetPosition(position);
    // PlayerLocomotion looks for this tag when a contact is to start a buffered jump.
    tile.SetTag("Ground");
    tile.SetLayer(world::GameLayers::Ground);
    tile.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load(sprite));
    // The box is shifted down by half its size, so its top edge lies at the tile's position and
    // TilePosition gives the surface height.
    tile.AddComponent<platform::BoxCollider2D>(
        platform::BoxColliderDef{.size = {1.0f, 1.0f}, .offset = {0.0f, -0.5f}});
    tiles_[step] = Entry{tile.handle(), position, start};
}

}  // namespace player
