/*
 * Checks which element receives the pointer and what follows from it: clicks, hover queries,
 * bubbling of events and selection. Each test builds a small canvas, taps at points given in
 * canvas units measured from the centre, with y upwards, and reads counters or the state of
 * EventSystem. Counters are not reset between taps, so an expected value is the total so far and
 * an unchanged one means the tap was stopped. Later siblings lie on top of earlier ones, which
 * makes the order of creation part of the setup.
 */
#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::UiTest;

class InputRoutingTest : public UiTest {};

TEST_F(InputRoutingTest, TopmostElementTakesThePointer) {
    Canvas& canvas = MakeCanvas();
    int below = 0;
    int above = 0;
    MakeButton(canvas.rectTransform(), "below", {0, 0}, {300, 300}, &below);
    MakeButton(canvas.rectTransform(), "above", {150, 0}, {300, 300}, &above);

    Tap({200, 0});  // both overlap here; the later sibling draws on top
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({-120, 0});  // only the lower one is here
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // Both buttons end at y 150, so nothing is hit here. The bare canvas itself does not count as
    // interface under the pointer.
    Tap({0, 600});
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    EXPECT_EQ(EventSystem::objectUnderPointer(), nullptr);
}

TEST_F(InputRoutingTest, HigherSortingOrderCanvasWinsWhateverTheCreationOrder) {
    // The front canvas is created first on purpose: if creation order decided, the back one would
    // win the first tap.
    Canvas& front = MakeCanvas(10, "front");
    Canvas& back = MakeCanvas(0, "back");
    int frontClicks = 0;
    int backClicks = 0;
    MakeButton(front.rectTransform(), "f", {0, 0}, {300, 300}, &frontClicks);
    MakeButton(back.rectTransform(), "b", {0, 0}, {300, 300}, &backClicks);
    Tap({0, 0});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    // Now -1 is below the back canvas's 0, so the same tap must go to the other button, with
    // nothing rebuilt.
    front.SetSortingOrder(-1);
    Tap({0, 0});
    EXPECT_EQ(backClicks, 1);
}

TEST_F(InputRoutingTest, GroupsBlockOrPassThePointer) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas.rectTransform(), "button", {0, 0}, {300, 300}, &clicks);
    // A page drawn over the button, with a full-size background.
    RectTransform& page = CreateUiObject("page", &canvas.rectTransform());
    page.Stretch();
    // Alpha 0 makes the page invisible, yet its image remains a raycast target and so still
    // catches the pointer.
    page.gameObject().AddComponent<Image>().SetColor({0, 0, 0, 0});
    CanvasGroup& group = page.gameObject().AddComponent<CanvasGroup>();

    Tap({0, 0});
    EXPECT_EQ(clicks, 0) << "a blocking page stops the pointer even when transparent";
    EXPECT_TRUE(EventSystem::IsPointerOverUI());

    group.SetBlocksRaycasts(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    // Blocking is switched back on first, so that only the disabled raycaster can explain the next
    // click. The steps below restore the previous setting in the same way before changing another.
    group.SetBlocksRaycasts(true);
    GraphicRaycaster& raycaster = page.gameObject().AddComponent<GraphicRaycaster>();
    raycaster.SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2) << "a disabled raycaster lets the pointer through";

    raycaster.SetEnabled(true);
    page.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 3) << "an image that is no raycast target lets the pointer through";

    page.gameObject().GetComponent<Image>()->SetRaycastTarget(true);
    page.gameObject().SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 4);
}

TEST_F(InputRoutingTest, NonInteractableGroupStillBlocksButDisablesControls) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Element(canvas.rectTransform(), "panel", {0, 0}, {600, 600});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    int clicks = 0;
    Button& button = MakeButton(panel, "button", {0, 0}, {300, 300}, &clicks);
    group.SetInteractable(false);
    // The button's own state is untouched; it takes the answer from the group on its parent.
    EXPECT_FALSE(button.IsInteractable());
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    // The press is swallowed rather than passed on, so the pointer still counts as being over the
    // interface.
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    group.SetInteractable(true);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRoutingTest, CutoutMaskPassesThePointerOnlyThroughItsHole) {
    Canvas& canvas = MakeCanvas();
    int targetClicks = 0;
    int otherClicks = 0;
    Button& target =
        MakeButton(canvas.rectTransform(), "target", {0, -300}, {300, 150}, &targetClicks);
    MakeButton(canvas.rectTransform(), "other", {0, 300}, {300, 150}, &otherClicks);
    // Created after both buttons, so the overlay covers them and the mask decides what gets
    // through.
    RectTransform& overlay = CreateUiObject("overlay", &canvas.rectTransform());
    overlay.Stretch();
    CutoutMask& mask = overlay.gameObject().AddComponent<CutoutMask>();
    mask.FitTo(target.gameObject().GetComponent<RectTransform>());

    Tap({0, 300});
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(EventSystem::objectUnderPointer(), &overlay.gameObject());
    // The target spans x -150 to 150 and y -375 to -225, so this point is off centre but still
    // inside the hole.
    Tap({100, -300});
    EXPECT_EQ(targetClicks, 1);
    Tap({0, -420});  // just outside the hole, below the target
    EXPECT_EQ(targetClicks, 1);

    // An invisible overlay still guards; draw off does not change input.
    mask.drawOverlay = false;
    Tap({0, 300});
    EXPECT_EQ(otherClicks, 0);
    // Fitting to null closes the hole, so even the former target is now covered and its count
    // stays at 1.
    mask.FitTo(nullptr);
    Tap({0, -300});
    EXPECT_EQ(targetClicks, 1) << "no hole: nothing gets through";
}

TEST_F(InputRoutingTest, PointerDownAndUpReachAnyElementAndBubbleToTheirHandler) {
    Canvas& canvas = MakeCanvas();
    RectTransform& card = Element(canvas.rectTransform(), "card", {0, 0}, {600, 600});
    card.gameObject().AddComponent<Image>();
    PointerEvents& events = card.gameObject().AddComponent<PointerEvents>();
    std::vector<std::string> seen;
    events.onPointerDown.AddListener([&](const PointerEventData&) { seen.push_back("down"); });
    events.onPointerUp.AddListener([&](const PointerEventData&) { seen.push_back("up"); });
    events.onPointerClick.AddListener([&](const PointerEventData&) { seen.push_back("click"); });
    // The icon has no handler of its own: its presses go to the card.
    ElementWith<Image>(card, "icon", {0, 0}, {100, 100});

    // The press lands on the icon, the topmost image at the centre, and must reach the card's
    // listeners by way of the parent. The click is reported after the up, which the expected order
    // pins down.
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(InputRoutingTest, SelectionFollowsPressesOnControls) {
    Canvas& canvas = MakeCanvas();
    Button& a = MakeButton(canvas.rectTransform(), "a", {-300, 0}, {200, 200}, nullptr);
    Button& b = MakeButton(canvas.rectTransform(), "b", {300, 0}, {200, 200}, nullptr);
    Tap({-300, 0});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &a.gameObject());
    Tap({300, 0});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &b.gameObject());
    // A press on empty space clears the selection instead of leaving the last control selected.
    Tap({0, 700});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    EventSystem::SetSelectedGameObject(&a.gameObject());
    // Destruction is deferred to the end of a frame, so the selection is checked only after one
    // has run. It must then be null, not a pointer to the dead object, and the reference `a` may
    // no longer be used.
    Destroy(a.gameObject());
    FrameLoop::Frame(1.0f / 60.0f);  // the sweep at the end of the frame
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace platform
