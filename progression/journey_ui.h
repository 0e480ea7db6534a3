#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects.h"
#include "platform/ui.h"
#include "ui/menu_page.h"
#include "ui/selectable_disabler.h"
#include "world/biome.h"

namespace progression {

/// The journey page: the campaign map (one land piece per biome), the current biome and tier,
/// the biome's lore and the shard objectives that must be met to move on. Advancing spends the
/// required shards, makes the next biome current (after the last biome, the first one of the
/// next tier) and saves at once; the next run starts there. After the last biome of the last
/// tier (`core::Constants::MaxTier`) the campaign is over.
///
/// Every interface reference may be empty; the campaign logic works without them.
class JourneyUI : public platform::Component {
public:
    platform::Handle<platform::GameObject> questContainer;
    platform::Handle<platform::RectTransform> shardObjectiveContainer;
    /// Object template of one objective row, with the children "ShardIcon" (image) and
    /// "ShardProgressionText" (text).
    std::string shardObjectiveTemplate = "ShardObjectiveRow";
    platform::Handle<platform::Button> advanceButton;
    /// Greys the advance button out while advancing is not possible (may be empty: the
    /// button is then only made non-interactable).
    platform::Handle<ui::SelectableDisabler> advanceButtonDisabler;
    platform::Handle<platform::Text> tierNameText;
    platform::Handle<platform::Text> biomeNameText;
    platform::Handle<platform::Text> biomeInfoText;
    platform::Handle<platform::Image> biomeIconImage;
    /// One map piece per biome, in the order of `biomes`; each has the children
    /// "LandPiece/SelectedBorder", "LandPiece/SelectedIcon" and "CorruptionT2".
    std::vector<platform::Handle<platform::GameObject>> biomeLandPieces;
    /// The campaign order.
    std::vector<std::shared_ptr<const world::Biome>> biomes;
    /// The page this sits on; it refreshes whenever that page starts showing.
    platform::Handle<ui::Page> page;

    /// Finds the saved biome (falling back to the first one, with a warning, for an id the
    /// campaign does not list), binds the advance button and listens to the page.
    void Start() override;

    /// The advance button's handler.
    void AdvanceToNextBiome();
    /// True when every objective of the biome's tier configuration is met, each biome's
    /// requirements summed; false (and the campaign shown as over) after the last biome of the
    /// last tier.
    bool CanAdvanceToNextBiome(const world::Biome& biome);
    /// Refreshes the texts, the map and the objectives.
    void UpdateUI();

    const world::Biome* currentBiome() const { return currentBiome_.get(); }
    bool campaignOver() const { return campaignOver_; }
    /// Raised after a successful advance, with the new biome.
    platform::Notification<const world::Biome&> OnAdvanced;

private:
    const world::TierConfiguration* GetTierConfiguration(const world::Biome& biome) const;
    bool ObjectivesMet(const world::Biome& biome) const;
    void UpdateMap();
    void UpdateObjectives();
    void EndGame();
    int IndexOf(const world::Biome* biome) const;

    std::shared_ptr<const world::Biome> currentBiome_;
    platform::Subscription pageShown_;
    bool campaignOver_ = false;
};

/// Collected shards of `biomeId` in the save record, 0 without an entry.
std::int32_t CollectedShards(std::string_view biomeId);

}  // namespace progression
