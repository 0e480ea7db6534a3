/*
 * Exercises the guidance component in situations where it has nothing to display: with no phase
 * manager present, and with an active phase whose condition gets met. Both tests run a frame
 * first, then send it game state changes and expect the home highlight to stay off.
 */
#include "onboarding/onboard_game_manager.h"

#include <gtest/gtest.h>

#include "core/events.h"
#include "onboarding/phase_manager.h"
#include "phase_test_env.h"
#include "platform/objects.h"

namespace onboarding {
namespace {

TEST(OnboardGameManager, WithoutAPhaseManagerThereIsNoPhaseAndNothingHappens) {
    testing::PhaseEnv env;
    auto& guidance = platform::GameObject::Create("Guidance").AddComponent<OnboardGameManager>();
    env.runtime.Frames(1);
    EXPECT_EQ(guidance.activePhase(), nullptr);
    guidance.OnStepIntoBiome();
    guidance.OnGameStateChanged(core::GameState::GameOver);
    EXPECT_FALSE(guidance.isHomeHighlighted());
}

TEST(OnboardGameManager, AMetPhaseWithNothingToShowOrHideIsSkipped) {
    testing::PhaseEnv env;
    platform::GameObject::Create("Phases").AddComponent<PhaseManager>();
    auto& guidance = platform::GameObject::Create("Guidance").AddComponent<OnboardGameManager>();
    env.runtime.Frames(1);
    ASSERT_NE(guidance.activePhase(), nullptr);
    // The checkpoint is what meets the first phase's condition, so the state changes below reach
    // guidance with a met phase.
    core::Events::onStepIntoBiome.Trigger();
    core::Events::onCheckpointReached.Trigger();
    for (core::GameState state : {core::GameState::Pause, core::GameState::GameOver}) {
        guidance.OnGameStateChanged(state);
    }
    EXPECT_FALSE(guidance.isHomeHighlighted());
}

}  // namespace
}  // namespace onboarding
