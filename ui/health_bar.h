#pragma once

#include <cstdint>
#include <vector>

#include "core/health_info.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "ui/health_heart.h"

namespace ui {

/// The player's hearts. Heart i is shown exactly when i is below the "maxHealth" stat, and
/// filled when i is below the current health; the last filled heart can carry the bubble
/// gauge. The prebuilt hearts bound what can be shown.
class HealthBar final : public platform::Component {
public:
    /// Prebuilt in the scene, first to last.
    std::vector<platform::Handle<HealthHeart>> hearts;

    /// Shows the bubble gauge on the last filled heart with `fillAmount` clamped to [0, 1];
    /// nothing without a filled heart.
    void UpdateBubbleFill(float fillAmount);
    /// The last heart, from the end, that is shown and filled; nullptr when there is none.
    HealthHeart* GetLastActiveHeart() const;
    /// The "maxHealth" stat, rounded down (0 without stats).
    std::int32_t maxHealth() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnStatsInitialized();
    void UpdateHealthBar(const core::HealthInfo& info);
    /// Heart objects on exactly below the maximum.
    void ApplyMaximum();

    platform::Handle<HealthHeart> lastActiveHeart_;
    platform::Subscription statsInitialized_;
    platform::Subscription onHealth_;
};

}  // namespace ui
