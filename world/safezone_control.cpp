/*
 * Runs a safe zone from the player's steps. `RecordVisit` must store a biome first; until then
 * `OnStep` ignores every step. The zone's first step then enters it and starts the cutscene, and a
 * step past its end leaves it and resets the cutscene. `EndCutScene` has an effect only between
 * those two moments.
 */
#include "world/safezone_control.h"

#include "core/events.h"
#include "core/game_manager.h"
#include "platform/state_report.h"
#include "platform/time.h"
#include "world/ld.h"
#include "world/safezone_chest_control.h"
#include "world/safezone_chest_timeline_condition.h"
#include "world/timeline_extensions.h"

namespace world {

void SafezoneControl::Awake() {
    if (!cutsceneDirector) {
        cutsceneDirector = platform::Handle<platform::PlayableDirector>(
            GetComponent<platform::PlayableDirector>());
    }
}

void SafezoneControl::OnEnable() {
    onStep_ = core::Events::onStep.Subscribe(*this, &SafezoneControl::OnStep);
    // The callback captures `this`, so `OnDisable` has to remove it by the id kept here.
    stateReportId_ = platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        if (!visit_.valid()) {
            return;
        }
        state["safezone"] = {{"biome", visit_.biome->Id()}, {"tier", static_cast<int>(visit_.tier)},
                             {"start", visit_.start},       {"end", visit_.end},
                             {"inZone", inZone_},           {"enteredAtFrame", enteredAtFrame_},
                             {"panelShown", panelShown_}};
    });
}

void SafezoneControl::OnDisable() {
    onStep_.Reset();
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

void SafezoneControl::RecordVisit() {
    // The values are copied, so the visit keeps its biome and bounds when the layout moves on.
    visit_ = SafezoneVisit{.biome = LD::biome,
                           .tier = LD::currentTier,
                           .biomeIndex = LD::biomeIndex,
                           .start = LD::safezoneStart(),
                           .end = LD::safezoneEnd()};
}

void SafezoneControl::OnStep(std::int32_t step) {
    if (!visit_.valid()) {
        return;
    }
    // With a zone from 100 to 110, step 100 enters, step 110 is still inside and step 111 leaves.
    // `inZone_` keeps a repeated step event from entering or leaving twice.
    if (!inZone_ && step == visit_.start) {
        EnterZone();
        StartTimeline();
    } else if (inZone_ && step > visit_.end) {
        ExitZone();
        ResetTimeline();
    }
}

void SafezoneControl::EnterZone() {
    inZone_ = true;
    panelShown_ = false;
    enteredAtFrame_ = platform::Time::frameCount();
    if (SafezoneChestControl* box = chest.Get()) {
        box->ResetVisit();
        // With a start of 100 and `chestStep` 6 this is the tile at step 106. If the layout holds
        // no such tile, the chest stays where it was.
        if (const TileData* tile = LD::tiles.GetTile(visit_.start + chestStep)) {
            const platform::Vec2 at = tile->GetPosition();
            box->transform().SetPosition({at.x, at.y});
        }
    }
    if (SafezoneChestTimelineCondition* condition = chestCondition.Get()) {
        // `OnStep` starts the cutscene after this method returns, so the new run counts its loops
        // from zero.
        condition->ResetVisit();
    }
    if (onVisitStart) {
        onVisitStart();
    }
    // By now the flags, the chest and the condition describe the new visit, so whatever the state
    // change or `onSafezoneReached` sets off finds them ready.
    core::GameManager::SetGameState(core::GameState::Safezone);
    if (setInputLock) {
        setInputLock(true);
    }
    if (hideHud) {
        hideHud(1.4f);
    }
    core::Events::onSafezoneReached.Trigger();
}

void SafezoneControl::ExitZone() {
    inZone_ = false;
    // The sound manager fades back to the biome's music as Play is entered.
    core::GameManager::SetGameState(core::GameState::Play);
}

void SafezoneControl::StartTimeline() {
    if (platform::PlayableDirector* director = cutsceneDirector.Get()) {
        director->Play();
    }
}

void SafezoneControl::ResetTimeline() {
    if (platform::PlayableDirector* director = cutsceneDirector.Get()) {
        TimelineExtensions::ResetTimeline(*director);
    }
}

void SafezoneControl::EndCutScene() {
    // The chest, the cutscene's condition and the cutscene's own end may all ask: one visit
    // shows one panel, so it grants one shard and one free reroll.
    if (panelShown_ || !inZone_) {
        // The chest asks 0.2 seconds after it opens, so its request can also arrive once the
        // player has left; it is dropped then.
        return;
    }
    panelShown_ = true;
    if (showRewardPanel) {
        showRewardPanel(1.0f);
    }
}

}  // namespace world
