#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/subscription.h"
#include "platform/tween.h"
#include "platform/ui_graphics.h"
#include "platform/ui_selectables.h"

namespace ui {

/// The biome's progress: three dots (start, checkpoint, safe zone) on a bar. The bar stays at
/// the start until the checkpoint, jumps to the middle there, then follows the steps to the
/// safe zone; the safe-zone reward resets it for the next biome.
class StepProgressBar final : public platform::Component {
public:
    platform::Handle<platform::Slider> progressBar;
    /// 0 the start, 1 the checkpoint, 2 the safe zone.
    std::vector<platform::Handle<platform::Image>> dots;
    /// Seconds of each slide of the bar.
    float fillDuration = 0.5f;
    static constexpr platform::Color dimmedDotColor{0.0f, 0.0f, 0.0f, 0.33f};

    /// The last progress asked for, not clamped (above 1 past the biome's end).
    float targetProgress() const { return targetProgress_; }
    bool checkpointReached() const { return checkpointReached_; }

    void ResetProgress();
    void HandleStepProgress(std::int32_t currentStep);
    void HandleCheckpointReached();
    void HandleSafezoneReached();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SlideTo(float progress);
    void Highlight(std::size_t dot);

    float targetProgress_ = 0.0f;
    bool checkpointReached_ = false;
    platform::Subscription onStep_;
    platform::Subscription onCheckpoint_;
    platform::Subscription onSafezone_;
    platform::Subscription onReward_;
};

}  // namespace ui
