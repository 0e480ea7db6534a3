/*
 * Shows the prologue, loads the next scene behind it and leaves once the player or the autoplay
 * bot confirms. `ShowPrologue` starts the `PrepareNextScene` routine, which ends by setting either
 * `sceneReady_` or `loadFailed_`. `LoadNextScene` refuses to leave until one of the two is set,
 * and uses them to choose between completing the prepared load and loading the scene directly.
 */
#include "onboarding/prologue_manager.h"

#include "core/game_manager.h"
#include "core/scene_loader.h"
#include "platform/log.h"
#include "platform/routines.h"
#include "platform/time.h"
#include "player/autoplay.h"

namespace onboarding {

void PrologueManager::ShowPrologue() {
    if (shown_) {
        return;
    }
    shown_ = true;
    if (platform::GameObject* content = prologueContent.Get()) {
        content->SetActive(true);
    }
    if (platform::Button* button = confirmButton.Get()) {
        confirmClicked_ = button->onClick.Subscribe([this] { LoadNextScene(); });
    }
    StartRoutine(PrepareNextScene());
}

// Polls the load once a frame. A progress of 0.9 already counts as ready, because the load was
// started with `false` and is finished later by `CompleteLoading`; 0.89 waits another frame.
platform::Routine PrologueManager::PrepareNextScene() {
    co_await platform::WaitForSeconds{loadDelay};
    core::SceneLoader::StartLoading(nextScene, false);
    while (!sceneReady_ && !loadFailed_) {
        const platform::SceneLoadOperation* load = core::SceneLoader::asyncLoadOperation();
        if (load == nullptr || load->failed()) {
            // Waiting on would leave the confirm button refused forever.
            platform::Logger::LogError("Next scene \"" + nextScene +
                                       "\" failed to load in the background; it will be loaded "
                                       "directly on confirmation.");
            core::SceneLoader::ResetLoading();
            loadFailed_ = true;
        } else if (load->isDone() || load->progress() >= 0.9f) {
            platform::Logger::Log("Next scene is ready.");
            sceneReady_ = true;
        } else {
            co_await platform::NextFrame{};
        }
    }
}

void PrologueManager::LoadNextScene() {
    if (leaving_) {
        return;
    }
    if (!sceneReady_ && !loadFailed_) {
        platform::Logger::LogWarning("Next scene is not yet fully loaded.");
        return;
    }
    // Set before the save and the scene change, so a second press neither saves again nor starts
    // another change.
    leaving_ = true;
    core::GameManager::Data().prologueShown = true;
    if (core::GameManager* manager = core::GameManager::Instance()) {
        manager->SaveData();
    }
    if (platform::Button* button = confirmButton.Get()) {
        button->SetInteractable(false);
    }
    if (loadFailed_) {
        core::SceneLoader::Load(nextScene);
    } else {
        core::SceneLoader::CompleteLoading();
    }
}

// `shownFor_` runs on unscaled time and is not reset, so a load slower than `autoplayDelay` is
// confirmed on the first update that finds it ready.
void PrologueManager::Update() {
    if (!shown_ || leaving_ || !player::AutoplayEnabled()) {
        return;
    }
    // The bot confirms as a player would, through the button when there is one.
    shownFor_ += platform::Time::unscaledDeltaTime();
    if (shownFor_ < autoplayDelay || !(sceneReady_ || loadFailed_)) {
        return;
    }
    if (platform::Button* button = confirmButton.Get();
        button != nullptr && button->IsInteractable()) {
        button->Press();
    } else {
        LoadNextScene();
    }
}

void PrologueManager::OnDestroy() {
    confirmClicked_.Reset();
}

}  // namespace onboarding
