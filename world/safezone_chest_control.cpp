/*
 * Turns a finger held on the chest into a single opening per visit. `Update` tests the pointer
 * against the colliders under it and calls `EndCutScene`, which the timeline condition can call as
 * well; `opened_` lets only the first caller through. The opening then continues in a routine that
 * asks the safe zone for its panel. After `ResetVisit`, touches stay ignored until
 * `SetIsInteractable(true)` is called.
 */
#include "world/safezone_chest_control.h"

#include "platform/cameras.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "world/safezone_chest_timeline_condition.h"
#include "world/safezone_control.h"

namespace world {

void SafezoneChestControl::Awake() {
    if (!timelineCondition) {
        timelineCondition = platform::Handle<SafezoneChestTimelineCondition>(
            GetComponent<SafezoneChestTimelineCondition>());
    }
}

void SafezoneChestControl::SetChestTimelineConditionMet(bool met) {
    if (SafezoneChestTimelineCondition* condition = timelineCondition.Get()) {
        condition->SetConditionMet(met);
    }
}

void SafezoneChestControl::ResetVisit() {
    opened_ = false;
    isInteractable_ = false;
}

void SafezoneChestControl::EndCutScene() {
    // A held finger asks every frame and the cutscene's condition may ask too: the chest
    // opens, and the panel is asked for, once.
    if (opened_) {
        return;
    }
    // Set before the callback runs, so a callback that leads back here stops at the check above.
    opened_ = true;
    if (onChestInteraction) {
        onChestInteraction();
    }
    StartRoutine(ShowPanelAfterDelay());
}

platform::Routine SafezoneChestControl::ShowPanelAfterDelay() {
    co_await platform::WaitForSeconds{0.2f};
    // Looked up after the wait, so no raw pointer is kept across the suspension.
    if (SafezoneControl* zone = safezone.Get()) {
        zone->EndCutScene();
    }
}

void SafezoneChestControl::Update() {
    if (!isInteractable_ || !platform::Input::PointerHeld()) {
        return;
    }
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const platform::Vec2 point =
        camera->FramebufferToWorldPoint(platform::Input::PointerPosition());
    for (platform::Collider2D* hit : platform::Physics2D::OverlapPointAll(
             point, interactablesLayerMask, platform::QueryTriggers::Include)) {
        // Only a collider on this very object counts; one on a child object does not open the
        // chest.
        if (hit != nullptr && &hit->gameObject() == &gameObject()) {
            EndCutScene();
            return;
        }
    }
}

}  // namespace world
