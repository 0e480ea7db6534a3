/*
 * Moves the hands a fraction of the way towards the player's tile each frame.
 */
#include "hazards/troll_hand_coordinator.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/time.h"

namespace hazards {

platform::Vec2 TrollHandCoordinator::Target(platform::Vec2 player) {
    // nearbyint rounds halves to even under the default rounding mode.
    return {static_cast<float>(std::nearbyint(player.x)), std::clamp(player.y, -2.0f, 2.0f)};
}

void TrollHandCoordinator::Update() {
    platform::GameObject* player = playerTransform.Get();
    if (player == nullptr) {
        platform::Logger::LogWarning("Player's Transform reference is not set in the script!");
        return;
    }
    const platform::Vec2 target = Target(player->transform().position());
    const platform::Vec2 here = transform().position();
    // At speed 5 a 0.02 second frame covers a tenth of the gap; without the clamp, frames over 0.2
    // seconds would overshoot.
    const float t = std::clamp(followSpeed * platform::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetPosition({here.x + (target.x - here.x) * t, here.y + (target.y - here.y) * t});
}

}  // namespace hazards
