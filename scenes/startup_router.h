#pragma once

#include "onboarding/prologue_manager.h"
#include "platform/objects.h"

namespace scenes {

/// Sends the player on from the start scene, once, after the start scene has been on screen
/// for `holdSeconds` of real time (the start-up splash): to the prologue on the very first
/// launch, else straight to the scene the save record's flags name.
class StartupRouter final : public platform::Component {
public:
    float holdSeconds = 0.5f;
    /// Shows the prologue; without one a first launch goes straight to the tutorial.
    platform::Handle<onboarding::PrologueManager> prologue;

    void Start() override;

private:
    platform::Routine Route();
};

}  // namespace scenes
