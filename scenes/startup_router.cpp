/*
 * Starts a coroutine that waits out the hold in real time, picks the destination from the saved
 * data, then shows the prologue or loads a scene.
 */
#include "scenes/startup_router.h"

#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "onboarding/launch_destination.h"

namespace scenes {

void StartupRouter::Start() {
    StartRoutine(Route());
}

platform::Routine StartupRouter::Route() {
    if (holdSeconds > 0.0f) {
        co_await platform::WaitForSecondsRealtime{holdSeconds};
    }
    const onboarding::LaunchDestination destination =
        onboarding::ChooseLaunchDestination(core::GameManager::Data());
    if (destination == onboarding::LaunchDestination::Prologue) {
        // With no prologue manager to show, control falls through to the scene load below.
        if (onboarding::PrologueManager* shown = prologue.Get()) {
            shown->ShowPrologue();
            co_return;
        }
    }
    core::SceneLoader::Load(onboarding::SceneOf(destination));
}

}  // namespace scenes
