/*
 * Tests animators as components on game objects, driven by whole frames of the loop. The component
 * advances its animator with scaled or unscaled time and puts the current sprite on the renderer
 * of the same object. Enabled animators are counted in a shared registry, which must shrink when
 * one is disabled or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation.h"
#include "platform/frame.h"
#include "platform/objects.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace platform {
namespace {

// Clips store pointers to these, so they need static lifetime, and the tests tell frames apart by
// address.
const Sprite kFrames[3];

// Three frames at 10 per second give a pass of 0.3 seconds, the divisor in the expected values
// below.
std::shared_ptr<const AnimatorController> Blink() {
    auto clip = std::make_shared<AnimationClip>();
    clip->frames = {&kFrames[0], &kFrames[1], &kFrames[2]};
    clip->fps = 10.0f;
    return AnimatorController::Create({.layers = {{.states = {{.name = "Blink", .clip = clip}}}}});
}

class AnimatorComponentTest : public ::testing::Test {
protected:
    ScopedRuntime runtime_;
    AnimatorStage stage_;
};

TEST_F(AnimatorComponentTest, ShowsTheCurrentFrameOnTheObjectsSpriteRenderer) {
    GameObject& go = GameObject::Create("blinker");
    auto& renderer = go.AddComponent<SpriteRenderer>();
    go.AddComponent<Animator>(Blink());
    FrameLoop::Frame(0.05f);
    EXPECT_EQ(renderer.sprite(), &kFrames[0]);
    // The total is now 0.15 seconds; at 10 frames per second that is 1.5, so the second frame
    // shows.
    FrameLoop::Frame(0.1f);
    EXPECT_EQ(renderer.sprite(), &kFrames[1]);
}

TEST_F(AnimatorComponentTest, UnscaledAnimatorPlaysWhilePausedAndDisabledOneStops) {
    GameObject& paused = GameObject::Create("game");
    GameObject& menu = GameObject::Create("menu");
    auto& game = paused.AddComponent<Animator>(Blink());
    auto& ui = menu.AddComponent<Animator>(Blink());
    ui.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::SetTimeScale(0.0f);
    FrameLoop::Frame(0.1f);
    FrameLoop::Frame(0.1f);
    EXPECT_EQ(game.GetCurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_NEAR(ui.GetCurrentStateInfo().normalizedTime, 0.2f / 0.3f, 1e-4f);
    // With time running again the game animator moves, so a menu animator that stands still does
    // so because it is disabled.
    Time::SetTimeScale(1.0f);
    ui.SetEnabled(false);
    EXPECT_EQ(Animators::count(), 1);
    FrameLoop::Frame(0.1f);
    EXPECT_NEAR(ui.GetCurrentStateInfo().normalizedTime, 0.2f / 0.3f, 1e-4f);
    EXPECT_GT(game.GetCurrentStateInfo().normalizedTime, 0.0f);
}

// Finds a component on the animator's object when its state is entered.
struct FindsOwner : StateMachineBehaviour {
    // Static, so the test can read it without a handle on the instance held by the controller.
    static inline std::string seen;
    void OnStateEnter(AnimatorCore& animator, const AnimatorStateInfo&, int) override {
        // An animator core can exist without a component, and then it has no owner.
        seen = animator.owner() ? animator.owner()->name() : "none";
    }
};

TEST_F(AnimatorComponentTest, BehavioursReachTheAnimatorsObject) {
    auto controller = AnimatorController::Create(
        {.layers = {{.states = {{.name = "Chase", .behaviours = {MakeBehaviour<FindsOwner>()}}}}}});
    GameObject& troll = GameObject::Create("Troll");
    troll.AddComponent<Animator>(controller);
    FrameLoop::Frame(0.02f);
    EXPECT_EQ(FindsOwner::seen, "Troll");
}

TEST_F(AnimatorComponentTest, DestroyedAnimatorLeavesTheRegistry) {
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Animator>(Blink());
    GameObject& b = GameObject::Create("b");
    auto& kept = b.AddComponent<Animator>(Blink());
    Destroy(a);
    FrameLoop::Frame(0.1f);
    EXPECT_EQ(Animators::count(), 1);
    FrameLoop::Frame(0.1f);
    // Two frames give 0.2 / 0.3, about 0.67, while one alone would give 0.33. The survivor
    // therefore also advanced on the frame that removed its neighbour.
    EXPECT_GT(kept.GetCurrentStateInfo().normalizedTime, 0.5f);
}

}  // namespace
}  // namespace platform
