/*
 * Plays the opening of the menu background and then leaves the trees swinging. `Start` hides the
 * home page and raises the ground; the end of that tween shows the page and starts the sway.
 * Without a ground, or with no positive duration, both happen at once.
 */
#include "ui/home_landscape.h"

namespace ui {
namespace {

void Sway(platform::RectTransform& tree, float angle, float period) {
    const auto handle = platform::Handle<platform::RectTransform>(&tree);
    // Starting at one extreme makes each swing cover the full arc: an angle of 3 runs from -3 to 3
    // and back.
    tree.transform().SetLocalRotation(-angle);
    platform::Tween::To([handle] { return handle ? handle->transform().localRotation() : 0.0f; },
                        [handle](float degrees) {
                            if (handle) {
                                handle->transform().SetLocalRotation(degrees);
                            }
                        },
                        angle, period)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetUpdate(true)
        .SetTarget(platform::UiTweens::TargetOf(tree));
}

}  // namespace

void HomeLandscape::Start() {
    HideHome();
    const auto self = platform::Handle<HomeLandscape>(this);
    platform::RectTransform* rising = ground.Get();
    if (rising == nullptr || introDuration <= 0.0f) {
        ShowHome();
        Loop();
        return;
    }
    // The resting place is read before the ground is lowered, so the tween returns it exactly
    // there: a rest y of 40 starts at -260.
    const platform::Vec2 rest = rising->anchoredPosition();
    rising->SetAnchoredPosition({rest.x, rest.y - 300.0f});
    platform::UiTweens::AnchorPos(*rising, rest, introDuration)
        .SetEase(platform::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([self] {
            if (HomeLandscape* landscape = self.Get()) {
                landscape->ShowHome();
                landscape->Loop();
            }
        });
}

void HomeLandscape::HideHome() {
    if (Page* page = homePage.Get()) {
        page->Hide(0.0f);
    }
}

void HomeLandscape::ShowHome() {
    if (Page* page = homePage.Get()) {
        page->Show(page->animationSpeed);
    }
}

void HomeLandscape::Loop() {
    // A second call would otherwise put a second endless tween on each tree.
    if (looping_) {
        return;
    }
    looping_ = true;
    if (platform::RectTransform* tree = treeLeft.Get()) {
        Sway(*tree, swayAngle, swayPeriod);
    }
    if (platform::RectTransform* tree = treeRight.Get()) {
        // The negated angle starts this tree at the opposite extreme, and the longer period, 1.84
        // seconds for the default 1.6, keeps the two from swinging in step.
        Sway(*tree, -swayAngle, swayPeriod * 1.15f);
    }
}

}  // namespace ui
