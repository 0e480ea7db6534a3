/*
 * Shows popups through the factory and follows them from fade in over button press to fade out,
 * checking what is visible and which callbacks run. SetUp registers the templates, then builds the
 * popup layer that carries the factory. A press or Hide cuts off input at once, while onShow and
 * onHide wait for the animation, so checks are placed before and after Settle. A popup is
 * destroyed once it is hidden, so tests that look past that point hold a handle and not the raw
 * pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sprites.h"
#include "platform/time.h"
#include "ui/menu_test_env.h"
#include "ui/popup_factory.h"

namespace ui {
namespace {

using testing::Child;

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPopupTemplates();
        factory_ = platform::Handle<PopupFactory>(&BuildPopupLayer());
        // Lets the new layer wake before a test asks it for a popup.
        env_.Frames(1);
    }

    testing::MenuEnv env_;
    platform::Handle<PopupFactory> factory_;
};

// A path that leads nowhere counts as not shown, so EXPECT_FALSE accepts a missing child as well
// as an inactive one. Only the child's own flag is read, not those of its parents.
bool Shown(platform::GameObject& popup, const std::string& path) {
    platform::GameObject* child = Child(popup, path);
    return child != nullptr && child->activeSelf();
}

TEST_F(PopupTest, TitleAndPrimaryOnlyHideTheRestAndThePrimaryClosesWithoutAction) {
    int hidden = 0;
    // No primaryAction is given, so the press further down has to close the popup by itself.
    DialogPopup* popup = factory_->ShowDialogPopup(
        {.title = "Quit?", .primaryButtonText = "Ok", .onHide = [&] { ++hidden; }});
    ASSERT_NE(popup, nullptr);
    platform::GameObject& object = popup->gameObject();
    EXPECT_EQ(object.name(), "Popup");
    EXPECT_TRUE(Shown(object, "Container/Title"));
    EXPECT_FALSE(Shown(object, "Container/Subtitle"));
    EXPECT_FALSE(Shown(object, "Container/Description"));
    EXPECT_FALSE(Shown(object, "Container/TopImage"));
    EXPECT_FALSE(Shown(object, "Container/Buttons/SecondaryButton"));
    EXPECT_TRUE(Shown(object, "Container/Buttons/PrimaryButton"));
    env_.Settle();
    EXPECT_FLOAT_EQ(popup->canvasGroup()->alpha(), 1.0f);
    EXPECT_TRUE(PopupFactory::AnyOpen());

    // Taken before the press, because the popup is gone after Settle and its raw pointer may not
    // be used then. The handle turns false instead.
    const auto handle = object.handle();
    popup->primaryButton->Press();
    // The popup stops counting as open when the hide starts, not when the fade ends.
    EXPECT_FALSE(PopupFactory::AnyOpen());
    env_.Settle();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(handle);
}

// Each callback appends a word to one string, so a single comparison checks both which of them ran
// and in what order.
TEST_F(PopupTest, ActionRunsBeforeTheHideAndShowCallbackAfterTheFadeIn) {
    std::string order;
    DialogPopup* popup = factory_->ShowDialogPopup({.primaryButtonText = "Yes",
                                                    .secondaryButtonText = "No",
                                                    .primaryAction = [&] { order += "action "; },
                                                    .onShow = [&] { order += "shown "; },
                                                    .onHide = [&] { order += "hidden"; }});
    // Five frames are too few for the fade in to end, so onShow must not have run yet.
    env_.Frames(5);
    EXPECT_EQ(order, "");
    env_.Settle();
    EXPECT_EQ(order, "shown ");
    popup->primaryButton->Press();
    // No frame has passed since the press: the action runs inside Press, while onHide still waits
    // for the fade out.
    EXPECT_EQ(order, "shown action ");
    EXPECT_TRUE(popup->isHiding());
    env_.Settle();
    EXPECT_EQ(order, "shown action hidden");
}

TEST_F(PopupTest, SecondaryActionWithoutTextCanNeverRun) {
    bool ran = false;
    DialogPopup* popup = factory_->ShowDialogPopup(
        {.primaryButtonText = "Ok", .secondaryAction = [&] { ran = true; }});
    env_.Settle();
    EXPECT_FALSE(popup->secondaryButton->gameObject().activeSelf());
    // Press is called on the button directly, so it must do nothing on an inactive button even
    // though an action was supplied.
    popup->secondaryButton->Press();
    EXPECT_FALSE(ran);
}

TEST_F(PopupTest, InputIsOffFromTheStartOfTheHide) {
    int presses = 0;
    DialogPopup* popup =
        factory_->ShowDialogPopup({.primaryButtonText = "Ok", .primaryAction = [&] { ++presses; }});
    env_.Settle();
    popup->primaryButton->Press();
    EXPECT_FALSE(popup->canvasGroup()->interactable());
    EXPECT_FALSE(popup->canvasGroup()->blocksRaycasts());
    EXPECT_FALSE(popup->primaryButton->IsInteractable());
    // The second press comes in the same frame as the first. The count stays at 1 because the hide
    // has already taken input away, which keeps a double click from running an action twice.
    popup->primaryButton->Press();
    EXPECT_EQ(presses, 1);
}

TEST_F(PopupTest, AnimatesWhileTheGameIsPaused) {
    platform::Time::SetTimeScale(0.0f);
    bool hidden = false;
    DialogPopup* popup =
        factory_->ShowDialogPopup({.title = "Paused", .onHide = [&] { hidden = true; }});
    // With the time scale at 0, alpha and container scale can only reach 1 if the tweens run on
    // unscaled time.
    env_.Settle();
    EXPECT_FLOAT_EQ(popup->canvasGroup()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(popup->containerTransform->localScale().x, 1.0f);
    popup->Hide();
    env_.Settle();
    EXPECT_TRUE(hidden);
}

// A popup destroyed by its scene while it animates must not run its completions afterwards.
TEST_F(PopupTest, PopupFreedMidHideRunsNoCompletion) {
    int hidden = 0;
    DialogPopup* popup = factory_->ShowDialogPopup({.title = "Bye", .onHide = [&] { ++hidden; }});
    env_.Settle();
    popup->Hide();
    // Three frames leave the fade out unfinished, so its completion is still pending when the
    // object is destroyed.
    env_.Frames(3);
    const auto handle = popup->gameObject().handle();
    platform::Destroy(popup->gameObject());
    env_.Settle();
    EXPECT_FALSE(handle);
    EXPECT_EQ(hidden, 0);
    // The tweens have to be gone as well, not just silent, so that none goes on working for a
    // popup that no longer exists.
    EXPECT_EQ(platform::Tweens::ActiveCount(), 0);
}

TEST_F(PopupTest, PopupFreedMidShowRunsNoCompletion) {
    int shown = 0;
    DialogPopup* popup = factory_->ShowDialogPopup({.title = "Hi", .onShow = [&] { ++shown; }});
    // Stops partway through the fade in, before onShow is due.
    env_.Frames(2);
    platform::Destroy(popup->gameObject());
    env_.Settle();
    EXPECT_EQ(shown, 0);
}

TEST_F(PopupTest, UpdateTextsChangesOnlyWhatItIsGiven) {
    DialogPopup* popup =
        factory_->ShowDialogPopup({.title = "T", .subtitle = "S", .description = "D"});
    // nullopt leaves a text as it is, so only the description changes.
    popup->UpdateTexts(std::nullopt, std::nullopt, "x");
    EXPECT_EQ(popup->titleText->text(), "T");
    EXPECT_EQ(popup->subtitleText->text(), "S");
    EXPECT_EQ(popup->descriptionText->text(), "x");
    // An empty string is not the same as nullopt: it clears the title and hides its object.
    popup->UpdateTexts("", std::nullopt, std::nullopt);
    EXPECT_FALSE(popup->titleText->gameObject().activeSelf());
    EXPECT_TRUE(popup->subtitleText->gameObject().activeSelf());
    popup->DismissButtons(false, true);
    EXPECT_FALSE(popup->secondaryButton->gameObject().activeSelf());
    EXPECT_TRUE(popup->primaryButton->gameObject().activeSelf());
}

TEST_F(PopupTest, PurchasePictureTiltsOnlyWithAPictureAndTheTiltOn) {
    const platform::Sprite* picture = platform::Sprites::Load("icon_gem");
    const platform::Sprite* coin = platform::Sprites::Load("icon_coin");
    struct Case {
        const platform::Sprite* picture;
        bool applyTilt;
        float rotation;
    };
    // The tilt needs both a picture and the flag: picture and true give -45, and taking either
    // away gives 0. Without a picture the image object is hidden too.
    for (const Case& c :
         {Case{picture, true, -45.0f}, Case{picture, false, 0.0f}, Case{nullptr, true, 0.0f}}) {
        PurchasePopup* popup = factory_->ShowPurchasePopup(
            {.title = "Gem", .topImage = c.picture, .applyTilt = c.applyTilt}, coin);
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->topImage->transform().localRotation(), c.rotation);
        EXPECT_EQ(popup->topImage->gameObject().activeSelf(), c.picture != nullptr);
        EXPECT_EQ(popup->currencyIcon->sprite(), coin);
    }
    // The loop closes none of its popups, so all three are open side by side.
    EXPECT_EQ(factory_->OpenPopups().size(), 3u);
}

TEST_F(PopupTest, MissingTemplateGivesNoPopup) {
    // Templates are looked up by name when a popup is shown, so an unknown name only comes out
    // here, as a null result that callers have to check.
    factory_->dialogPopupTemplate = "NoSuchPopup";
    EXPECT_EQ(factory_->ShowDialogPopup({.title = "x"}), nullptr);
}

}  // namespace
}  // namespace ui
