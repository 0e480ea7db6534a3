/*
 * Checks that interface elements can be found by name or by slash-separated path, and that a tap
 * aimed through such a lookup lands on the right button. The fixture builds a single canvas
 * holding two buttons that share a name, elements hidden in different ways, and an object outside
 * the interface. The tests ask for an element, for the reason a lookup fails, and for a tap point
 * that a pointer queue then plays back frame by frame.
 */
#include <gtest/gtest.h>

#include "platform/pointer_taps.h"
#include "ui_test_support.h"

namespace platform::ui_test {
namespace {

class ElementFinderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform& screen = MakeCanvas().rectTransform();
        RectTransform& panel = Element(screen, "Panel", {0, 300}, {600, 600});
        // The panel's centre is at y 300, so this button's is at 300 - 150 = 150 on the canvas,
        // well clear of the other at -600. It must be created before the other one, because a bare
        // "Go" is expected to resolve to it.
        go = &MakeButton(panel, "Go", {0, -150}, {300, 120}, &clicks);
        // The same name elsewhere: a path tells the two apart.
        other = &MakeButton(screen, "Go", {0, -600}, {300, 120}, &otherClicks);
        Element(screen, "Gone", {}, {100, 100}).gameObject().SetActive(false);
        // Panels faded out or letting the pointer through hide what they hold.
        RectTransform& faded = Element(screen, "Faded", {}, {100, 100});
        faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
        Element(faded, "Inside", {}, {50, 50});
        RectTransform& open = Element(screen, "Open", {}, {100, 100});
        open.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
        Element(open, "Through", {}, {50, 50});
        // Not part of the interface: an object without a rectangle.
        GameObject::Create("Loose");
    }

    Button* go = nullptr;
    Button* other = nullptr;
    int clicks = 0;
    int otherClicks = 0;
};

TEST_F(ElementFinderTest, NamesAndPathsFindTheirElement) {
    struct Case {
        const char* name;
        const Button* expected;
    };
    const Case cases[] = {
        {"Go", go},  // the first in creation order
        {"Panel/Go", go},
        {"Canvas/Panel/Go", go},
        {"Canvas/Go", other},
    };
    for (const Case& c : cases) {
        RectTransform* found = UiElementFinder::Find(c.name);
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->gameObject().GetComponent<Button>(), c.expected) << c.name;
    }
}

TEST_F(ElementFinderTest, MissingAndHiddenElementsSayWhich) {
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"Nothing", "no interface element 'Nothing'"},
        {"Other/Go", "no interface element 'Other/Go'"},
        {"Loose", "no interface element 'Loose'"},
        {"", "no interface element ''"},
        {"Gone", "interface element 'Gone' is hidden"},
        {"Faded/Inside", "interface element 'Faded/Inside' is hidden"},
        {"Through", "interface element 'Through' is hidden"},
    };
    for (const Case& c : cases) {
        std::string error;
        // An element that exists but cannot be seen gives null just like a missing one; only the
        // error text tells the two apart. TapPoint has to refuse the same names.
        EXPECT_EQ(UiElementFinder::Find(c.name, &error), nullptr) << c.name;
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(UiElementFinder::TapPoint(c.name, error));
    }
}

TEST_F(ElementFinderTest, ATapByNameClicksTheElementOnce) {
    std::string error;
    auto point = UiElementFinder::TapPoint("Canvas/Go", error);
    ASSERT_TRUE(point) << error;
    EXPECT_EQ(*point, Px({0, -600}));

    PointerTaps taps;
    taps.Queue(*point);
    // Both taps are queued before any frame runs, so the queue has to play them one after the
    // other and keep their points apart.
    taps.Queue(*UiElementFinder::TapPoint("Panel/Go", error));
    // Six frames must be enough for two taps, at most three frames each. BeforeFrame comes ahead
    // of Frame so that the frame sees the pointer state set for it.
    for (int frame = 0; frame < 6; ++frame) {
        taps.BeforeFrame();
        Frame();
    }
    EXPECT_FALSE(taps.busy());
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::PointerHeld());
}

}  // namespace
}  // namespace platform::ui_test
