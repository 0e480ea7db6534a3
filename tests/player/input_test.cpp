/*
 * Checks that keys, on-screen buttons and direct calls to the input manager all lead to the same
 * jump, attack and guard, and that the input lock stops them. Presses travel from the platform
 * input through the buttons to the player, so a test sets a key or pointer and then runs frames to
 * let it arrive. The second fixture keeps the interface stages alive for a whole test to check
 * presses shorter than a frame and holds shared by finger and key. The idle timer is tested here
 * as well, since actions reset it.
 */
#include "player/input_manager.h"

#include <gtest/gtest.h>

#include "core/events.h"
#include "platform/framebuffer.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "player/btn_defense_toggle.h"
#include "player/hold_button.h"
#include "player/idle_check.h"
#include "player/player.h"
#include "player/player_combat.h"
#include "player/player_locomotion.h"
#include "run_test_env.h"

namespace player {
namespace {

// Loads a run without autoplay, so each counted jump comes from the test itself. A failed ASSERT
// in SetUp keeps the test body from running with null pointers.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        run = env.LoadRun({.autoplay = false});
        env.Frames(30);  // settle on the first tile
        input = InputManager::Instance();
        locomotion = Player::Instance()->Locomotion();
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(locomotion->IsGrounded());
        core::Events::onJump.Add(this, &jumps, [this] { ++jumps; });
    }
    void TearDown() override { core::Events::onJump.Remove(this, &jumps); }

    testing::RunEnv env;
    scenes::RunObjects run;
    InputManager* input = nullptr;
    PlayerLocomotion* locomotion = nullptr;
    int jumps = 0;
};

// The first action comes at once and the rest at a fixed interval. Four actions in 0.35 s fit
// times of about 0, 0.1, 0.2 and 0.3 s.
TEST_F(InputTest, HoldingRepeatsEveryIntervalFromTheFirstFrame) {
    auto& button = platform::GameObject::Create("Hold").AddComponent<HoldButton>();
    int actions = 0;
    button.onHoldAction.Add([&actions] { ++actions; });
    env.Frames(1);  // the button starts
    button.Press();
    env.Frames(21);  // 0.35 s
    EXPECT_EQ(actions, 4);
    // Half a second without new actions shows that the release ends the repetition.
    button.Release();
    env.Frames(30);
    EXPECT_EQ(actions, 4);
}

// Locking has two effects: it ends a hold that is already running, and it makes later presses do
// nothing. Without the first, a jump held at the moment of locking would go on repeating.
TEST_F(InputTest, TheLockStopsEveryButtonAndReleasesAHeldJump) {
    HoldButton* jump = input->jumpButton.Get();
    jump->Press();
    input->SetInputLock(true);
    EXPECT_TRUE(InputManager::InputLocked());
    EXPECT_FALSE(jump->isHolding);

    input->BindJump();
    input->BindAttack();
    input->BindDefense();
    env.Frames(30);
    EXPECT_EQ(jumps, 0);
    EXPECT_FALSE(Player::Instance()->IsGuarded());
    // The cooldown still has its starting value, so no attack was made under the lock.
    EXPECT_EQ(Player::Instance()->Combat()->nextAttackTime, 0.0f);

    input->SetInputLock(false);
    env.Frames(10);
    EXPECT_EQ(jumps, 0);  // the hold does not come back by itself
    input->BindJump();
    EXPECT_EQ(jumps, 1);
}

// The keys must drive the button objects and not go past them, which is why isOn and isHolding are
// checked along with the player's state.
TEST_F(InputTest, KeysWorkTheSameButtons) {
    platform::Input::SetKey(platform::Key::Z, true);
    env.Frames(1);
    EXPECT_TRUE(Player::Instance()->IsGuarded());
    EXPECT_TRUE(input->defenseToggle->isOn);
    platform::Input::SetKey(platform::Key::Z, false);

    platform::Input::SetKey(platform::Key::Space, true);
    // The key is down for two frames but gives one jump, as the repeat interval is longer than
    // that.
    env.Frames(2);
    EXPECT_TRUE(input->jumpButton->isHolding);
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(Player::Instance()->IsGuarded());  // a jump lowers the guard
    EXPECT_FALSE(input->defenseToggle->isOn);       // and the toggle shows it
    platform::Input::SetKey(platform::Key::Space, false);
    env.Frames(1);
    EXPECT_FALSE(input->jumpButton->isHolding);

    env.FramesUntil([this] { return locomotion->IsGrounded(); });
    platform::Input::SetKey(platform::Key::J, true);
    env.Frames(1);
    // A cooldown above zero is the trace an attack leaves, even when it hits nothing.
    EXPECT_GT(Player::Instance()->Combat()->nextAttackTime, 0.0f);
}

// The toggle must keep isOn false as well as refusing the guard; otherwise the button would show a
// guard the character does not have.
TEST_F(InputTest, TheDefenseToggleIgnoresPressesInTheAir) {
    BtnDefenseToggle* toggle = input->defenseToggle.Get();
    locomotion->Jump();
    env.Frames(8);  // crouched and flying
    ASSERT_FALSE(locomotion->RawGrounded());
    toggle->Press();
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(Player::Instance()->IsGuarded());
}

TEST_F(InputTest, IdleTurnsTrueJustAfterTheTimeout) {
    // The timeout is shared by the whole program, so the test sets it back to 2 at its end.
    IdleCheck::Timeout = 0.5f;
    IdleCheck::ReportAction();
    const float start = platform::Time::time();
    env.FramesUntil([&] { return platform::Time::time() - start >= 0.5f; });
    // Within a frame of the timeout: exactly at it is not idle yet, just after it is.
    IdleCheck::lastAction = platform::Time::time() - 0.5f;
    EXPECT_FALSE(IdleCheck::IsIdle());
    // Idle needs more than the timeout: with 0.5 s since the last action it is still false, and
    // with 0.501 s it is true.
    IdleCheck::lastAction -= 0.001f;
    EXPECT_TRUE(IdleCheck::IsIdle());
    IdleCheck::Timeout = 2.0f;
}

TEST_F(InputTest, AJumpReportsAnAction) {
    // A time far in the past, so that only a report made by the jump can bring the value to the
    // present.
    IdleCheck::lastAction = -100.0f;
    locomotion->Jump();
    EXPECT_FLOAT_EQ(IdleCheck::lastAction, platform::Time::time());
}

TEST_F(InputTest, TheOnScreenButtonsTakeThePointer) {
    platform::Framebuffer framebuffer;
    platform::UiFrameStages ui(framebuffer);
    // Looks the button up by name on every call, so the pointer follows the layout instead of
    // fixed coordinates.
    const auto centreOf = [&](const char* name) {
        const platform::RectInt rect = run.buttons->transform()
                                           .Find(name)
                                           ->GetComponent<platform::RectTransform>()
                                           ->framebufferRect();
        return platform::Vec2{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    };
    // The last frame runs after the pointer is lifted, so the button has seen the release when the
    // tap returns.
    const auto tap = [&](const char* name, int holdFrames) {
        platform::Input::SetPointer(centreOf(name), true);
        env.Frames(holdFrames);
        platform::Input::SetPointer(centreOf(name), false);
        env.Frames(1);
    };
    env.Frames(1);
    tap("Guard", 1);
    EXPECT_TRUE(Player::Instance()->IsGuarded());
    EXPECT_TRUE(input->defenseToggle->isOn);

    // Held for two frames, which is still one jump, and the button must not stay held after the
    // finger is lifted.
    tap("Jump", 2);
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(input->jumpButton->isHolding);
    env.FramesUntil([this] { return locomotion->IsGrounded(); });

    tap("Attack", 1);
    EXPECT_GT(Player::Instance()->Combat()->nextAttackTime, 0.0f);
}

}  // namespace
}  // namespace player

namespace player {
namespace {

// The run's buttons under the pointer, as the app feeds them: the interface stage reads the
// pointer before the components update.
class ButtonInputTest : public InputTest {
protected:
    // The interface stages are members, so they exist before the base SetUp loads the run. The
    // extra frame runs before a test asks for the button's rectangle.
    void SetUp() override {
        InputTest::SetUp();
        env.Frames(1);
    }
    platform::Vec2 JumpCentre() const {
        const platform::RectInt rect = run.buttons->transform()
                                           .Find("Jump")
                                           ->GetComponent<platform::RectTransform>()
                                           ->framebufferRect();
        return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }
    // Must stay above ui, which is built from it. Both are destroyed before the run environment in
    // the base class.
    platform::Framebuffer framebuffer;
    platform::UiFrameStages ui{framebuffer};
};

// A fast finger, or a slow frame on a phone: the press and the release arrive together.
TEST_F(ButtonInputTest, ATapWithinOneFrameStillJumps) {
    // Both changes are made before a frame runs, so by then the pointer is already up. Looking
    // only at its current state would miss the tap.
    platform::Input::SetPointer(JumpCentre(), true);
    platform::Input::SetPointer(JumpCentre(), false);
    env.Frames(1);
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(input->jumpButton->isHolding);
    env.Frames(30);
    EXPECT_EQ(jumps, 1);  // once, not held
}

// The same rule for the keyboard: a press that is over before the frame starts still counts once.
TEST_F(ButtonInputTest, AKeyTapWithinOneFrameStillJumps) {
    platform::Input::SetKey(platform::Key::Space, true);
    platform::Input::SetKey(platform::Key::Space, false);
    env.Frames(1);
    EXPECT_EQ(jumps, 1);
}

// One frame is enough for either kind of input, so neither lags behind the other. The counter runs
// on, which is why the touch brings it to 2.
TEST_F(ButtonInputTest, TheKeyJumpsInTheSameFrameAsATouch) {
    platform::Input::SetKey(platform::Key::Up, true);
    env.Frames(1);
    EXPECT_EQ(jumps, 1);
    platform::Input::SetKey(platform::Key::Up, false);
    env.FramesUntil([this] { return locomotion->IsGrounded(); });
    env.Frames(2);

    platform::Input::SetPointer(JumpCentre(), true);
    env.Frames(1);
    EXPECT_EQ(jumps, 2);
    platform::Input::SetPointer(JumpCentre(), false);
}

// Finger and key can hold the same button, and each release may end only its own hold. The first
// half releases the key while a finger rests away from the button; the second releases the key
// while a finger rests on it.
TEST_F(ButtonInputTest, LettingGoOfTheKeyEndsOnlyTheKeysHold) {
    HoldButton* jump = input->jumpButton.Get();
    // A finger down elsewhere on the screen while the key holds the jump.
    platform::Input::SetKey(platform::Key::Space, true);
    platform::Input::SetPointer({180.0f, 200.0f}, true);
    env.Frames(2);
    platform::Input::SetKey(platform::Key::Space, false);
    env.Frames(1);
    EXPECT_FALSE(jump->isHolding);
    platform::Input::SetPointer({180.0f, 200.0f}, false);
    env.Frames(1);

    // The finger on the button outlasts a key pressed and let go meanwhile.
    platform::Input::SetPointer(JumpCentre(), true);
    // This frame lets the finger take hold before the key joins in.
    env.Frames(1);
    platform::Input::SetKey(platform::Key::Space, true);
    env.Frames(1);
    platform::Input::SetKey(platform::Key::Space, false);
    env.Frames(1);
    // The key has come and gone, and the finger alone keeps the button held until it is lifted.
    EXPECT_TRUE(jump->isHolding);
    platform::Input::SetPointer(JumpCentre(), false);
    env.Frames(1);
    EXPECT_FALSE(jump->isHolding);
}

}  // namespace
}  // namespace player
