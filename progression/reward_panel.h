#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/ui.h"
#include "progression/blessing.h"
#include "world/biome.h"
#include "world/tier_level.h"

namespace world {
class SafezoneControl;
}

namespace progression {

class BlessingManager;
class BlessingReroller;

/// The safe zone's reward panel. Shown (its group raised through `onPanelShow`), it starts a
/// visit: the completed biome's shard is granted and saved at once, the header names that
/// biome and tier, and a balanced offer fills the reward buttons. A pick applies the
/// blessing, heals one heart, gives the controls back and fades to the HUD; only the first
/// click of a visit counts. With nothing to offer a "Continue" button ends the visit.
class RewardPanel final : public platform::Component {
public:
    platform::Handle<BlessingManager> blessingManager;
    platform::Handle<BlessingReroller> blessingReroller;
    /// The panel's own group (what `onPanelShow` carries); none: the group on this object.
    platform::Handle<platform::CanvasGroup> panel;
    /// Whose recorded visit names the biome and tier; none: the live layout.
    platform::Handle<world::SafezoneControl> safezone;
    platform::Handle<platform::Image> biomeFragmentImage;
    platform::Handle<platform::Text> biomeName;
    platform::Handle<platform::Text> tierLevel;
    platform::Handle<platform::Text> shardCount;
    /// One per offered blessing. A button's parent holds the description (its first text)
    /// and the category icon (a child named "Icon").
    std::vector<platform::Handle<platform::Button>> rewardButtons;
    /// Shown instead of the offer when no blessing can be offered.
    platform::Handle<platform::Button> continueButton;

    // What a pick does beyond the blessing (bound by the scene).
    std::function<void(float seconds)> hidePanel;
    std::function<void(float seconds)> showHud;
    std::function<void(bool locked)> setInputLock;
    std::function<void(std::int32_t amount)> healPlayer;
    std::function<void(const std::string& text)> showFloatingText;

    /// Starts a visit (what showing the panel does).
    void Show();
    /// Fills the buttons with a fresh balanced draw.
    void FillOffer();
    /// The biome and tier being rewarded.
    std::shared_ptr<const world::Biome> rewardedBiome() const;
    world::TierLevel rewardedTier() const;
    const std::vector<std::shared_ptr<Blessing>>& offer() const { return offer_; }
    /// True once the visit's pick (or Continue) was taken.
    bool picked() const { return picked_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPanelShow(platform::CanvasGroup* shown);
    void GrantShard();
    void FillHeader();
    void Pick(const std::shared_ptr<Blessing>& blessing, platform::Button* button);
    void FinishVisit();
    void ClearButtons(bool interactable);

    std::vector<std::shared_ptr<Blessing>> offer_;
    bool picked_ = false;
    platform::Subscription panelShow_;
    platform::Subscription rerollConfirmed_;
    int stateReportId_ = -1;
};

}  // namespace progression
