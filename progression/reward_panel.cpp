/*
 * Runs one reward visit from the moment the panel's group is shown until the player leaves. Show
 * grants and saves the shard, then fills the header and the offer; a confirmed reroll draws the
 * offer again. The visit ends through a pick or, with nothing on offer, the Continue button, and
 * both paths meet in FinishVisit. The `picked_` flag ties this together: Show clears it,
 * FinishVisit sets it, and while it is set neither a late reroll nor another click has an effect.
 * The biome and tier come from the safe zone's recorded visit when that is valid, otherwise from
 * the live layout.
 */
#include "progression/reward_panel.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "platform/sprites.h"
#include "platform/state_report.h"
#include "platform/tween.h"
#include "progression/blessing_manager.h"
#include "progression/blessing_reroller.h"
#include "world/ld.h"
#include "world/safezone_control.h"

namespace progression {
namespace {

// An empty name means no picture, so no load is attempted for it.
const platform::Sprite* SpriteOrNone(const std::string& name) {
    return name.empty() ? nullptr : platform::Sprites::Load(name);
}

platform::GameObject* ParentOf(platform::Button& button) {
    platform::Transform* parent = button.transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

// The icon is looked up as a sibling of the button, under their common parent. The result is null
// if any link is absent, and callers then skip the icon work.
platform::RectTransform* IconOf(platform::Button& button) {
    platform::GameObject* parent = ParentOf(button);
    platform::GameObject* icon = parent != nullptr ? parent->transform().Find("Icon") : nullptr;
    return icon != nullptr ? icon->GetComponent<platform::RectTransform>() : nullptr;
}

}  // namespace

void RewardPanel::Awake() {
    // OnPanelShow compares against this handle, so without the fallback a panel left unset would
    // not recognise its own group.
    if (!panel) {
        panel = platform::Handle<platform::CanvasGroup>(GetComponent<platform::CanvasGroup>());
    }
}

void RewardPanel::OnEnable() {
    panelShow_ = core::Events::onPanelShow.Subscribe(*this, &RewardPanel::OnPanelShow);
    if (BlessingReroller* reroller = blessingReroller.Get()) {
        // This callback and the state report below capture `this` directly, which is why OnDisable
        // has to release both.
        rerollConfirmed_ = reroller->onRerollConfirmed.Subscribe([this] { FillOffer(); });
    }
    stateReportId_ = platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        // Adds nothing to the report until there is a biome to reward.
        if (!rewardedBiome()) {
            return;
        }
        nlohmann::ordered_json offered = nlohmann::ordered_json::array();
        for (const auto& blessing : offer_) {
            offered.push_back(blessing->id);
        }
        const BlessingReroller* reroller = blessingReroller.Get();
        state["reward"] = {{"biome", rewardedBiome()->Id()},
                           {"tier", static_cast<int>(rewardedTier())},
                           {"offer", std::move(offered)},
                           {"picked", picked_},
                           {"rerollsUsed", reroller != nullptr ? reroller->rerollsUsed() : 0}};
    });
}

void RewardPanel::OnDisable() {
    panelShow_.Reset();
    rerollConfirmed_.Reset();
    platform::StateReport::Remove(stateReportId_);
    // -1 marks that no report is registered.
    stateReportId_ = -1;
}

std::shared_ptr<const world::Biome> RewardPanel::rewardedBiome() const {
    // Both accessors apply the same test, so the biome and the tier come from the same source.
    if (const world::SafezoneControl* zone = safezone.Get(); zone && zone->visit().valid()) {
        return zone->visit().biome;
    }
    return world::LD::biome;
}

world::TierLevel RewardPanel::rewardedTier() const {
    if (const world::SafezoneControl* zone = safezone.Get(); zone && zone->visit().valid()) {
        return zone->visit().tier;
    }
    return world::LD::currentTier;
}

void RewardPanel::OnPanelShow(platform::CanvasGroup* shown) {
    // The event is shared by panels, so others are filtered out here. The null test matters as
    // well: a null group would otherwise equal an unset `panel`.
    if (shown != nullptr && shown == panel.Get()) {
        Show();
    }
}

void RewardPanel::Show() {
    // Must be cleared before FillOffer, which returns at once while the flag is set and would
    // leave the previous visit's buttons in place.
    picked_ = false;
    if (BlessingReroller* reroller = blessingReroller.Get()) {
        reroller->ResetReroll();
    }
    // Granted before the header is filled, so the count shown includes this visit's shard. Every
    // call grants one, so Show must run once per visit.
    GrantShard();
    FillHeader();
    FillOffer();
}

void RewardPanel::GrantShard() {
    const auto biome = rewardedBiome();
    if (!biome) {
        return;
    }
    core::StoreData& data = core::GameManager::Data();
    // std::find_if: the browser build's standard library has no ranges algorithms.
    auto entry = std::find_if(data.shardProgressions.begin(), data.shardProgressions.end(),
                              [&](const auto& shard) { return shard.biomeId == biome->Id(); });
    // An existing count of 4 becomes 5; a biome seen for the first time gets a new entry starting
    // at 1.
    if (entry != data.shardProgressions.end()) {
        ++entry->collectedShards;
    } else {
        data.shardProgressions.push_back({.biomeId = biome->Id(), .collectedShards = 1});
    }
    if (core::GameManager* manager = core::GameManager::Instance()) {
        manager->SaveData();
    }
    if (analytics::AnalyticsManager* analytics = analytics::AnalyticsManager::Existing()) {
        // Reported only for a recorded visit; the live layout is not used as a substitute here.
        if (const world::SafezoneControl* zone = safezone.Get(); zone && zone->visit().valid()) {
            // Tier and biome index are stored from zero and reported from one: tier 0 at index 2
            // is sent as the biome id followed by "1", with position 3.
            analytics->SetCompletedBiomeTier(
                biome->Id() + std::to_string(static_cast<int>(zone->visit().tier) + 1),
                zone->visit().biomeIndex + 1);
        }
    }
}

void RewardPanel::FillHeader() {
    const auto biome = rewardedBiome();
    if (!biome) {
        return;
    }
    if (platform::Image* image = biomeFragmentImage.Get()) {
        image->SetSprite(SpriteOrNone(biome->fragmentSprite));
    }
    if (platform::Text* name = biomeName.Get()) {
        name->SetColor(biome->themeHighlightColor);
        name->SetText(biome->displayName);
    }
    if (platform::Text* tier = tierLevel.Get()) {
        tier->SetText(world::TierLevelExtensions::ToDisplayName(rewardedTier()));
    }
    platform::Text* count = shardCount.Get();
    if (count == nullptr) {
        return;
    }
    const auto& shards = core::GameManager::Data().shardProgressions;
    const auto entry = std::find_if(shards.begin(), shards.end(), [&](const auto& shard) {
        return shard.biomeId == biome->Id();
    });
    // Without an entry the counter is hidden, so it has to be switched back on below when one
    // exists.
    if (entry == shards.end()) {
        count->gameObject().SetActive(false);
        return;
    }
    count->gameObject().SetActive(true);
    count->SetColor(biome->themeHighlightColor);
    count->SetText(std::to_string(entry->collectedShards) + " times");
}

// Dropping the old listeners keeps a refilled button from also applying the blessing of the
// previous draw. The continue button is always hidden here, and FillOffer shows it again only when
// needed.
void RewardPanel::ClearButtons(bool interactable) {
    for (const auto& handle : rewardButtons) {
        if (platform::Button* button = handle.Get()) {
            button->onClick.RemoveAllListeners();
            button->SetInteractable(interactable);
        }
    }
    if (platform::Button* button = continueButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->gameObject().SetActive(false);
    }
}

void RewardPanel::FillOffer() {
    // A reroll confirmed after the visit has ended must not bring the buttons back to life.
    if (picked_) {
        return;
    }
    ClearButtons(true);
    BlessingManager* manager = blessingManager.Get();
    // Asks for one blessing per button but may receive fewer. Without a manager the offer is
    // empty, which leads to the Continue button.
    offer_ = manager != nullptr
                 ? manager->GetRandomBalanced(static_cast<std::int32_t>(rewardButtons.size()))
                 : std::vector<std::shared_ptr<Blessing>>{};
    for (std::size_t i = 0; i < rewardButtons.size(); ++i) {
        platform::Button* button = rewardButtons[i].Get();
        if (button == nullptr) {
            continue;
        }
        // The whole slot is shown or hidden, description and icon included; a button without a
        // parent stands in for its own slot.
        platform::GameObject* slot = ParentOf(*button);
        // A shorter offer leaves its extra buttons hidden and unbound.
        if (i >= offer_.size()) {
            (slot != nullptr ? *slot : button->gameObject()).SetActive(false);
            continue;
        }
        (slot != nullptr ? *slot : button->gameObject()).SetActive(true);
        const std::shared_ptr<Blessing> blessing = offer_[i];
        if (slot != nullptr) {
            if (auto* text = slot->GetComponentInChildren<platform::Text>(true)) {
                text->SetText(blessing->description);
            }
        }
        if (platform::RectTransform* icon = IconOf(*button)) {
            // An earlier pick may have left this icon raised or still moving. The tween is stopped
            // first, as it would otherwise overwrite the reset height.
            platform::Tweens::Kill(icon);
            icon->SetAnchoredPosition({icon->anchoredPosition().x, 0.0f});
            if (auto* image = icon->gameObject().GetComponent<platform::Image>()) {
                // The manager cannot be null here, since only a manager can have supplied the
                // blessing at this index.
                image->SetSprite(SpriteOrNone(manager->GetCategoryIcon(blessing->category)));
            }
        }
        button->onClick.AddListener([this, blessing, button] { Pick(blessing, button); });
    }
    if (offer_.empty()) {
        // Every blessing is capped: the visit still needs a way out.
        if (platform::Button* button = continueButton.Get()) {
            button->gameObject().SetActive(true);
            button->onClick.AddListener([this] {
                if (!picked_) {
                    // Leaves without a blessing, so the healing, the floating text and the
                    // completion report in Pick are skipped.
                    ClearButtons(false);
                    FinishVisit();
                }
            });
        }
    }
}

void RewardPanel::Pick(const std::shared_ptr<Blessing>& blessing, platform::Button* button) {
    if (picked_) {
        return;
    }
    // Listeners go before the blessing is applied, because `picked_` is not set until FinishVisit.
    ClearButtons(false);
    if (BlessingManager* manager = blessingManager.Get()) {
        manager->OnBlessed(*blessing);
    }
    if (platform::RectTransform* icon = button != nullptr ? IconOf(*button) : nullptr) {
        const float from = icon->anchoredPosition().y;
        // The tween can outlast the icon, so it works through a handle: once that is empty, reads
        // give 0 and writes do nothing. An icon resting at 0 rises to 50, quickly at first and
        // then slowing.
        const platform::Handle<platform::RectTransform> rising(icon);
        platform::Tween::To([rising] { return rising ? rising->anchoredPosition().y : 0.0f; },
                            [rising](float y) {
                                if (platform::RectTransform* rect = rising.Get()) {
                                    rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
                                }
                            },
                            from + 50.0f, 0.4f)
            .SetEase(platform::Ease::OutQuint)
            .SetUpdate(true)
            .SetTarget(platform::Tweens::TargetOf(*icon));
    }
    if (analytics::AnalyticsManager* analytics = analytics::AnalyticsManager::Existing()) {
        const BlessingReroller* reroller = blessingReroller.Get();
        // Without a reroller the reroll flag is reported as false.
        analytics->LogLevelCompleted(blessing->description,
                                     reroller != nullptr && reroller->HasUsedReroll());
    }
    // The visit is closed first, and the heal and its text follow, each only if the scene has
    // bound it.
    FinishVisit();
    if (healPlayer) {
        healPlayer(1);
    }
    if (showFloatingText) {
        showFloatingText("Heal +1");
    }
}

void RewardPanel::FinishVisit() {
    // Set before the event is raised, so a listener that leads back into FillOffer or Pick finds
    // the visit already closed.
    picked_ = true;
    core::Events::onRewardGranted.Trigger();
    if (setInputLock) {
        setInputLock(false);
    }
    if (hidePanel) {
        hidePanel(1.0f);
    }
    if (showHud) {
        showHud(1.5f);
    }
}

}  // namespace progression
