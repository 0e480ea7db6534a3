/*
 * Shows two speech bubbles on one canvas and checks their text, alpha, active state and screen
 * position at chosen moments. The fixture builds camera, canvas, manager, bubbles and target for
 * each test. A test then starts a bubble through the manager or the demo component, and simulated
 * frames carry it through wait, fade-in, stay and fade-out. Nothing moves unless frames are run,
 * so the times in a test are sums of its Seconds calls.
 */
#include "onboarding/speech_bubble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/runtime_test_env.h"
#include "onboarding/speech_bubble_demo.h"
#include "onboarding/speech_bubble_manager.h"
#include "platform/application.h"
#include "platform/cameras.h"
#include "platform/ui.h"

namespace onboarding {
namespace {

using platform::RectTransform;
using platform::Vec2;

// The raw pointers own nothing; the objects they name are created through the platform calls in
// the constructor. The env member is declared first, so it is built before the others and is ready
// when the constructor body creates objects.
class SpeechBubbleTest : public ::testing::Test {
protected:
    SpeechBubbleTest() {
        platform::Screen::SetSize(1080, 1920);
        // One third of the screen size on each axis (1080 / 360 and 1920 / 640 are both 3), so the
        // two share one shape.
        platform::UiScreen::SetFramebufferSize({360, 640});
        // Lives until the constructor returns, so the manager and both bubbles have their handles
        // assigned while the scope is still open.
        platform::BuildScope scope;
        auto& camera = platform::GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<platform::Camera>();
        canvas = &platform::CreateUiObject("Canvas", nullptr);
        canvas->gameObject().AddComponent<platform::Canvas>();
        manager = &canvas->gameObject().AddComponent<SpeechBubbleManager>();
        // The pivots differ on purpose in the checks: ScreenOf measures the pivot, so the mini
        // bubble is compared by the middle of its edge at y 0, not by its centre.
        mini = &MakeBubble("Mini", {0.5f, 0.0f});
        mono = &MakeBubble("Mono", {0.5f, 0.5f});
        target = &platform::GameObject::Create("Target");
        manager->miniBubble = platform::Handle<SpeechBubble>(mini);
        manager->monoBubble = platform::Handle<SpeechBubble>(mono);
        manager->miniBubbleTarget = target->handle();
    }

    SpeechBubble& MakeBubble(std::string name, Vec2 pivot) {
        RectTransform& rect = platform::CreateUiObject(std::move(name), canvas);
        rect.SetPivot(pivot);
        rect.SetSizeDelta({300, 90});
        rect.gameObject().AddComponent<platform::CanvasGroup>();
        RectTransform& textRect = platform::CreateUiObject("Text", &rect);
        auto& text = textRect.gameObject().AddComponent<platform::Text>();
        auto& bubble = rect.gameObject().AddComponent<SpeechBubble>();
        bubble.parentRect = platform::Handle<RectTransform>(canvas);
        bubble.bubbleRect = platform::Handle<RectTransform>(&rect);
        bubble.messageText = platform::Handle<platform::Text>(&text);
        return bubble;
    }
    static std::string TextOf(const SpeechBubble& bubble) { return bubble.messageText->text(); }
    // Where the bubble's pivot is on the screen.
    static Vec2 ScreenOf(const SpeechBubble& bubble) {
        return bubble.bubbleRect->TransformPoint({0, 0});
    }
    static Vec2 ScreenOfTarget(const platform::GameObject& object) {
        return platform::Camera::main()->WorldToScreenPoint(object.transform().position());
    }
    static bool Active(const SpeechBubble& bubble) { return bubble.gameObject().activeSelf(); }
    // The cast cuts off the fraction, so half a frame is added first: 0.7 seconds gives 42.5 and
    // then 42 frames, even if the float product lands just under 42.
    void Seconds(float seconds) { env.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    core::testing::RuntimeEnv env;
    RectTransform* canvas = nullptr;
    SpeechBubbleManager* manager = nullptr;
    SpeechBubble* mini = nullptr;
    SpeechBubble* mono = nullptr;
    platform::GameObject* target = nullptr;
};

TEST_F(SpeechBubbleTest, BothStartOffAndHidden) {
    env.Frames(1);
    EXPECT_FALSE(Active(*mini));
    EXPECT_FALSE(Active(*mono));
    EXPECT_EQ(mono->alpha(), 0.0f);
}

// The checks fall 0.9, 1.6, 3.4 and 4.2 seconds after the call: still waiting, fully faded in,
// still staying, and switched off. The gaps leave room for the fades, so no check depends on the
// exact frame a fade ends.
TEST_F(SpeechBubbleTest, TheMonoBubbleWaitsFadesInStaysFadesOutAndSwitchesOff) {
    env.Frames(1);
    const Vec2 placed = ScreenOf(*mono);
    manager->ShowMonoBubble("I must reach the TEMPLE!");
    EXPECT_TRUE(Active(*mono));
    EXPECT_EQ(TextOf(*mono), "I must reach the TEMPLE!");
    Seconds(0.9f);
    EXPECT_EQ(mono->alpha(), 0.0f);
    Seconds(0.7f);
    EXPECT_EQ(mono->alpha(), 1.0f);
    Seconds(1.8f);
    EXPECT_EQ(mono->alpha(), 1.0f);
    Seconds(0.8f);
    EXPECT_FALSE(Active(*mono));
    EXPECT_EQ(mono->alpha(), 0.0f);
    EXPECT_FALSE(mono->isShowing());
    // Without a target it stays where the scene put it.
    EXPECT_EQ(ScreenOf(*mono), placed);
}

TEST_F(SpeechBubbleTest, ShownAgainWhileVisibleRestartsFromTheWaitWithTheNewText) {
    env.Frames(1);
    manager->ShowMonoBubble("first");
    Seconds(2.0f);
    ASSERT_EQ(mono->alpha(), 1.0f);
    manager->ShowMonoBubble("second");
    EXPECT_EQ(TextOf(*mono), "second");
    Seconds(3.0f);
    EXPECT_TRUE(Active(*mono));
    EXPECT_EQ(mono->alpha(), 1.0f);  // the wait held its alpha; the fade-out is still ahead
    Seconds(1.2f);
    EXPECT_FALSE(Active(*mono));
}

TEST_F(SpeechBubbleTest, TheMiniBubbleFollowsItsMovingTargetEveryFrame) {
    env.Frames(1);
    target->transform().SetPosition({2.0f, 1.0f});
    manager->ShowMiniBubble("Wow!");
    // No frame has run since the call, so the anchor and the position must already be set by the
    // show itself.
    EXPECT_EQ(mini->targetAnchor().Get(), target);
    EXPECT_NEAR(ScreenOf(*mini).x, ScreenOfTarget(*target).x, 0.01f);
    EXPECT_NEAR(ScreenOf(*mini).y, ScreenOfTarget(*target).y, 0.01f);
    for (int frame = 0; frame < 5; ++frame) {
        // Moves from (2, 1) to (0, 2) over the five passes. The target moves before the frame
        // runs, so the bubble has to catch up within that same frame.
        target->transform().SetPosition({2.0f - frame * 0.5f, 1.0f + frame * 0.25f});
        env.Frames(1);
        EXPECT_NEAR(ScreenOf(*mini).x, ScreenOfTarget(*target).x, 0.01f);
        EXPECT_NEAR(ScreenOf(*mini).y, ScreenOfTarget(*target).y, 0.01f);
    }
    mini->Disable();
    // Disable drops the anchor as well as switching the object off, so a hidden bubble no longer
    // refers to its target.
    EXPECT_FALSE(mini->targetAnchor());
    EXPECT_FALSE(Active(*mini));
}

TEST_F(SpeechBubbleTest, SwitchedOffMidShowStopsItsFades) {
    env.Frames(1);
    manager->ShowMonoBubble("line");
    Seconds(1.2f);
    mono->gameObject().SetActive(false);
    EXPECT_FALSE(mono->isShowing());
    // Read rather than written as a number, because the switch-off comes partway through the show.
    // A fade that was still running would change it during the next second.
    const float alpha = mono->alpha();
    Seconds(1.0f);
    EXPECT_EQ(mono->alpha(), alpha);
}

TEST_F(SpeechBubbleTest, MissingBubblesOrTargetDoNothing) {
    env.Frames(1);
    platform::Destroy(*target);
    // Lets the destruction take effect before the manager's target handle is used.
    env.Frames(1);
    manager->ShowMiniBubble("Wow!");
    EXPECT_FALSE(Active(*mini));
    manager->monoBubble.Reset();
    manager->ShowMonoBubble("line");
    EXPECT_FALSE(Active(*mono));
    // A bubble without its rectangles still shows its text and ends.
    mini->bubbleRect.Reset();
    // Initialize is called on the bubble directly, without the manager, so the test switches the
    // object on itself.
    mini->gameObject().SetActive(true);
    mini->Initialize("Oops!", platform::Handle<platform::GameObject>());
    // Longer than the 4.2 seconds by which an ordinary show has ended.
    Seconds(5.0f);
    EXPECT_FALSE(Active(*mini));
}

TEST_F(SpeechBubbleTest, TheDemoShowsALineOfEachListOnlyWhenSwitchedOn) {
    auto& demo = canvas->gameObject().AddComponent<SpeechBubbleDemo>();
    demo.speechBubbleManager = platform::Handle<SpeechBubbleManager>(manager);
    env.Frames(1);
    EXPECT_EQ(demo.miniBubbleTexts.size(), 15u);
    EXPECT_EQ(demo.monoBubbleTexts.size(), 15u);
    EXPECT_EQ(demo.monoBubbleTexts[8], "What could go wrong\u2026 right?");

    // With demoMode still off, the same event that shows both bubbles below must leave them
    // hidden.
    core::Events::onStepIntoBiome.Trigger();
    EXPECT_FALSE(Active(*mini));
    EXPECT_FALSE(Active(*mono));

    demo.demoMode = true;
    core::Events::onStepIntoBiome.Trigger();
    EXPECT_TRUE(Active(*mini));
    EXPECT_TRUE(Active(*mono));
    const auto& minis = demo.miniBubbleTexts;
    const auto& monos = demo.monoBubbleTexts;
    // The line is picked at random, so the test can only ask that it comes from the right list.
    EXPECT_NE(std::find(minis.begin(), minis.end(), TextOf(*mini)), minis.end());
    EXPECT_NE(std::find(monos.begin(), monos.end(), TextOf(*mono)), monos.end());
}

TEST_F(SpeechBubbleTest, TheDemoPicksNothingFromAnEmptyList) {
    EXPECT_EQ(SpeechBubbleDemo::PickLine({}), std::nullopt);
    // A single entry leaves the random pick one possible result, which makes it testable by value.
    const std::vector<std::string> one{"only"};
    EXPECT_EQ(SpeechBubbleDemo::PickLine(one), "only");

    auto& demo = canvas->gameObject().AddComponent<SpeechBubbleDemo>();
    demo.speechBubbleManager = platform::Handle<SpeechBubbleManager>(manager);
    demo.demoMode = true;
    // The target is alive here, so the mini bubble can stay off only because its list is empty.
    // The mono bubble still shows, so one empty list does not hold back the other.
    demo.miniBubbleTexts.clear();
    demo.monoBubbleTexts = one;
    env.Frames(1);
    demo.ShowRandomLines();
    EXPECT_FALSE(Active(*mini));
    EXPECT_TRUE(Active(*mono));
    EXPECT_EQ(TextOf(*mono), "only");
}

}  // namespace
}  // namespace onboarding
