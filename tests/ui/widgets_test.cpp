/*
 * Drives the UI helpers frame by frame and checks what they leave on the scene objects. The
 * fixture prepares a portrait screen and a root canvas; a test then builds its objects under that
 * canvas, starts an effect and steps the frame loop by hand, so the test itself decides how much
 * time passes. Setting the time scale to zero separates effects that run on unscaled time from
 * those that follow game time. The scroll tests extend the fixture with a horizontal view whose
 * content width they choose, and compare normalized positions with values worked out from that
 * geometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/application.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/objects.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "ui/button_spam_guard.h"
#include "ui/displacer.h"
#include "ui/scroll_rect_extensions.h"
#include "ui/selectable_disabler.h"
#include "ui/text_fader.h"
#include "ui/typewriter_effect.h"
#include "ui/ui_animation_helper.h"
#include "ui/url_handler.h"

namespace ui {
namespace {

using platform::CanvasGroup;
using platform::CreateUiObject;
using platform::FrameLoop;
using platform::GameObject;
using platform::RectTransform;

// The runtime member is built before SetUp, which already creates objects in it, and it is
// destroyed after the test body. Raw pointers and references to scene objects must therefore not
// outlive the test.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Screen::SetSize(1080, 1920);
        canvas = &CreateUiObject("Canvas", nullptr);
        canvas->gameObject().AddComponent<platform::Canvas>();
    }
    // Static so that a lambda without captures, such as the one in the text fader test, can call
    // it. The default step is one frame at 60 per second.
    static void Frame(float dt = 1.0f / 60.0f) { FrameLoop::Frame(dt); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Each call makes a new object, so a loop that asks for a panel gets a group on which no
    // earlier fade is running.
    CanvasGroup& Panel() {
        RectTransform& rect = CreateUiObject("Panel", canvas);
        return rect.gameObject().AddComponent<CanvasGroup>();
    }

    platform::ScopedRuntime runtime;
    RectTransform* canvas = nullptr;
};

// With the time scale at zero, a fade on game time would stay at alpha 0. The curve is 3t^2 -
// 2t^3: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, and at t = 0.5 it is 0.5.
TEST_F(WidgetsTest, AFadeInFollowsTheSmoothstepOnUnscaledTimeWhilePaused) {
    CanvasGroup& group = Panel();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    platform::Time::SetTimeScale(0.0f);
    int completions = 0;
    UIAnimationHelper::FadeIn(group, 1.0f, [&] { ++completions; });
    EXPECT_EQ(group.alpha(), 0.0f);
    // Raycasts are blocked from the first moment, so taps do not reach what lies behind the half
    // visible panel, while the panel's own controls wait for the end of the fade.
    EXPECT_TRUE(group.blocksRaycasts());
    EXPECT_FALSE(group.interactable());

    Frame(0.25f);
    EXPECT_NEAR(group.alpha(), 0.15625f, 1e-5f);
    Frame(0.25f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-5f);
    EXPECT_FALSE(group.interactable());
    EXPECT_EQ(completions, 0);
    Frame(0.5f);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(group.interactable());
    EXPECT_TRUE(group.blocksRaycasts());
    EXPECT_EQ(completions, 1);
    // Extra frames after the end show that the completion runs once and not again in each later
    // frame.
    Frames(3);
    EXPECT_EQ(completions, 1);
}

// The two flags change at different times. Interactable drops inside the call, while raycasts stay
// blocked until alpha is 0, so a tap during the fade neither presses the panel nor falls through
// it. Halfway through the 0.5 seconds the curve gives 0.5.
TEST_F(WidgetsTest, AFadeOutStopsTakingTapsAtOnceAndBlocksNothingAtItsEnd) {
    CanvasGroup& group = Panel();
    UIAnimationHelper::FadeOut(group, 0.5f);
    EXPECT_FALSE(group.interactable());
    EXPECT_TRUE(group.blocksRaycasts());
    Frame(0.25f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-5f);
    Frame(0.25f);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(group.blocksRaycasts());
}

// A fade of no length, or of a length that is no number, would divide by zero: it ends
// inside the call instead.
TEST_F(WidgetsTest, AFadeWithoutLengthEndsInsideTheCall) {
    // NaN is listed apart from zero and -1 because every ordered comparison with it is false: a
    // test such as duration <= 0 lets it through, while !(duration > 0) catches all three values.
    for (const float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        CanvasGroup& group = Panel();
        group.SetAlpha(0.0f);
        int completions = 0;
        UIAnimationHelper::FadeIn(group, duration, [&] { ++completions; });
        EXPECT_EQ(group.alpha(), 1.0f) << duration;
        EXPECT_TRUE(group.interactable()) << duration;
        EXPECT_EQ(completions, 1) << duration;
        // The same counter serves both fades, so the 2 expected below means one completion from
        // the show and one from the hide, with no frame in between.
        UIAnimationHelper::FadeOut(group, duration, [&] { ++completions; });
        EXPECT_EQ(group.alpha(), 0.0f) << duration;
        EXPECT_FALSE(group.blocksRaycasts()) << duration;
        EXPECT_EQ(completions, 2) << duration;
    }
}

// A hide still running when a shorter show ends must not take the panel's input away after it.
TEST_F(WidgetsTest, ANewFadeStopsTheOneRunningOnItsGroup) {
    CanvasGroup& group = Panel();
    int hides = 0;
    int shows = 0;
    UIAnimationHelper::FadeOut(group, 1.0f, [&] { ++hides; });
    Frame(0.1f);
    UIAnimationHelper::FadeIn(group, 0.2f, [&] { ++shows; });
    for (int i = 0; i < 20; ++i) {
        Frame(0.1f);
    }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 0);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(group.interactable());
    EXPECT_TRUE(group.blocksRaycasts());
}

// The show has no length, so its completion runs inside the FadeIn call and starts the hide there.
// The helper must be done with its own record of the first fade before it calls back, or it could
// drop the new one. Two frames of 0.3 seconds then cover the 0.5 second hide.
TEST_F(WidgetsTest, ACompletionMayStartTheNextFadeOnTheSameGroup) {
    CanvasGroup& group = Panel();
    bool hidden = false;
    UIAnimationHelper::FadeIn(
        group, 0.0f, [&] { UIAnimationHelper::FadeOut(group, 0.5f, [&] { hidden = true; }); });
    Frame(0.3f);
    Frame(0.3f);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(group.alpha(), 0.0f);
}

// No frame runs here: the end state and the completion must both be there when the call returns,
// even though a length of one second was asked for.
TEST_F(WidgetsTest, AGroupOnAnInactiveObjectTakesItsEndStateAtOnce) {
    CanvasGroup& group = Panel();
    group.gameObject().SetActive(false);
    bool done = false;
    UIAnimationHelper::FadeIn(group, 1.0f, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(group.interactable());
}

platform::Text& Label(RectTransform& parent) {
    RectTransform& rect = CreateUiObject("Label", &parent);
    return rect.gameObject().AddComponent<platform::Text>();
}

TEST_F(WidgetsTest, TheTextFaderWaitsFadesInHoldsAndFadesOutOnGameTime) {
    platform::Text& text = Label(*canvas);
    text.SetColor({0.2f, 0.4f, 0.6f, 0.0f});
    TextFader& fader = text.gameObject().AddComponent<TextFader>();
    fader.SetText("JUNGLE");
    fader.StartFade();
    EXPECT_EQ(text.text(), "JUNGLE");
    // Each step is a quarter second, a value floats hold exactly, so the sums reach whole seconds
    // without rounding and the end values can be compared for equality.
    const auto quarters = [](int count) {
        for (int i = 0; i < count; ++i) {
            Frame(0.25f);
        }
    };
    quarters(3);
    EXPECT_EQ(text.color().a, 0.0f);
    quarters(1);  // the wait ends; the fade takes this frame's time first
    EXPECT_NEAR(text.color().a, 0.25f, 1e-5f);
    // Unlike the panel fade, this one is linear: each quarter second adds 0.25 to alpha. Red is
    // checked too, because the fader must change alpha and leave the label's colour alone.
    quarters(1);
    EXPECT_NEAR(text.color().a, 0.5f, 1e-5f);
    EXPECT_EQ(text.color().r, 0.2f);
    quarters(2);
    EXPECT_EQ(text.color().a, 1.0f);
    quarters(3);  // hold
    EXPECT_EQ(text.color().a, 1.0f);
    // The first of these two frames ends the hold and already takes a step of the fade out, so
    // alpha goes from 1 to 0.75 and then to 0.5.
    quarters(2);
    EXPECT_NEAR(text.color().a, 0.5f, 1e-5f);
    quarters(2);
    EXPECT_EQ(text.color().a, 0.0f);
    EXPECT_FALSE(fader.IsFading());
}

// Zero lengths must neither divide by zero nor leave the sequence waiting. It ends at alpha 0 like
// a full run, within the four frames allowed.
TEST_F(WidgetsTest, ATextFaderWithoutLengthsRunsItsWholeSequenceAtOnce) {
    platform::Text& text = Label(*canvas);
    TextFader& fader = text.gameObject().AddComponent<TextFader>();
    fader.initDuration = 0.0f;
    fader.fadeDuration = 0.0f;
    fader.haltDuration = 0.0f;
    fader.StartFade();
    Frames(4);
    EXPECT_FALSE(fader.IsFading());
    EXPECT_EQ(text.color().a, 0.0f);
}

// The first character appears inside the call, then one more for every two frames. After 15 frames
// that makes 1 + 7 = 8, and after 28 frames 1 + 14 = 15, the whole text.
TEST_F(WidgetsTest, TheTypewriterShowsFifteenCharactersInAboutHalfASecond) {
    platform::Text& text = Label(*canvas);
    TypewriterEffect& typewriter = text.gameObject().AddComponent<TypewriterEffect>();
    const std::string full = "Fifteen letters";
    ASSERT_EQ(full.size(), 15u);
    typewriter.Type(full);
    EXPECT_EQ(text.text(), "F");
    Frames(15);  // a quarter second
    EXPECT_EQ(text.text().size(), 8u);
    Frames(13);
    EXPECT_EQ(text.text(), full);
    EXPECT_FALSE(typewriter.IsTyping());
}

TEST_F(WidgetsTest, SkippingShowsTheWholeTextAndStopsTheTyping) {
    platform::Text& text = Label(*canvas);
    TypewriterEffect& typewriter = text.gameObject().AddComponent<TypewriterEffect>();
    typewriter.Type("A long line of text");
    Frames(3);
    // The text passed here replaces the one being typed. The 30 frames that follow would let
    // typing that had not been stopped overwrite it.
    typewriter.SkipToEnd("Done");
    Frames(30);
    EXPECT_EQ(text.text(), "Done");
}

// A speed of zero would give an endless delay per character and a negative one has no meaning, so
// both skip the typing and finish inside the call.
TEST_F(WidgetsTest, ATypingSpeedOfZeroOrBelowShowsTheTextAtOnce) {
    for (const float speed : {0.0f, -4.0f}) {
        platform::Text& text = Label(*canvas);
        TypewriterEffect& typewriter = text.gameObject().AddComponent<TypewriterEffect>();
        typewriter.charactersPerSecond = speed;
        typewriter.Type("All of it");
        EXPECT_EQ(text.text(), "All of it") << speed;
        EXPECT_FALSE(typewriter.IsTyping()) << speed;
    }
}

// In UTF-8 the accented letter takes two bytes, so text cut by bytes would first show half of it.
// At 60 characters per second one frame adds one character: first two bytes are shown, then three.
TEST_F(WidgetsTest, TheTypewriterNeverCutsACharacterInHalf) {
    platform::Text& text = Label(*canvas);
    TypewriterEffect& typewriter = text.gameObject().AddComponent<TypewriterEffect>();
    typewriter.charactersPerSecond = 60.0f;
    typewriter.Type("\xC3\xA9t\xC3\xA9");  // "été"
    EXPECT_EQ(text.text(), "\xC3\xA9");
    Frame();
    EXPECT_EQ(text.text(), "\xC3\xA9t");
}

class ScrollFocusTest : public WidgetsTest {
protected:
    void Build(float contentWidth) {
        RectTransform& view = CreateUiObject("Scroll View", canvas);
        view.SetSizeDelta({400.0f, 300.0f});
        scroll = &view.gameObject().AddComponent<platform::ScrollRect>();
        scroll->vertical = false;
        content = &CreateUiObject("Content", &view);
        // The content is tied to the view's left edge and stretched to its height, with the pivot
        // on its own left side. Its width is therefore exactly contentWidth, and x is measured
        // from its left edge.
        content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        content->SetPivot({0.0f, 0.5f});
        content->SetSizeDelta({contentWidth, 0.0f});
        scroll->SetContent(content);
    }
    platform::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

// The view is 400 wide and the content 1000, which leaves 600 to scroll. Centring x = 700 puts the
// view's left edge at 700 - 200 = 500, hence 500/600. For x = 100 the edge would be at -100 and is
// clamped to 0; for 990 it would be at 790 and is clamped to 1.
TEST_F(ScrollFocusTest, APointIsCentredAndClampedToTheContent) {
    Build(1000.0f);
    const struct {
        float x;
        float expected;
    } cases[] = {{700.0f, 500.0f / 600.0f}, {100.0f, 0.0f}, {990.0f, 1.0f}, {500.0f, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ScrollRectExtensions::CalculateFocusedScrollPosition(*scroll, {c.x, 0.0f}).x,
                    c.expected, 1e-4f)
            << c.x;
    }
}

// Content of 300 in a view of 400 leaves a scroll range of -100, so there is no position to
// compute and the present one is returned.
TEST_F(ScrollFocusTest, ContentThatFitsKeepsItsPosition) {
    Build(300.0f);
    const float before = scroll->normalizedPosition().x;
    EXPECT_EQ(ScrollRectExtensions::CalculateFocusedScrollPosition(*scroll, {250.0f, 0.0f}).x,
              before);
}

TEST_F(ScrollFocusTest, AnItemIsFocusedByTheCentreOfItsRectangle) {
    Build(1000.0f);
    RectTransform& item = CreateUiObject("Item", content);
    item.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    item.SetSizeDelta({100.0f, 100.0f});
    // The item hangs from the content's left edge, so this puts its centre at x = 700, the point
    // whose expected position is 500/600.
    item.SetAnchoredPosition({700.0f, 0.0f});
    ScrollRectExtensions::FocusOnItem(*scroll, item);
    EXPECT_NEAR(scroll->normalizedPosition().x, 500.0f / 600.0f, 1e-3f);
}

TEST_F(ScrollFocusTest, TheGlideArrivesOnUnscaledTimeAndAZeroSpeedJumps) {
    Build(1000.0f);
    // The group is here just as a component that can run the routine; its alpha plays no part.
    auto& owner = canvas->gameObject().AddComponent<platform::CanvasGroup>();
    platform::Time::SetTimeScale(0.0f);
    // A speed of 2 finishes the glide in half a second. After 0.25 seconds progress is 0.5, which
    // the ease-out turns into 0.75 of the way from position 0.
    owner.StartRoutine(ScrollRectExtensions::FocusAtPointRoutine(*scroll, {700.0f, 0.0f}, 2.0f));
    Frame(0.25f);
    const float halfway = scroll->normalizedPosition().x;
    EXPECT_NEAR(halfway, 0.75f * 500.0f / 600.0f, 1e-3f);  // 1 - (1 - 0.5)^2
    Frame(0.25f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 500.0f / 600.0f, 1e-4f);

    // No frame follows: the routine runs up to its first wait inside StartRoutine, so the jump is
    // already done at the check. The target 100 clamps to 0.
    owner.StartRoutine(ScrollRectExtensions::FocusAtPointRoutine(*scroll, {100.0f, 0.0f}, 0.0f));
    EXPECT_EQ(scroll->normalizedPosition().x, 0.0f);
}

TEST_F(WidgetsTest, TheSpamGuardHoldsAButtonForItsDelayOfRealTime) {
    RectTransform& rect = CreateUiObject("Continue", canvas);
    rect.gameObject().AddComponent<platform::Image>();
    auto& button = rect.gameObject().AddComponent<platform::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    rect.gameObject().AddComponent<ButtonSpamGuard>();
    Frame();
    platform::Time::SetTimeScale(0.0f);
    button.Press();
    button.Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.interactable());
    for (int i = 0; i < 13; ++i) {
        Frame(0.1f);
    }
    EXPECT_FALSE(button.interactable());
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(button.interactable());
    button.Press();
    EXPECT_EQ(clicks, 2);
}

// No frame runs after the press, so the delay cannot have run out: the button comes back because
// its object was switched off and on. Otherwise it could stay held for good.
TEST_F(WidgetsTest, ADeactivatedSpamGuardGivesItsButtonBack) {
    RectTransform& rect = CreateUiObject("Continue", canvas);
    auto& button = rect.gameObject().AddComponent<platform::Button>();
    rect.gameObject().AddComponent<ButtonSpamGuard>();
    Frame();
    button.Press();
    rect.gameObject().SetActive(false);
    rect.gameObject().SetActive(true);
    EXPECT_TRUE(button.interactable());
}

TEST_F(WidgetsTest, TheDisplacerKeepsTheHomeItHadWhenCreated) {
    RectTransform& face = CreateUiObject("Face", canvas);
    face.SetAnchoredPosition({10.0f, 20.0f});
    auto& displacer = face.gameObject().AddComponent<Displacer>();
    displacer.offsetX = 4.0f;
    displacer.offsetY = 6.0f;
    // Something else moves the face before the displacer is first used.
    face.SetAnchoredPosition({50.0f, 50.0f});
    // Down adds offsetX and subtracts offsetY, counted from the home: 10 + 4 = 14 and 20 - 6 = 14.
    // Had the home been read at first use, the result would be 54 and 44.
    displacer.Down();
    EXPECT_EQ(face.anchoredPosition(), (platform::Vec2{14.0f, 14.0f}));
    displacer.ToggleState(false);
    EXPECT_EQ(face.anchoredPosition(), (platform::Vec2{10.0f, 20.0f}));
}

TEST_F(WidgetsTest, TheDisplacerOfADisabledButtonDoesNothing) {
    RectTransform& face = CreateUiObject("Face", canvas);
    auto& button = face.gameObject().AddComponent<platform::Button>();
    auto& displacer = face.gameObject().AddComponent<Displacer>();
    displacer.offsetX = 4.0f;
    displacer.parentButton = platform::Handle<platform::Selectable>(&button);
    button.SetInteractable(false);
    displacer.Down();
    EXPECT_EQ(face.anchoredPosition(), (platform::Vec2{0.0f, 0.0f}));
}

// The caption is inactive and must still turn grey, or it would show the wrong colour once it is
// activated. The badge keeps its colour through its tag; the notice image keeps its own without
// having one. The colours are set before the disabler is added, so it finds them already in place.
TEST_F(WidgetsTest, TheDisablerGreysAllButExcludedElements) {
    RectTransform& root = CreateUiObject("Journey Button", canvas);
    auto& button = root.gameObject().AddComponent<platform::Button>();
    auto& image = root.gameObject().AddComponent<platform::Image>();
    platform::Text& caption = Label(root);
    caption.gameObject().SetActive(false);
    RectTransform& notice = CreateUiObject("Notice Indicator", &root);
    auto& noticeImage = notice.gameObject().AddComponent<platform::Image>();
    noticeImage.SetColor({1, 0, 0, 1});
    RectTransform& excluded = CreateUiObject("Badge", &root);
    excluded.gameObject().SetTag("Exclude");
    auto& badge = excluded.gameObject().AddComponent<platform::Image>();
    badge.SetColor({0, 1, 0, 1});
    auto& disabler = root.gameObject().AddComponent<SelectableDisabler>();

    disabler.SetEnabled(false);
    const platform::Color grey{0.78f, 0.78f, 0.78f, 1.0f};
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(image.color(), grey);
    EXPECT_EQ(caption.color(), grey);
    EXPECT_EQ(noticeImage.color(), (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(badge.color(), (platform::Color{0, 1, 0, 1}));
    disabler.SetEnabled(true);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(image.color(), platform::Color::White());
}

// The scheme is matched without regard to case, and a host must follow it, with no space inside. A
// refused address opens nothing and is logged as a warning.
TEST_F(WidgetsTest, OnlyAbsoluteWebAddressesAreOpened) {
    platform::LogCapture log;
    auto& handler = canvas->gameObject().AddComponent<URLHandler>();
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"ftp://example.org/file", false},
        {"example.org", false},
        {"https://", false},
        {"", false},
        {"https://exa mple.org", false},
        {"mailto:someone@example.org", false},
    };
    // The list of opened addresses is static and may hold entries from before, so the test
    // compares growth and not the total. Two of the cases open, so it must grow by two.
    const std::size_t before = platform::Application::openedURLs().size();
    std::size_t opened = 0;
    for (const auto& c : cases) {
        handler.OpenUrl(c.url);
        if (c.opens) {
            ++opened;
        }
        EXPECT_EQ(URLHandler::IsWebAddress(c.url), c.opens) << c.url;
    }
    EXPECT_EQ(platform::Application::openedURLs().size(), before + opened);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "ftp://example.org/file is not a valid HTTP(s) URL."));
}

}  // namespace
}  // namespace ui
