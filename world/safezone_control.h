#pragma once

#include <cstdint>
#include <functional>

#include "platform/objects.h"
#include "platform/sprites.h"
#include "platform/subscription.h"
#include "platform/timeline.h"
#include "world/safezone_visit.h"

namespace world {

class SafezoneChestControl;
class SafezoneChestTimelineCondition;

/// The safe-zone scenery's controller. It records the visit when the scenery moves into place,
/// and plays the zone for the player: on the zone's first step it enters the zone (state
/// `Safezone`, input locked, HUD hidden, `onSafezoneReached`) and starts the cutscene; the
/// chest's cutscene end shows the reward panel, once per visit; past the zone's last step it
/// leaves (state `Play`) and resets the cutscene for the next zone. Adds "safezone" (the
/// recorded visit) to the state report while it is active.
class SafezoneControl final : public platform::Component {
public:
    platform::Handle<platform::SpriteRenderer> biomeExit;
    platform::Handle<platform::SpriteRenderer> biomeEntrance;
    platform::Handle<platform::SpriteRenderer> fragmentIcon;
    float fadeDuration = 1.5f;
    /// Found on this object when it wakes unless set.
    platform::Handle<platform::PlayableDirector> cutsceneDirector;
    platform::Handle<SafezoneChestControl> chest;
    platform::Handle<SafezoneChestTimelineCondition> chestCondition;
    /// The chest stands on the zone's tile this many steps after its first.
    std::int32_t chestStep = 6;
    /// Locks or unlocks the player's input, releasing a held jump (bound by the scene).
    std::function<void(bool locked)> setInputLock;
    /// The run interface's fades (bound by the scene).
    std::function<void(float seconds)> showHud;
    std::function<void(float seconds)> hideHud;
    std::function<void(float seconds)> showRewardPanel;
    /// Puts the zone's props back for a new visit (bound by the scene).
    std::function<void()> onVisitStart;

    /// Remembers the biome being completed, its tier and the zone's steps (from the layout
    /// now, before it moves on to the next biome).
    void RecordVisit();
    /// The visit recorded last: what the reward and the reports name.
    const SafezoneVisit& visit() const { return visit_; }

    void EnterZone();
    void ExitZone();
    void StartTimeline();
    void ResetTimeline();
    /// Shows the reward panel with a 1-second fade, once per visit.
    void EndCutScene();
    bool panelShown() const { return panelShown_; }
    bool inZone() const { return inZone_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStep(std::int32_t step);

    SafezoneVisit visit_;
    bool inZone_ = false;
    bool panelShown_ = false;
    // The frame the zone was last entered (-1 before), for the state report.
    int enteredAtFrame_ = -1;
    platform::Subscription onStep_;
    int stateReportId_ = -1;
};

}  // namespace world
