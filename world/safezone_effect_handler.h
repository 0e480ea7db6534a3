#pragma once

#include <functional>

#include "core/game_state.h"
#include "platform/objects.h"
#include "platform/subscription.h"

namespace world {

/// A hint effect of the safe zone (bound by the scene: play and stop), shown while the player
/// idles in the zone and stopped as soon as the player acts or the state leaves `Safezone`.
class SafezoneEffectHandler final : public platform::Component {
public:
    std::function<void()> play;
    std::function<void()> stop;
    /// Whether the player idles now (bound by the scene to the idle timer).
    std::function<bool()> isIdle;

    bool isRunning() const { return isRunning_; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play();
    void Stop();
    void OnGameStateChanged(core::GameState state);

    bool isRunning_ = false;
    platform::Subscription stateChanged_;
};

}  // namespace world
