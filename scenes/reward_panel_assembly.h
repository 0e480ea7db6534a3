#pragma once

#include <functional>

#include "platform/objects.h"
#include "platform/ui.h"

namespace progression {
class RewardPanel;
class BlessingReroller;
class BlessingManager;
}  // namespace progression
namespace world {
class SafezoneControl;
}

namespace scenes {

struct RewardPanelDef {
    /// The run interface's reward panel to fill; none: a panel on a canvas of its own.
    platform::Handle<platform::CanvasGroup> panel;
    platform::Handle<world::SafezoneControl> safezone;
    std::function<void(float)> showHud;
    std::function<void(float)> hidePanel;
    std::function<void(bool)> setInputLock;
    std::function<void(int)> healPlayer;
    std::function<void(const std::string&)> showFloatingText;
};

struct RewardPanelObjects {
    platform::Handle<platform::CanvasGroup> panel;
    platform::Handle<progression::RewardPanel> rewardPanel;
    platform::Handle<progression::BlessingReroller> reroller;
    platform::Handle<progression::BlessingManager> blessings;
};

/// Builds the run's blessing manager and the safe zone's reward panel, hidden: the shard and biome
/// header, three reward buttons (description and category icon each), the Continue button for an
/// empty offer, and the reroll buttons (advertisement first, gems after).
RewardPanelObjects BuildRewardPanel(const RewardPanelDef& def);

}  // namespace scenes
