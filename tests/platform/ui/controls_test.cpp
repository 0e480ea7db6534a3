/*
 * Drives buttons, toggles and a slider with a simulated pointer and checks their values, looks and
 * notifications. A test builds its controls on a canvas, sends presses, moves and releases through
 * the UiTest helpers, and reads the result from the control or from a listener. Tints, fades and
 * rectangles are read after a layout pass. The last test checks the opposite case: lookups up the
 * tree have to be right before layout has run again.
 */
#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace platform {
namespace {

using ui_test::UiTest;

class ControlsTest : public UiTest {};

// One pointer gesture and the number of clicks it should have produced once the pointer is
// released.
struct ClickPath {
    const char* name;
    std::vector<Vec2> path;  // press at the first point, drag through the rest, release at the last
    int clicks;
};

TEST_F(ControlsTest, ButtonClicksOnlyOnReleaseInsideAfterAPressInside) {
    // The button is 300 by 300 around the origin and so reaches 150 each way: (0, 0) and (100, 50)
    // are inside, (0, 500) is outside.
    const Vec2 in{0, 0};
    const Vec2 in2{100, 50};
    const Vec2 out{0, 500};
    const ClickPath cases[] = {
        {"tap", {in}, 1},
        {"press, slide within, release", {in, in2}, 1},
        {"press inside, release outside", {in, out}, 0},
        {"press outside, release inside", {out, in}, 0},
        {"out and back in before release", {in, out, in2}, 1},
    };
    for (const ClickPath& c : cases) {
        Canvas& canvas = MakeCanvas();
        int clicks = 0;
        MakeButton(canvas.rectTransform(), "button", {0, 0}, {300, 300}, &clicks);
        Down(c.path.front());
        EXPECT_EQ(clicks, 0) << c.name << ": nothing on press";
        // Starts at 1 because the press used the first point. For a plain tap the loop does not
        // run and the release comes at the same place.
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            MoveTo(c.path[i]);
        }
        Up(c.path.back());
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // The button was given the address of this round's counter, so it has to be gone before
        // the counter is. The frame after the call lets the destruction finish, and the next round
        // starts without an old button under the pointer.
        Destroy(canvas.gameObject());
        FrameLoop::Frame(0.0f);
    }
}

TEST_F(ControlsTest, TapsWithinOneFrameStillCount) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas.rectTransform(), "button", {0, 0}, {300, 300}, &clicks);
    // Down and up between two frames: one click.
    Input::SetPointer(Px({0, 0}), true);
    // No frame runs between press and release, so merely comparing the pointer's state from frame
    // to frame would miss the tap.
    Input::SetPointer(Px({0, 0}), false);
    Frame();
    EXPECT_EQ(clicks, 1);
    // Held, then up and down again between two frames: the first press clicks, the second is
    // still held.
    Down({0, 0});
    Input::SetPointer(Px({0, 0}), false);
    Input::SetPointer(Px({0, 0}), true);
    // Three changes reach this frame: the release that completes the held press, and a new press.
    // Only the completed one may count, taking the total from 1 to 2, and the final release makes
    // it 3.
    Frame();
    EXPECT_EQ(clicks, 2);
    Up({0, 0});
    EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, PressedLookWhileHeldInsideAndDisabledLook) {
    Canvas& canvas = MakeCanvas();
    int clicks = 0;
    Button& button = MakeButton(canvas.rectTransform(), "button", {0, 0}, {300, 300}, &clicks);
    Image& image = *button.gameObject().GetComponent<Image>();
    Down({0, 0});
    EXPECT_EQ(button.state(), Selectable::State::Pressed);
    UiStage::Layout();
    EXPECT_EQ(image.transitionTint(), button.colors.pressed);
    // The pointer is still down but has left the button, so the pressed look must go before the
    // release.
    MoveTo({0, 600});
    EXPECT_EQ(button.state(), Selectable::State::Normal);
    Up({0, 600});
    button.SetInteractable(false);
    UiStage::Layout();
    EXPECT_EQ(image.transitionTint(), button.colors.disabled);
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    // A direct call has to respect the disabled state just as the pointer does.
    button.Press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, ListenerRemovingItselfDuringTheClick) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas.rectTransform(), "button", {0, 0}, {300, 300}, nullptr);
    int once = 0;
    int always = 0;
    // Declared ahead of the listener, which captures it by reference: the real id is only known
    // once AddListener has returned, and is read when the click happens.
    UiListenerId id = 0;
    id = button.onClick.AddListener([&] {
        ++once;
        // Removes an entry while the click is still being delivered. The listener added after it
        // must neither be skipped in this click nor lost for the next.
        button.onClick.RemoveListener(id);
    });
    button.onClick.AddListener([&] { ++always; });
    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    Canvas& canvas = MakeCanvas();
    ToggleGroup& group = canvas.gameObject().AddComponent<ToggleGroup>();
    std::vector<std::string> events;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The toggles sit at x -300, 0 and 300 and are 200 wide, so a tap at the origin hits only
        // t1.
        RectTransform& r = Element(canvas.rectTransform(), ui_test::Numbered("t", i),
                                   {-300.0f + 300 * i, 0}, {200, 200});
        r.gameObject().AddComponent<Image>();
        Toggle& t = r.gameObject().AddComponent<Toggle>();
        t.SetGroup(&group);
        // The index is captured by value because the listener outlives the loop variable, while
        // the event list is shared by reference.
        t.onValueChanged.AddListener([&events, i](bool on) {
            events.push_back(ui_test::Numbered("t", i).append(on ? " on" : " off"));
        });
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    // Drops the notification from setting up t0, so the list holds only what the tap causes.
    events.clear();

    Tap({0, 0});  // t1
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(events, (std::vector<std::string>{"t0 off", "t1 on"}));
    EXPECT_EQ(group.ActiveToggles().size(), 1u);

    events.clear();
    Tap({0, 0});  // t1 again: must stay on
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(events.empty());

    // Lifts the rule that one toggle stays on, so the same tap now leaves the group empty.
    group.allowSwitchOff = true;
    Tap({0, 0});
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(events, (std::vector<std::string>{"t1 off"}));

    // The checkmark follows the value.
    Image& mark = ElementWith<Image>(*toggles[2]->gameObject().GetComponent<RectTransform>(),
                                     "mark", {0, 0}, {50, 50});
    toggles[2]->SetGraphic(&mark);
    UiStage::Layout();
    EXPECT_EQ(mark.crossFadeAlpha(), 0.0f);
    // Leaving out the notification must not leave out the graphic: the mark still goes from hidden
    // to fully shown.
    toggles[2]->SetIsOnWithoutNotify(true);
    UiStage::Layout();
    EXPECT_EQ(mark.crossFadeAlpha(), 1.0f);
}

TEST_F(ControlsTest, SliderFollowsThePointerInWholeNumbers) {
    Canvas& canvas = MakeCanvas();
    // The track is 600 wide around the origin, so x runs from -300 to 300 and a fraction f of the
    // range lies at -300 + 600f.
    RectTransform& track = Element(canvas.rectTransform(), "slider", {0, 0}, {600, 60});
    track.gameObject().AddComponent<Image>();
    Slider& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& fillArea = CreateUiObject("fill area", &track);
    fillArea.Stretch();
    RectTransform& fill = CreateUiObject("fill", &fillArea);
    fill.Stretch();
    fill.gameObject().AddComponent<Image>();
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

    Down({-300 + 0.37f * 600, 0});  // 3.7 rounds to 4
    EXPECT_EQ(slider.value(), 4.0f);
    MoveTo({-300 + 0.81f * 600, 0});
    MoveTo({-300 + 0.83f * 600, 0});  // still 8: no second notification
    MoveTo({500, 0});                 // past the end
    Up({500, 0});
    // One entry for each change of the rounded value: 8.1 and 8.3 both give 8 and notify once, and
    // x 500 is clamped to the end, 10.
    EXPECT_EQ(values, (std::vector<float>{4, 8, 10}));

    // Values set from code follow the same rules: 3.4 rounds to 3, and -5 is clamped to the lower
    // end, 0.
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.value(), 3.0f);
    slider.SetValue(-5);
    EXPECT_EQ(slider.value(), 0.0f);
    slider.SetValue(6);
    UiStage::Layout();
    // The slider shows its value by moving the fill's right anchor: 6 in a range of 0 to 10 gives
    // 0.6.
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.6f);
    EXPECT_EQ(fill.framebufferRect().width, 120);  // 60% of 200 pixels
}

// Layout hooks walk up the tree through the interface's cache; a change to the tree's shape
// or to a group must show in the very next answer, before any layout pass has run again.
TEST_F(ControlsTest, LookupsUpTheTreeFollowChangesAtOnce) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Element(canvas.rectTransform(), "panel", {0, 0}, {600, 600});
    RectTransform& other = Element(canvas.rectTransform(), "other", {0, 0}, {600, 600});
    Button& button = MakeButton(panel, "button", {0, 0}, {200, 100}, nullptr);
    RectTransform& rect = *button.GetComponent<RectTransform>();
    // Runs layout before anything changes, so that answers from the old tree may already be cached
    // when the changes come.
    UiStage::Layout();
    EXPECT_EQ(rect.parentRect(), &panel);
    EXPECT_TRUE(button.IsInteractable());

    // A group added above, then switched off, then made to ignore the groups above it.
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    UiStage::Layout();
    EXPECT_FALSE(button.IsInteractable());
    // A disabled group no longer counts, though its interactable flag is still false.
    group.SetEnabled(false);
    EXPECT_TRUE(button.IsInteractable());
    group.SetEnabled(true);
    CanvasGroup& own = button.gameObject().AddComponent<CanvasGroup>();
    // The search for groups stops at the button's own, which is interactable, so the blocking one
    // on the panel is not reached.
    own.SetIgnoreParentGroups(true);
    EXPECT_TRUE(button.IsInteractable());
    own.SetIgnoreParentGroups(false);
    EXPECT_FALSE(button.IsInteractable());

    // Moved under another parent, and its canvas put inside a non-interface object whose group
    // still counts for the controls below it.
    UiStage::Layout();
    // The panel's group is no longer above the button, so both the parent and the interactable
    // state must change without a layout pass.
    rect.transform().SetParent(&other.transform(), false);
    EXPECT_EQ(rect.parentRect(), &other);
    EXPECT_TRUE(button.IsInteractable());
    UiStage::Layout();
    EXPECT_EQ(rect.parentRect(), &other);
    GameObject& holder = GameObject::Create("holder");
    holder.AddComponent<CanvasGroup>().SetInteractable(false);
    canvas.transform().SetParent(&holder.transform(), false);
    UiStage::Layout();
    // The holder is a plain object without a RectTransform, so the canvas has no parent rectangle,
    // yet the group on it still blocks the button below.
    EXPECT_EQ(canvas.rectTransform().parentRect(), nullptr);
    EXPECT_FALSE(button.IsInteractable());
}

}  // namespace
}  // namespace platform
