#pragma once

#include <string>
#include <string_view>

#include "core/game_event.h"
#include "core/singleton.h"
#include "platform/routines.h"

namespace core {

class TransitionController;

/// Covers a scene change with the sliding overlay. Lives on the "Bootables" set, so it and its
/// overlay survive the change. One transition at a time: requests while one runs are ignored.
class TransitionManager final : public Singleton<TransitionManager> {
public:
    /// The object template of the overlay (it carries a TransitionController).
    std::string transitionTemplate = "Transition";

    /// Starts a transition to `sceneName` unless an overlay exists already.
    void TransitionToScene(std::string_view sceneName);

    bool IsTransitioning() const { return isTransitioning_; }
    /// The overlay's controller while a transition runs, else nullptr.
    TransitionController* transitionController() const;

    /// When a transition begins, and when it has finished (the new scene is in place and the
    /// panel is out of view).
    GameEvent<> OnTransitionStart;
    GameEvent<> OnTransitionEnd;

private:
    platform::Routine TransitionRoutine(std::string sceneName);

    platform::Handle<platform::GameObject> transitionInstance_;
    platform::Handle<TransitionController> controller_;
    bool isTransitioning_ = false;
};

}  // namespace core
