#pragma once

#include <functional>

#include "platform/objects.h"
#include "platform/physics_layer_mask.h"
#include "platform/routines.h"

namespace world {

class SafezoneChestTimelineCondition;
class SafezoneControl;

/// The chest in the safe zone. While interactable, a finger held on it opens it; the cutscene's
/// condition opens it too after enough loops. Opening runs `onChestInteraction` and, 0.2
/// seconds later, asks the safe zone to show the reward panel. A chest opens once per visit,
/// however long the finger stays on it.
class SafezoneChestControl final : public platform::Component {
public:
    /// Layers whose colliders count as the chest when tapped; every layer but layer 2.
    platform::LayerMask interactablesLayerMask = platform::LayerMask::AllBut(2);
    /// What opening the chest does (the scene binds it).
    std::function<void()> onChestInteraction;
    platform::Handle<SafezoneChestTimelineCondition> timelineCondition;
    platform::Handle<SafezoneControl> safezone;

    void SetIsInteractable(bool interact) { isInteractable_ = interact; }
    bool isInteractable() const { return isInteractable_; }
    void SetChestTimelineConditionMet(bool met);
    /// Opens the chest (once per visit).
    void EndCutScene();
    bool opened() const { return opened_; }
    /// A new visit: closed and not interactable.
    void ResetVisit();

    void Awake() override;
    void Update() override;

private:
    platform::Routine ShowPanelAfterDelay();

    bool isInteractable_ = false;
    bool opened_ = false;
};

}  // namespace world
