/*
 * Drives a slider and a row of dots from game events: 0 after a reset, 0.5 at the checkpoint and 1
 * at the safe zone, with a dot lit at each mark. Steps move the slider only once the checkpoint
 * has been reached, and a granted reward starts the bar over. Slides and highlights first kill the
 * tween already running on their target, so events in quick succession don't pull it two ways.
 */
#include "ui/step_progress_bar.h"

#include <algorithm>

#include "core/events.h"
#include "world/ld.h"

namespace ui {

void StepProgressBar::Start() {
    ResetProgress();
}

void StepProgressBar::OnEnable() {
    onStep_ = core::Events::onStep.Subscribe(*this, &StepProgressBar::HandleStepProgress);
    onCheckpoint_ = core::Events::onCheckpointReached.Subscribe(
        *this, &StepProgressBar::HandleCheckpointReached);
    onSafezone_ =
        core::Events::onSafezoneReached.Subscribe(*this, &StepProgressBar::HandleSafezoneReached);
    onReward_ = core::Events::onRewardGranted.Subscribe(*this, &StepProgressBar::ResetProgress);
}

void StepProgressBar::OnDisable() {
    onStep_.Reset();
    onCheckpoint_.Reset();
    onSafezone_.Reset();
    onReward_.Reset();
}

void StepProgressBar::ResetProgress() {
    targetProgress_ = 0.0f;
    checkpointReached_ = false;
    if (platform::Slider* slider = progressBar.Get()) {
        // Killed before the value is set; a slide still running would overwrite the zero.
        platform::Tweens::Kill(slider);
        slider->SetValue(0.0f);
    }
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (platform::Image* dot = dots[i].Get()) {
            platform::Tweens::Kill(dot);
            // The first dot marks the start, so it is lit from the beginning.
            dot->SetColor(i == 0 ? platform::Color::White() : dimmedDotColor);
            dot->rectTransform().SetLocalScale({1.0f, 1.0f});
        }
    }
}

void StepProgressBar::HandleStepProgress(std::int32_t currentStep) {
    if (!checkpointReached_) {
        return;
    }
    const std::int32_t size = world::LD::biomeSize();
    // Guards the division below.
    if (size <= 0) {
        return;
    }
    // With a biome starting at 100 and 50 long, step 130 gives 30 / 50 = 0.6.
    targetProgress_ = static_cast<float>(static_cast<double>(currentStep - world::LD::biomeStart) /
                                         static_cast<double>(size));
    // Only the slider's value is clamped: step 160 in that biome stores 1.2 but slides to 1.
    SlideTo(std::clamp(targetProgress_, 0.0f, 1.0f));
}

void StepProgressBar::HandleCheckpointReached() {
    targetProgress_ = 0.5f;
    // Lets the step events through from now on; ResetProgress clears it again.
    checkpointReached_ = true;
    Highlight(1);
    SlideTo(0.5f);
}

void StepProgressBar::HandleSafezoneReached() {
    targetProgress_ = 1.0f;
    Highlight(2);
    SlideTo(1.0f);
}

void StepProgressBar::SlideTo(float progress) {
    platform::Slider* slider = progressBar.Get();
    if (slider == nullptr) {
        return;
    }
    platform::Tweens::Kill(slider);
    // The tween runs on after this call, so its callbacks test a handle in case the slider has
    // been destroyed.
    const platform::Handle<platform::Slider> handle(*slider);
    // Starts from the slider's current value, so a slide that was cut short continues without a
    // jump. The target set at the end is what lets Kill find this tween.
    platform::Tween::To([handle] { return handle ? handle->value() : 0.0f; },
                        [handle](float value) {
                            if (platform::Slider* s = handle.Get()) {
                                s->SetValue(value);
                            }
                        },
                        progress, fillDuration)
        .SetTarget(platform::Tweens::TargetOf(*slider));
}

void StepProgressBar::Highlight(std::size_t index) {
    // A bar with fewer dots is allowed; the missing ones are skipped.
    if (index >= dots.size()) {
        return;
    }
    platform::Image* dot = dots[index].Get();
    if (dot == nullptr) {
        return;
    }
    platform::Tweens::Kill(dot);
    const platform::Handle<platform::Image> handle(*dot);
    const auto colour = [handle] { return handle ? handle->color() : platform::Color::White(); };
    const auto setColour = [handle](platform::Color c) {
        if (platform::Image* image = handle.Get()) {
            image->SetColor(c);
        }
    };
    const auto scale = [handle] {
        return handle ? handle->rectTransform().localScale() : platform::Vec2{1.0f, 1.0f};
    };
    const auto setScale = [handle](platform::Vec2 s) {
        if (platform::Image* image = handle.Get()) {
            image->rectTransform().SetLocalScale(s);
        }
    };
    const platform::TweenTarget target = platform::Tweens::TargetOf(*dot);
    // The parts run one after another: the dot turns white, swells to 1.5 and shrinks back to 1,
    // taking 0.24 + 0.2 + 0.2 = 0.64 in all.
    platform::Sequence::Create()
        .Append(platform::Tween::To(colour, setColour, platform::Color::White(), 0.24f))
        .Append(platform::Tween::To(scale, setScale, platform::Vec2{1.5f, 1.5f}, 0.2f)
                    .SetEase(platform::Ease::OutQuad))
        .Append(platform::Tween::To(scale, setScale, platform::Vec2{1.0f, 1.0f}, 0.2f)
                    .SetEase(platform::Ease::InQuad))
        .SetTarget(target);
}

}  // namespace ui
