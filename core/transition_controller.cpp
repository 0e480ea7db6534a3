/*
 * Animates the overlay's panel and logo by tweening plain floats that the getters expose. SlideUp
 * and SlideDown both make sure Start has run, then build a sequence from a panel tween and a logo
 * tween. The pulse started by SlideUp loops without end, so it stops only through KillAllTweens.
 */
#include "core/transition_controller.h"

#include "platform/tween.h"

namespace core {
namespace {

// Every animation of the overlay targets its controller, so one Kill stops them all, and
// none outlives the overlay.
platform::TweenTarget TargetOf(TransitionController& controller) {
    platform::Handle<TransitionController> handle(controller);
    // The key is the same pointer that KillAllTweens passes to Kill, so the two must stay in step.
    return {.key = &controller, .alive = [handle] { return static_cast<bool>(handle); }};
}

}  // namespace

void TransitionController::Start() {
    // SlideUp may already have run this; a second pass would throw the panel back below the screen
    // in mid-slide.
    if (started_) {
        return;
    }
    started_ = true;
    fullHeight_ = panelHeight + 500.0f;
    panelY_ = -fullHeight_;
}

void TransitionController::OnDestroy() {
    KillAllTweens();
}

void TransitionController::StartPulse() {
    logoAlpha_ = 0.15f;
    // With the defaults each fade lasts (1.0 - 0.3) * 0.5 = 0.35 s.
    platform::Tween::Fade([this] { return logoAlpha_; }, [this](float a) { logoAlpha_ = a; }, 1.0f,
                          (slideDuration - slideDelay) * 0.5f, TargetOf(*this))
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetUpdate(true);
}

void TransitionController::SlideUp() {
    // A slide can be asked for before the first frame started the overlay.
    Start();
    StartPulse();
    auto panel = platform::Tween::To([this] { return panelY_; }, [this](float y) { panelY_ = y; },
                                     0.0f, slideDuration)
                     .SetEase(platform::Ease::OutQuad)
                     .SetTarget(TargetOf(*this));
    // Relative, so SlideDown's -1200 cancels this +1200. By default it runs from 0.15 s to 1.15 s,
    // ending after the panel.
    auto logo = platform::Tween::To([this] { return logoY_; }, [this](float y) { logoY_ = y; },
                                    1200.0f, slideDuration)
                    .SetRelative()
                    .SetEase(platform::Ease::InOutQuad)
                    .SetTarget(TargetOf(*this));
    platform::Sequence::Create()
        .Insert(0.0f, panel)
        .Insert(slideDelay * 0.5f, logo)
        .SetTarget(TargetOf(*this))
        .SetUpdate(true);
}

void TransitionController::SlideDown() {
    Start();
    auto panel = platform::Tween::To([this] { return panelY_; }, [this](float y) { panelY_ = y; },
                                     -fullHeight_, slideDuration)
                     .SetEase(platform::Ease::InQuad)
                     .SetTarget(TargetOf(*this));
    auto logo = platform::Tween::To([this] { return logoY_; }, [this](float y) { logoY_ = y; },
                                    -1200.0f, slideDuration * 0.5f)
                    .SetRelative()
                    .SetEase(platform::Ease::InOutQuad)
                    .SetTarget(TargetOf(*this));
    // By default the logo starts at 0.6 s and ends at 1.1 s, so completion comes after the panel's
    // 1 s.
    platform::Sequence::Create()
        .Insert(0.0f, panel)
        .Insert(slideDelay * 2.0f, logo)
        .SetTarget(TargetOf(*this))
        .SetUpdate(true)
        .OnComplete([this] { KillAllTweens(); });
}

void TransitionController::KillAllTweens() {
    platform::Tweens::Kill(this);
}

}  // namespace core
