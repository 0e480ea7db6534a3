#include "core/transition_manager.h"

#include "core/scene_loader.h"
#include "core/transition_controller.h"
#include "platform/log.h"
#include "platform/scenes.h"

namespace core {

TransitionController* TransitionManager::transitionController() const {
    return controller_.Get();
}

void TransitionManager::TransitionToScene(std::string_view sceneName) {
    if (transitionInstance_) {
        return;
    }
    platform::GameObject* overlay =
        platform::Templates::Instantiate(transitionTemplate, &transform());
    TransitionController* controller =
        overlay ? overlay->GetComponentInChildren<TransitionController>(true) : nullptr;
    if (controller == nullptr) {
        // Without its overlay the player still gets to the scene, only without the slide.
        platform::Logger::LogError("[Transition] The template \"" + transitionTemplate +
                                   "\" has no TransitionController; loading without a transition.");
        if (overlay != nullptr) {
            platform::Destroy(*overlay);
        }
        SceneLoader::Load(sceneName);
        return;
    }
    transitionInstance_ = overlay->handle();
    controller_ = platform::Handle<TransitionController>(controller);
    StartRoutine(TransitionRoutine(std::string(sceneName)));
}

platform::Routine TransitionManager::TransitionRoutine(std::string sceneName) {
    isTransitioning_ = true;
    OnTransitionStart.Trigger();
    co_await platform::NextFrame{};

    // The waits run on real time: a transition asked for while the game is paused (time
    // scale 0) must still end.
    const float slideDuration = controller_ ? controller_->slideDuration : 1.0f;
    if (TransitionController* controller = controller_.Get()) {
        controller->SlideUp();
    }
    auto operation = platform::SceneManager::LoadSceneAsync(sceneName);
    operation->allowSceneActivation = false;
    co_await platform::WaitForSecondsRealtime{slideDuration + 0.1f};

    operation->allowSceneActivation = true;
    // A named awaitable: g++ 12 destroys a temporary one holding a lambda twice.
    platform::WaitUntil loaded{[operation] { return operation->isDone(); }};
    co_await loaded;

    if (TransitionController* controller = controller_.Get()) {
        controller->SlideDown();
    }
    co_await platform::WaitForSecondsRealtime{slideDuration};

    isTransitioning_ = false;
    OnTransitionEnd.Trigger();
    if (platform::GameObject* overlay = transitionInstance_.Get()) {
        platform::Destroy(*overlay);
    }
    transitionInstance_.Reset();
    controller_.Reset();
}

}  // namespace core
