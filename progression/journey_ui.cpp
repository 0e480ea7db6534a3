/*
 * Keeps the player's place in the campaign, and draws it on the journey page. The save record is
 * the shared state: the tier, the biome id and the shard counts are read from it afresh, while the
 * biome itself is held as a pointer chosen in Start, which has to run first. A press of the
 * advance button is checked against the summed objectives, then paid for, written to the record
 * and saved, and only after that redrawn and announced. Each redraw ends by asking whether
 * advancing is possible, and that question can itself close the campaign.
 */
#include "progression/journey_ui.h"

#include <algorithm>
#include <map>

#include "core/constants.h"
#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/sprites.h"
#include "world/tier_level.h"

namespace progression {
namespace {

// The result points into the save record's own list, so callers can write through it; don't keep
// it across an insertion into that list.
core::ShardProgression* FindShards(std::string_view biomeId) {
    auto& entries = core::GameManager::Data().shardProgressions;
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const auto& entry) { return entry.biomeId == biomeId; });
    return it == entries.end() ? nullptr : &*it;
}

// What the objectives ask of each biome, summed: two objectives naming one biome must not
// both pass on the same shards.
std::map<std::string, std::int64_t> RequiredByBiome(const world::TierConfiguration& config) {
    // Objectives of 2 and 3 shards for one biome become a single entry of 5. The sum is 64-bit so
    // that adding several 32-bit requirements does not overflow.
    std::map<std::string, std::int64_t> required;
    for (const world::ShardObjective& objective : config.shardObjectives) {
        required[objective.biomeId] += objective.requiredShards;
    }
    return required;
}

// A land piece without the named child is left as it is.
void SetShown(platform::GameObject& root, const char* path, bool shown) {
    if (platform::GameObject* part = root.transform().Find(path)) {
        part->SetActive(shown);
    }
}

}  // namespace

std::int32_t CollectedShards(std::string_view biomeId) {
    const core::ShardProgression* entry = FindShards(biomeId);
    return entry == nullptr ? 0 : entry->collectedShards;
}

void JourneyUI::Start() {
    const std::string& saved = core::GameManager::Data().currentBiome;
    const auto found = std::find_if(biomes.begin(), biomes.end(), [&](const auto& biome) {
        return biome != nullptr && biome->Id() == saved;
    });
    // With an empty biome list neither branch runs and the current biome stays null; UpdateUI and
    // AdvanceToNextBiome both return early on that.
    if (found != biomes.end()) {
        currentBiome_ = *found;
    } else if (!biomes.empty()) {
        // Shown from the first biome; the save keeps its value until the player advances.
        currentBiome_ = biomes.front();
        platform::Logger::LogWarning("[Journey] Saved biome '" + saved +
                                     "' is not on the journey; showing '" + currentBiome_->Id() +
                                     "'");
    }
    if (platform::Button* button = advanceButton.Get()) {
        // The listener holds a handle and resolves it at click time instead of capturing a bare
        // pointer to this component.
        button->onClick.AddListener([self = platform::Handle<JourneyUI>(this)] {
            if (JourneyUI* journey = self.Get()) {
                journey->AdvanceToNextBiome();
            }
        });
    }
    if (!page) {
        page = platform::Handle<ui::Page>(GetComponent<ui::Page>());
    }
    if (ui::Page* own = page.Get()) {
        pageShown_ =
            own->OnShow.Subscribe([self = platform::Handle<JourneyUI>(this)](ui::Page& shown) {
                // The page is compared again when the event arrives, so if `page` has since been
                // pointed elsewhere, the earlier page no longer triggers a refresh.
                if (JourneyUI* journey = self.Get();
                    journey != nullptr && journey->page.Get() == &shown) {
                    journey->UpdateUI();
                }
            });
    }
    // The first fill does not wait for the page's show event.
    UpdateUI();
}

const world::TierConfiguration* JourneyUI::GetTierConfiguration(const world::Biome& biome) const {
    const std::int32_t tier = core::GameManager::Data().currentTier;
    // Tiers are zero-based indices: with three configurations, 0 to 2 are valid and 3 yields null.
    // Callers must handle null.
    if (tier >= 0 && tier < static_cast<std::int32_t>(biome.tiers.size())) {
        return &biome.tiers[static_cast<std::size_t>(tier)];
    }
    platform::Logger::Log("No valid tier configuration found for biome " + biome.Id() +
                          " in Tier " + std::to_string(tier));
    return nullptr;
}

// Compares addresses, not ids, so the argument must be one of the objects held in `biomes`.
int JourneyUI::IndexOf(const world::Biome* biome) const {
    for (std::size_t i = 0; i < biomes.size(); ++i) {
        if (biomes[i].get() == biome) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool JourneyUI::ObjectivesMet(const world::Biome& biome) const {
    const world::TierConfiguration* config = GetTierConfiguration(biome);
    if (config == nullptr) {
        return false;
    }
    // A biome with no shard entry fails its objective whatever amount is asked. A configuration
    // without objectives passes, as the loop has nothing to reject.
    for (const auto& [biomeId, required] : RequiredByBiome(*config)) {
        const core::ShardProgression* entry = FindShards(biomeId);
        if (entry == nullptr || entry->collectedShards < required) {
            return false;
        }
    }
    return true;
}

// More than a query: at the end of the campaign it switches the interface over through EndGame.
// This test comes before the objectives, so on the last biome of the last tier the shard counts
// are not consulted.
bool JourneyUI::CanAdvanceToNextBiome(const world::Biome& biome) {
    const bool last = !biomes.empty() && biomes.back().get() == &biome;
    // A saved tier beyond the last one counts as the last one: there is nothing after it.
    if (last && core::GameManager::Data().currentTier >= core::Constants::MaxTier) {
        EndGame();
        return false;
    }
    return ObjectivesMet(biome);
}

void JourneyUI::AdvanceToNextBiome() {
    // Also guarantees the configuration dereferenced further down, since neither the biome nor the
    // saved tier changes before then.
    if (currentBiome_ == nullptr || GetTierConfiguration(*currentBiome_) == nullptr) {
        return;
    }
    // Checked again here: the button may be pressed by a script or a stale page.
    if (!CanAdvanceToNextBiome(*currentBiome_)) {
        return;
    }
    core::StoreData& data = core::GameManager::Data();
    // With biomes A, B, C in tier 0, advancing from A gives B in tier 0, and advancing from C
    // wraps to A in tier 1.
    const int index = IndexOf(currentBiome_.get());
    std::shared_ptr<const world::Biome> next;
    std::int32_t tier = data.currentTier;
    if (index >= 0 && index + 1 < static_cast<int>(biomes.size())) {
        next = biomes[static_cast<std::size_t>(index + 1)];
    } else if (tier >= core::Constants::MaxTier) {
        EndGame();
        return;
    } else {
        tier += 1;
        next = biomes.front();
    }
    // The next biome is known, so the shards buy something.
    for (const auto& [biomeId, required] : RequiredByBiome(*GetTierConfiguration(*currentBiome_))) {
        if (core::ShardProgression* entry = FindShards(biomeId)) {
            // The cast loses nothing: the check above established that the sum is no larger than
            // the collected count, itself a 32-bit value. With 7 collected and 5 required, 2
            // remain.
            entry->collectedShards -= static_cast<std::int32_t>(required);
        }
    }
    data.currentTier = tier;
    data.currentBiome = next->Id();
    currentBiome_ = next;
    // Payment and new position are both in the record by now, so one save stores them together.
    if (core::GameManager* manager = core::GameManager::Instance()) {
        manager->SaveData();
    }
    UpdateUI();
    // Raised last, so listeners find the record, the current biome and the page already moved on.
    OnAdvanced.Raise(*next);
}

void JourneyUI::UpdateUI() {
    if (currentBiome_ == nullptr) {
        return;
    }
    const std::int32_t tier = core::GameManager::Data().currentTier;
    if (platform::Text* text = tierNameText.Get()) {
        text->SetText(
            world::TierLevelExtensions::ToDisplayName(static_cast<world::TierLevel>(tier)));
    }
    if (platform::Text* text = biomeNameText.Get()) {
        text->SetText(currentBiome_->displayName);
    }
    if (platform::Text* text = biomeInfoText.Get()) {
        text->SetText(currentBiome_->loreEntry);
    }
    if (platform::Image* image = biomeIconImage.Get()) {
        image->SetSprite(platform::Sprites::Load(currentBiome_->iconSprite));
    }
    UpdateMap();
    UpdateObjectives();
}

void JourneyUI::UpdateMap() {
    // Kept signed because IndexOf can return -1, which then puts the overlay on no piece. With
    // index 2 in tier 1, pieces 0, 1 and 2 carry it.
    const int current = IndexOf(currentBiome_.get());
    const std::int32_t tier = core::GameManager::Data().currentTier;
    for (std::size_t i = 0; i < biomeLandPieces.size(); ++i) {
        platform::GameObject* piece = biomeLandPieces[i].Get();
        if (piece == nullptr) {
            continue;
        }
        // The bounds test lets the map hold more pieces than there are biomes; the surplus ones
        // are never marked as selected.
        const bool selected = i < biomes.size() && biomes[i] == currentBiome_;
        SetShown(*piece, "LandPiece/SelectedBorder", selected);
        SetShown(*piece, "LandPiece/SelectedIcon", selected);
        // In a later tier, every biome up to the current one carries the tier's overlay.
        SetShown(*piece, "CorruptionT2", tier > 0 && static_cast<int>(i) <= current);
    }
}

void JourneyUI::UpdateObjectives() {
    const world::TierConfiguration* config = GetTierConfiguration(*currentBiome_);
    if (config == nullptr) {
        return;
    }
    if (platform::RectTransform* container = shardObjectiveContainer.Get()) {
        for (platform::Transform* row : container->transform().children()) {
            // Hidden at once so that the layout skips it; freed at the end of the frame.
            row->gameObject().SetActive(false);
            platform::Destroy(row->gameObject());
        }
        for (const world::ShardObjective& objective : config->shardObjectives) {
            platform::GameObject* row =
                platform::Templates::Instantiate(shardObjectiveTemplate, &container->transform());
            // All rows come from the same template, so one failed copy ends the list.
            if (row == nullptr) {
                break;
            }
            if (platform::GameObject* icon = row->transform().Find("ShardIcon")) {
                const auto biome = std::find_if(biomes.begin(), biomes.end(), [&](const auto& b) {
                    return b != nullptr && b->Id() == objective.biomeId;
                });
                // An objective may name a biome outside the campaign list; its icon is then
                // cleared so that the template's picture is not shown.
                if (auto* image = icon->GetComponent<platform::Image>()) {
                    image->SetSprite(biome == biomes.end()
                                         ? nullptr
                                         : platform::Sprites::Load((*biome)->fragmentSprite));
                }
            }
            if (platform::GameObject* label = row->transform().Find("ShardProgressionText")) {
                if (auto* text = label->GetComponent<platform::Text>()) {
                    // Each row shows its own requirement, while the button is judged on the sum.
                    // Objectives of 2 and 3 for one biome with 4 collected read "4/2" and "4/3",
                    // and advancing still needs 5.
                    text->SetText(std::to_string(CollectedShards(objective.biomeId)) + "/" +
                                  std::to_string(objective.requiredShards));
                }
            }
        }
    }
    const bool canAdvance = CanAdvanceToNextBiome(*currentBiome_);
    // The disabler takes the inverse, true meaning greyed out. The button is set directly only
    // when there is no disabler.
    if (ui::SelectableDisabler* disabler = advanceButtonDisabler.Get()) {
        disabler->ToggleState(!canAdvance);
    } else if (platform::Button* button = advanceButton.Get()) {
        button->SetInteractable(canAdvance);
    }
}

void JourneyUI::EndGame() {
    // Redraws can come here repeatedly, so the flag limits the message to once per component.
    if (!campaignOver_) {
        platform::Logger::Log("Campaign is over: All biomes in all tiers have been completed!");
    }
    campaignOver_ = true;
    if (ui::SelectableDisabler* disabler = advanceButtonDisabler.Get()) {
        disabler->ToggleState(true);
    }
    if (platform::Button* button = advanceButton.Get()) {
        button->SetInteractable(false);
    }
    if (platform::GameObject* quest = questContainer.Get()) {
        quest->SetActive(false);
    }
}

}  // namespace progression
