/*
 * Runs a short intro timeline that sets off a troll chase, and checks that timeline, animator,
 * tween and virtual cameras work together in one frame loop. Control passes from a timeline signal
 * to the Chase parameter, from there to the animator state, and from the events of its clip to a
 * camera priority and a shake. The test simulates two seconds, notes state changes along the way,
 * and checks the final view and positions once blend and shake are over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/cameras.h"
#include "platform/frame.h"
#include "platform/objects.h"
#include "platform/timeline.h"
#include "platform/tween.h"
#include "platform/virtual_cameras.h"

namespace platform {
namespace {

using Mode = AnimatorConditionMode;

// Leaves the chase state once it has played through.
struct EndChase : StateMachineBehaviour {
    // Clearing the parameter satisfies the IfNot condition on the way back to Idle. The clip does
    // not loop, so a normalized time of 1 means one full play.
    void OnStateUpdate(AnimatorCore& animator, const AnimatorStateInfo& state, int) override {
        if (state.normalizedTime >= 1.0f) {
            animator.SetBool("Chase", false);
        }
    }
};

// An intro cutscene starts a chase whose animation events switch cameras and shake them,
// every module advancing in its own frame stage.
TEST(CutsceneTest, IntroChaseCameraSwitchAndShakeWorkTogether) {
    // Declared before the stages, so it is destroyed after them.
    ScopedRuntime runtime;
    CameraImpulses::Clear();
    TweenStage tweens;
    AnimationFrameStages stages;

    GameObject& player = GameObject::Create("Player");
    GameObject& main = GameObject::Create("Main Camera");
    auto& camera = main.AddComponent<Camera>();
    auto& brain = main.AddComponent<CameraBrain>();
    brain.SetDefaultBlend(0.5f);
    GameObject& normalObject = GameObject::Create("vcam normal");
    auto& normal = normalObject.AddComponent<VirtualCamera>();
    normal.SetFollow(&player.transform());
    normal.SetFollowOffset({0, 2});
    GameObject& chaseObject = GameObject::Create("vcam chase");
    chaseObject.transform().SetPosition({-3, 0});
    auto& chase = chaseObject.AddComponent<VirtualCamera>();
    // One below the normal camera, so the chase view stays unused until the ToggleCam event lifts
    // it one above.
    chase.SetPriority(normal.priority() - 1);
    chase.SetOrthographicSize(6.0f);

    auto chaseClip = std::make_shared<AnimationClip>();
    chaseClip->name = "troll_chase";
    chaseClip->loop = false;
    chaseClip->duration = 1.0f;
    // The clip lasts one second, so these fractions are also seconds. With the chase starting near
    // 0.5, the switch comes near 0.8 and the shake near 1.1; the 0.5 s blend and the 0.4 s impulse
    // are then both over before the run ends at 2.0.
    chaseClip->events = {{.normalizedTime = 0.3f, .name = "ToggleCam"},
                         {.normalizedTime = 0.6f, .name = "ShakeImpulse"}};
    GameObject& troll = GameObject::Create("Troll");
    auto& animator = troll.AddComponent<Animator>(AnimatorController::Create({
        .parameters = {{"Chase", AnimatorParameterType::Bool}},
        .layers = {{.states = {{.name = "Idle",
                                .transitions = {{.destination = "Chase",
                                                 .conditions = {{Mode::If, "Chase"}}}}},
                               {.name = "Chase",
                                .clip = chaseClip,
                                .transitions = {{.destination = "Idle",
                                                 .conditions = {{Mode::IfNot, "Chase"}}}},
                                .behaviours = {MakeBehaviour<EndChase>()}}}}},
    }));
    auto& impulse = troll.AddComponent<CameraImpulseSource>(
        CameraImpulse{.amplitude = 0.3f, .frequency = 8.0f, .decay = 2.0f, .duration = 0.4f});
    int toggles = 0;
    animator.SetEventHandler("ToggleCam", [&] {
        ++toggles;
        chase.SetPriority(normal.priority() + 1);
    });
    animator.SetEventHandler("ShakeImpulse", [&] { impulse.GenerateImpulse(); });

    auto& director = troll.AddComponent<PlayableDirector>();
    // The signal lies before the 0.6 end of the timeline, so the chase starts first and then the
    // stopped callback sets the state to Play.
    director.AddTrack<SignalTrack>().AddSignal(0.5, [&] { animator.SetBool("Chase", true); });
    director.SetDuration(0.6);
    std::string state = "Intro";
    director.stopped().Add([&](TimelineDirector&) { state = "Play"; });
    director.Play();

    // The player walks right with a tween while all this happens.
    Tween::MoveX(player.transform(), 10.0f, 3.0f).SetEase(Ease::Linear);

    std::vector<std::string> trollStates;
    bool shook = false;
    for (int frame = 0; frame < 120; ++frame) {
        FrameLoop::Frame(1.0f / 60.0f);
        const auto name = std::string(animator.GetCurrentStateInfo().name);
        // Only changes of state are kept, so many frames in Idle leave a single entry.
        if (trollStates.empty() || trollStates.back() != name) {
            trollStates.push_back(name);
        }
        // Remembered across frames, because the impulse has already died out when the checks run.
        shook = shook || CameraImpulses::activeCount() > 0;
    }

    EXPECT_EQ(state, "Play");
    EXPECT_EQ(trollStates, (std::vector<std::string>{"Idle", "Chase", "Idle"}));
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(shook);
    EXPECT_EQ(CameraImpulses::activeCount(), 0);
    EXPECT_EQ(brain.activeVirtualCamera(), &chase);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_EQ(camera.transform().position(), (Vec2{-3, 0}));
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 6.0f);
    // Two of the three seconds of a linear move to 10 give 10 * 2 / 3 = 6.67.
    EXPECT_NEAR(player.transform().position().x, 6.67f, 0.05f);
    // The normal camera kept following the player while it was not shown.
    EXPECT_NEAR(normal.state().position.x, player.transform().position().x, 1e-4f);

    // The walk still has a second to run, so it is killed here rather than left in the shared
    // tween list.
    Tweens::KillAll();
    Tweens::Update(0.0f, 0.0f);
}

}  // namespace
}  // namespace platform
