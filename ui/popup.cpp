/*
 * Fills a popup from its config and runs its life: scale and fade in, wait for a button, scale and
 * fade out, then destroy its object. Show and Hide each stop the running tweens before starting
 * their own. The fade carries the completion, not the scale, so the callbacks are timed by
 * fadeDuration. Completions and button listeners reach the popup through a handle, because the
 * callbacks they run may destroy it.
 */
#include "ui/popup.h"

#include <utility>

#include "platform/tween.h"

namespace ui {
namespace {

// Text and visibility go together: an empty string switches the element's object off, and a later
// text brings it back.
void SetShownText(platform::Text* element, const std::string& text) {
    if (element == nullptr) {
        return;
    }
    element->SetText(text);
    element->gameObject().SetActive(!text.empty());
}

}  // namespace

void Popup::Awake() {
    TakeGroup();
}

platform::CanvasGroup& Popup::TakeGroup() {
    // Only the first call sets the alpha to zero. Without this early return Hide would make the
    // popup vanish at once instead of fading it from its current alpha.
    if (platform::CanvasGroup* taken = canvasGroup_.Get()) {
        return *taken;
    }
    platform::CanvasGroup* group = GetComponent<platform::CanvasGroup>();
    if (group == nullptr) {
        group = &gameObject().AddComponent<platform::CanvasGroup>();
    }
    canvasGroup_ = platform::Handle<platform::CanvasGroup>(group);
    // Invisible until the show animation runs, whatever the template set.
    group->SetAlpha(0.0f);
    return *group;
}

void Popup::Configure(const PopupConfig& config) {
    onShowComplete_ = config.onShow;
    onHideComplete_ = config.onHide;
    SetShownText(titleText.Get(), config.title);
    SetShownText(subtitleText.Get(), config.subtitle);
    SetShownText(descriptionText.Get(), config.description);
    if (platform::Image* image = topImage.Get()) {
        image->SetSprite(config.topImage);
        image->gameObject().SetActive(config.topImage != nullptr);
    }
    // The primary button is bound whatever its caption; only the secondary button's visibility
    // follows its text.
    if (platform::Button* button = primaryButton.Get()) {
        BindButton(*button, primaryButtonText.Get(), config.primaryButtonText,
                   config.primaryAction);
    }
    if (platform::Button* button = secondaryButton.Get()) {
        if (config.secondaryButtonText.empty()) {
            button->gameObject().SetActive(false);
        } else {
            BindButton(*button, secondaryButtonText.Get(), config.secondaryButtonText,
                       config.secondaryAction);
            button->gameObject().SetActive(true);
        }
    }
}

void Popup::BindButton(platform::Button& button, platform::Text* label, const std::string& text,
                       std::function<void()> action) {
    if (label != nullptr) {
        label->SetText(text);
    }
    // Configure may run again on the same popup. Without this, one click would run the old action
    // as well as the new one.
    button.onClick.RemoveAllListeners();
    // The listener owns its copy of the action, so the config need not outlive Configure. An empty
    // action makes a button that just closes the popup.
    button.onClick.AddListener([self = platform::Handle<Popup>(this), action = std::move(action)] {
        if (action) {
            action();
        }
        // The action may have closed the popup's scene; only a live popup hides.
        if (Popup* popup = self.Get()) {
            popup->Hide();
        }
    });
}

void Popup::Show() {
    // Shown straight after creation inside a build scope, before Awake has run.
    platform::CanvasGroup& group = TakeGroup();
    gameObject().SetActive(true);
    hiding_ = false;
    group.SetInteractable(true);
    group.SetBlocksRaycasts(true);
    // Also rescues a popup shown again while it hides: the killed fade is the one whose completion
    // would have destroyed it.
    StopAnimations();
    if (platform::RectTransform* container = containerTransform.Get()) {
        // The scale starts from nothing on each Show, while the fade goes on from the alpha the
        // group has now.
        container->SetLocalScale({0.0f, 0.0f});
        platform::UiTweens::Scale(*container, 1.0f, scaleDuration).SetUpdate(true);
    }
    // Both tweens target elements of this popup, so they die with it: a popup destroyed
    // mid-animation never runs its completion.
    platform::UiTweens::Fade(group, 1.0f, fadeDuration)
        .SetUpdate(true)
        .OnComplete([self = platform::Handle<Popup>(this)] {
            Popup* popup = self.Get();
            if (popup != nullptr && popup->onShowComplete_) {
                popup->onShowComplete_();
            }
        });
}

void Popup::Hide() {
    platform::CanvasGroup& group = TakeGroup();
    hiding_ = true;
    // Input ends before the fade starts, so a second click during it cannot run the action again.
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    StopAnimations();
    if (platform::RectTransform* container = containerTransform.Get()) {
        platform::UiTweens::Scale(*container, 0.0f, scaleDuration).SetUpdate(true);
    }
    platform::UiTweens::Fade(group, 0.0f, fadeDuration)
        .SetUpdate(true)
        .OnComplete([self = platform::Handle<Popup>(this)] {
            Popup* popup = self.Get();
            if (popup == nullptr) {
                return;
            }
            // Copied: the callback may replace the popup's own.
            const std::function<void()> onHide = popup->onHideComplete_;
            if (onHide) {
                onHide();
            }
            // Asked for again because onHide may already have destroyed the popup. The object is
            // destroyed only after the callback, which can therefore still use it.
            if (Popup* still = self.Get()) {
                platform::Destroy(still->gameObject());
            }
        });
}

void Popup::StopAnimations() {
    // Read directly rather than through TakeGroup: a group not taken yet has no tween from here to
    // stop.
    if (platform::CanvasGroup* group = canvasGroup_.Get()) {
        platform::Tweens::Kill(group);
    }
    if (platform::RectTransform* container = containerTransform.Get()) {
        platform::Tweens::Kill(container);
    }
}

void Popup::DismissButtons(bool hidePrimary, bool hideSecondary) {
    // These calls only hide: passing false leaves a button as it is and does not bring it back.
    if (platform::Button* button = primaryButton.Get(); hidePrimary && button != nullptr) {
        button->gameObject().SetActive(false);
    }
    if (platform::Button* button = secondaryButton.Get(); hideSecondary && button != nullptr) {
        button->gameObject().SetActive(false);
    }
}

void Popup::UpdateTexts(std::optional<std::string> title, std::optional<std::string> subtitle,
                        std::optional<std::string> description) {
    // A missing value leaves its element alone, while an empty string hides it. Passing nullopt,
    // "" and nullopt hides the subtitle and keeps the title and description.
    if (title) {
        SetShownText(titleText.Get(), *title);
    }
    if (subtitle) {
        SetShownText(subtitleText.Get(), *subtitle);
    }
    if (description) {
        SetShownText(descriptionText.Get(), *description);
    }
}

}  // namespace ui
