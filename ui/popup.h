#pragma once

#include <optional>
#include <string>

#include "platform/objects.h"
#include "platform/ui.h"
#include "ui/popup_config.h"

namespace ui {

/// A modal notice or question: texts, a picture and up to two buttons on a container that
/// scales and fades in, and out again before the popup destroys itself. Every button runs its
/// action and then hides the popup. Animations run on unscaled time, so popups work while the
/// game is paused. Never reused: one object per `PopupFactory` call.
///
/// The references below are set by the template that builds the popup; a missing one is
/// skipped wherever the popup would use it.
class Popup : public platform::Component {
public:
    platform::Handle<platform::RectTransform> containerTransform;
    float scaleDuration = 0.3f;
    float fadeDuration = 0.3f;
    platform::Handle<platform::Text> titleText;
    platform::Handle<platform::Text> subtitleText;
    platform::Handle<platform::Text> descriptionText;
    platform::Handle<platform::Image> topImage;
    platform::Handle<platform::Button> primaryButton;
    platform::Handle<platform::Button> secondaryButton;
    platform::Handle<platform::Text> primaryButtonText;
    platform::Handle<platform::Text> secondaryButtonText;

    /// Takes (or adds) the popup's group and makes it transparent.
    void Awake() override;

    virtual void Configure(const PopupConfig& config);
    /// Activates the popup, takes input, scales the container from 0 to 1 and fades in.
    virtual void Show();
    /// Stops taking input at once, scales and fades out, then runs `onHide` and destroys the
    /// popup's object.
    virtual void Hide();

    /// Hides the chosen buttons (each only if present).
    void DismissButtons(bool hidePrimary, bool hideSecondary);
    /// For each text given: set it, and show its element when non-empty or hide it when empty.
    /// A text not given leaves its element as it is.
    void UpdateTexts(std::optional<std::string> title, std::optional<std::string> subtitle,
                     std::optional<std::string> description);

    platform::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }
    /// Showing, shown or hiding; false once the hide has started.
    bool isHiding() const { return hiding_; }

protected:
    /// Sets the label, drops every click listener and adds one that runs `action`, then hides.
    void BindButton(platform::Button& button, platform::Text* label, const std::string& text,
                    std::function<void()> action);

private:
    platform::CanvasGroup& TakeGroup();
    void StopAnimations();

    platform::Handle<platform::CanvasGroup> canvasGroup_;
    std::function<void()> onShowComplete_;
    std::function<void()> onHideComplete_;
    bool hiding_ = false;
};

/// A question or notice with up to two buttons.
class DialogPopup final : public Popup {};

}  // namespace ui
