/*
 * Follows the troll from its intro to the kill, with a player who stands still, jumps at a chosen
 * moment or is already dead. Load starts the run and the chase tests step frames until the
 * animation has passed a given point: first the camera switch, then the input lock, then the blow.
 * Game state, input lock and player are read through statics that belong to the loaded run, so
 * Load comes before the checks. The test of the hands needs no run, as it only computes a target.
 */
#include "hazards/troll.h"

#include <gtest/gtest.h>

#include "hazards/troll_animation.h"
#include "hazards/troll_hand_coordinator.h"
#include "player/idle_check.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_health.h"
#include "player/player_locomotion.h"
#include "player/run_test_env.h"
#include "player/stat_manager.h"
#include "world/camera_blender.h"

namespace hazards {
namespace {

using core::GameState;

class TrollTest : public ::testing::Test {
protected:
    // With the intro the run begins in the Intro state; without it the tests find it in Play after
    // the first frame.
    void Load(bool intro) {
        run = env.LoadRun({.tiles = scenes::RunTiles::StandIn, .autoplay = false, .intro = intro});
        troll = run.troll->GetComponent<Troll>();
        ASSERT_NE(troll, nullptr);
    }
    player::PlayerLocomotion& locomotion() { return *player::Player::Instance()->Locomotion(); }
    bool Dead() const { return player::Player::Instance()->IsDead(); }
    bool Locked() const { return player::InputManager::InputLocked(); }
    bool CamOn() const { return troll->GetComponent<world::CameraBlender>()->isOn(); }
    // Frames until the chase animation has passed `normalizedTime`.
    void ChaseUntil(float normalizedTime) {
        // The state's name is tested along with the time, since another animation could have
        // passed the same fraction. The frames before the chase begins count towards the 1000 as
        // well, so the cap has to cover the idle timeout too; reaching it fails the test.
        const int frames = env.FramesUntil(
            [&] {
                const auto info = troll->GetComponent<platform::Animator>()->GetCurrentStateInfo();
                return info.IsName("Chase") && info.normalizedTime > normalizedTime;
            },
            1000);
        ASSERT_LT(frames, 1000);
    }

    player::testing::RunEnv env;
    scenes::RunObjects run;
    Troll* troll = nullptr;
};

TEST_F(TrollTest, TheIntroPlaysInIntroAndHandsOverToPlay) {
    Load(true);
    EXPECT_EQ(core::GameManager::State(), GameState::Intro);
    env.Frames(2);
    EXPECT_TRUE(troll->director->isPlaying());
    EXPECT_TRUE(Locked()) << "no step can be taken under the cutscene";
    const int frames =
        env.FramesUntil([] { return core::GameManager::State() == GameState::Play; }, 400);
    // The lower limit catches an intro that is skipped or cut short, the upper one an intro that
    // never hands over.
    EXPECT_GT(frames, 100);
    EXPECT_LT(frames, 400);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Dead());
}

TEST_F(TrollTest, TheIntroDoesNotPlayOutsideIntro) {
    Load(true);
    // Changed before the first frame is stepped, so the director gets no frame in Intro in which
    // to start.
    core::GameManager::SetGameState(GameState::Tutorial);
    env.Frames(5);
    EXPECT_FALSE(troll->director->isPlaying());
    EXPECT_EQ(core::GameManager::State(), GameState::Tutorial);
}

TEST_F(TrollTest, AnIdlePlayerIsChasedAndKilledPastThePointOfNoReturn) {
    // Set before the run is loaded, so the whole idle time is measured against 2 seconds: 120
    // frames, with 6 allowed either way below.
    player::IdleCheck::Timeout = 2.0f;
    Load(false);
    env.Frames(1);
    ASSERT_EQ(core::GameManager::State(), GameState::Play);
    const int idle =
        env.FramesUntil([&] { return troll->currentState() == Troll::TrollState::Chase; });
    EXPECT_NEAR(idle / 60.0f, 2.0f, 0.1f) << "the chase starts after the idle timeout";
    // The chase starts at a fixed distance behind the player, wherever the player stands.
    EXPECT_FLOAT_EQ(troll->transform().position().x,
                    player::Player::Instance()->transform().position().x - troll->chaseDist);
    ChaseUntil(TrollAnimation::kToggleCamAt);
    EXPECT_TRUE(CamOn());
    // From the camera switch on, a jump no longer calls the chase off at once.
    EXPECT_FALSE(troll->chaseInterruptible());
    ChaseUntil(TrollAnimation::kDeadLockAt);
    EXPECT_TRUE(troll->sureDeath());
    EXPECT_TRUE(Locked());
    // The lock also gives the normal view back, so the camera is on only between those two points.
    EXPECT_FALSE(CamOn());
    ChaseUntil(TrollAnimation::kInstantKillAt);
    EXPECT_TRUE(Dead());
    EXPECT_EQ(player::Player::Instance()->Health()->currentHealth(), 0);
}

TEST_F(TrollTest, AJumpInTheInterruptiblePartCallsTheChaseOff) {
    Load(false);
    env.FramesUntil([&] { return troll->currentState() == Troll::TrollState::Chase; });
    ASSERT_TRUE(troll->chaseInterruptible());
    // Goes through the input manager as a key press does, unlike the scripted jump further down,
    // which ignores the input lock.
    player::InputManager::Instance()->BindJump();
    env.Frames(3);
    EXPECT_EQ(troll->currentState(), Troll::TrollState::Idle);
    EXPECT_FALSE(CamOn());
    // One more second, so that a blow still pending from the cancelled chase would show.
    env.Frames(60);
    EXPECT_FALSE(Dead());
}

TEST_F(TrollTest, AJumpBetweenTheCameraSwitchAndTheLockEscapes) {
    Load(false);
    ChaseUntil(TrollAnimation::kToggleCamAt);
    ASSERT_TRUE(CamOn());
    player::InputManager::Instance()->BindJump();
    env.Frames(2);
    EXPECT_FALSE(CamOn()) << "the view comes back once the player acts";
    // The camera returns within two frames, but the chase itself runs on for a while, so its end
    // has to be waited for.
    env.FramesUntil([&] { return troll->currentState() == Troll::TrollState::Idle; });
    EXPECT_FALSE(Dead());
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(troll->sureDeath());
}

TEST_F(TrollTest, ANewChaseMustReachItsOwnPointOfNoReturn) {
    Load(false);
    ChaseUntil(TrollAnimation::kDeadLockAt);
    ASSERT_TRUE(troll->sureDeath());
    // A scripted jump (it ignores the lock) saves the player before the blow.
    locomotion().Jump();
    env.FramesUntil([&] { return troll->currentState() == Troll::TrollState::Idle; });
    ASSERT_FALSE(Dead());
    // The first chase reached the lock, so it is lifted by hand to begin the second one with a
    // player who is free to act.
    player::InputManager::Instance()->SetInputLock(false);

    env.FramesUntil([&] { return troll->currentState() == Troll::TrollState::Chase; });
    // If the flag survived from the first chase, the early InstantKill below would kill a player
    // who had not been locked yet.
    EXPECT_FALSE(troll->sureDeath());
    troll->InstantKill();  // too early in this chase: no lock was reached yet
    EXPECT_FALSE(Dead());
}

TEST_F(TrollTest, APlayerWhoSurvivesTheBlowGetsTheControlsBack) {
    Load(false);
    env.Frames(2);
    // The blow takes maxHealth; with that lowered below the hearts the player lives through it.
    player::StatManager::Instance()
        ->GetStat("maxHealth")
        ->AddModifier(
            std::make_shared<stats::StatModifier>(-2.0f, "maxHealth", stats::ModifierType::Flat));
    ChaseUntil(TrollAnimation::kInstantKillAt);
    EXPECT_FALSE(Dead());
    // The lock was set before the blow and must be released when the player outlives it, or the
    // run would go on without controls.
    EXPECT_FALSE(Locked());
}

TEST_F(TrollTest, ADeadPlayerIsNotChased) {
    Load(false);
    env.Frames(2);
    player::Player::Instance()->Health()->TakeDamage(
        core::DamageInfo::Create(99, false, true, "test", "melee"));
    // More than three seconds of standing still, in which a living player would sooner or later be
    // chased.
    env.Frames(200);
    EXPECT_EQ(troll->currentState(), Troll::TrollState::Idle);
}

TEST(TrollHandsTest, HandsHeadForThePlayersTileRoundingHalvesToEven) {
    struct Case {
        platform::Vec2 player;
        platform::Vec2 target;
    };
    // The x goes to the nearest whole tile, halves to the even one: 3.5 gives 4, but 2.5 gives 2,
    // and -0.6 gives -1. The y is held between -2 and 2, so 5 becomes 2, -3 becomes -2 and 1 stays
    // as it is.
    for (const Case& c : {Case{{3.5f, 0.0f}, {4.0f, 0.0f}}, Case{{2.5f, 1.0f}, {2.0f, 1.0f}},
                          Case{{7.2f, 5.0f}, {7.0f, 2.0f}}, Case{{-0.6f, -3.0f}, {-1.0f, -2.0f}}}) {
        EXPECT_EQ(TrollHandCoordinator::Target(c.player), c.target);
    }
}

}  // namespace
}  // namespace hazards
