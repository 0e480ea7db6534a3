/*
 * Tests tweens on scene objects and their components, advanced by FrameLoop::Frame rather than by
 * calling the tween update directly. The fixture sets up a runtime and a tween stage, and each
 * test creates objects, starts tweens and runs frames. They cover movement through a parent and
 * child, time scale, killing by key, and what happens to a tween when its object or component is
 * destroyed. Destruction takes effect at the end of a frame, so those tests need further frames
 * before they check the handles.
 */
#include <gtest/gtest.h>

#include "platform/frame.h"
#include "platform/objects.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace platform {
namespace {

// Tweens on scene objects, driven by the frame loop's tween stage.
class TransformTweenTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the tweens are ended while the runtime
    // holding their objects still exists.
    void TearDown() override {
        Tweens::KillAll();
        Tweens::Update(0.0f, 0.0f);
    }

    // Declared before stage_, so it is built first and destroyed last.
    ScopedRuntime runtime_;
    TweenStage stage_;
};

TEST_F(TransformTweenTest, MoveScaleAndLocalMoveFollowTheFrameLoop) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({100, 0});
    GameObject& child = GameObject::Create("child", &parent.transform());
    Tween::Move(parent.transform(), {110, 4}, 1.0f).SetEase(Ease::Linear);
    Tween::MoveLocalY(child.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Scale(child.transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
    FrameLoop::Frame(0.05f);
    FrameLoop::Frame(0.05f);
    FrameLoop::Frame(0.05f);
    FrameLoop::Frame(0.05f);  // 0.2 s
    // A fifth of the way: x is 100 + 10 * 0.2 = 102, local y is 2 * 0.2 = 0.4 and scale is 1 + 2 *
    // 0.2 = 1.4. The child's y is read in local space, so the parent's own move does not add to
    // it.
    EXPECT_NEAR(parent.transform().position().x, 102.0f, 1e-3f);
    EXPECT_NEAR(child.transform().localPosition().y, 0.4f, 1e-3f);
    EXPECT_NEAR(child.transform().localScale().x, 1.4f, 1e-3f);
    // Another second of frames takes the tweens past their end, where the values must be exact.
    for (int i = 0; i < 20; ++i) {
        FrameLoop::Frame(0.05f);
    }
    EXPECT_EQ(parent.transform().position(), (Vec2{110, 4}));
    EXPECT_EQ(child.transform().localScale(), (Vec2{3, 3}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TransformTweenTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesStop) {
    GameObject& a = GameObject::Create("scaled");
    GameObject& b = GameObject::Create("unscaled");
    Tween::MoveX(a.transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::MoveX(b.transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) {
        FrameLoop::Frame(0.1f);
    }
    EXPECT_EQ(a.transform().position().x, 0.0f);
    EXPECT_NEAR(b.transform().position().x, 0.5f, 1e-3f);
    // The time scale is static state, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(TransformTweenTest, DestroyedObjectStopsItsTweensWithoutTouchingThem) {
    GameObject& doomed = GameObject::Create("doomed");
    auto& renderer = doomed.AddComponent<SpriteRenderer>();
    bool completed = false;
    Tween move =
        Tween::Move(doomed.transform(), {5, 5}, 1.0f).OnComplete([&] { completed = true; });
    Tween fade = Tween::Fade(renderer, 0.0f, 1.0f);
    FrameLoop::Frame(0.1f);
    Destroy(doomed);
    FrameLoop::Frame(0.1f);  // swept at the end of this frame
    FrameLoop::Frame(0.1f);  // tweens find their targets gone (ASan checks they do not touch them)
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // Losing the target ends a tween without reporting completion.
    EXPECT_FALSE(completed);
}

TEST_F(TransformTweenTest, HandBuiltTweenOnAComponentStopsWithIt) {
    GameObject& go = GameObject::Create("flash");
    auto& renderer = go.AddComponent<SpriteRenderer>();
    float flash = 0.0f;
    // The getter and setter know nothing of the renderer; SetTarget alone ties the tween to it.
    // Because flash is a local, it can still be read after the renderer is gone, which would
    // expose a late write.
    Tween t = Tween::To([&] { return flash; }, [&](float v) { flash = v; }, 1.0f, 1.0f)
                  .SetTarget(Tweens::TargetOf(renderer));
    EXPECT_TRUE(Tweens::IsTweening(&renderer));
    FrameLoop::Frame(0.1f);
    Destroy(renderer);
    FrameLoop::Frame(0.1f);
    // Taken after the frame in which the component is destroyed, since the tween may still write
    // during that frame.
    const float seen = flash;
    FrameLoop::Frame(0.1f);
    EXPECT_EQ(flash, seen);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TransformTweenTest, KillByTransformAndRendererKeys) {
    GameObject& go = GameObject::Create("target");
    auto& renderer = go.AddComponent<SpriteRenderer>();
    Tween::MoveX(go.transform(), 1.0f, 1.0f);
    Tween::ColorTo(renderer, Color{1, 0, 0, 1}, 1.0f);
    Tween::Fade(renderer, 0.5f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(&go.transform()));
    // Counts the colour and fade tweens. No frame has run and no completion is asked for, so the
    // colour stays white.
    EXPECT_EQ(Tweens::Kill(&renderer), 2);
    // Passing true finishes the tween first, which puts x at 1 without a single frame.
    EXPECT_EQ(Tweens::Kill(&go.transform(), true), 1);
    EXPECT_EQ(go.transform().position().x, 1.0f);
    EXPECT_EQ(renderer.color(), Color::White());
}

}  // namespace
}  // namespace platform
