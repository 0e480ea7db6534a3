/*
 * Tests the animator core on its own, without game objects or a frame loop, by building small
 * controllers and advancing them by chosen amounts of time. A controller is shared, constant data
 * holding parameters, layers, states and transitions, while each AnimatorCore keeps its own
 * current state and parameter values. An Advance judges transitions first and then adds its time
 * to the state it ends up in, so a change made by a callback or by reaching a clip's end shows on
 * the following Advance. Advance(0) is used to let transitions happen without moving time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/log.h"
#include "platform/sprite_sheet.h"

namespace platform {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Builds a clip without sprites, so its length comes from the duration given here and not from a
// frame count and rate.
std::shared_ptr<const AnimationClip> Clip(std::string name, float seconds, bool loop,
                                          std::vector<AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->duration = seconds;
    clip->loop = loop;
    clip->events = std::move(events);
    return clip;
}

// Idle <-> Run on a float, Attack on a trigger (back to Idle at its end), Hurt from any state.
std::shared_ptr<const AnimatorController> CombatController() {
    // The third parameter field is the starting value, held as a float, so Grounded starts true.
    // Aggro is entered when the integer equals 1 and left when it differs. Hurt has no transitions
    // of its own, so an animator that enters it stays there.
    return AnimatorController::Create({
        .parameters = {{"Speed", Type::Float},
                       {"Attack", Type::Trigger},
                       {"Hurt", Type::Trigger},
                       {"Aggro", Type::Int},
                       {"Grounded", Type::Bool, 1.0f}},
        .layers = {{
            .states =
                {{.name = "Idle",
                  .clip = Clip("idle", 1.0f, true),
                  .transitions =
                      {{.destination = "Run", .conditions = {{Mode::Greater, "Speed", 0.1f}}},
                       {.destination = "Attack", .conditions = {{Mode::If, "Attack"}}},
                       {.destination = "Aggro", .conditions = {{Mode::Equals, "Aggro", 1}}}}},
                 {.name = "Run",
                  .clip = Clip("run", 0.5f, true),
                  .transitions =
                      {{.destination = "Idle", .conditions = {{Mode::Less, "Speed", 0.1f}}},
                       {.destination = "Idle", .conditions = {{Mode::IfNot, "Grounded"}}}}},
                 {.name = "Attack",
                  .clip = Clip("attack", 0.5f, false),
                  .transitions = {{.destination = "Idle", .hasExitTime = true, .exitTime = 1.0f}}},
                 {.name = "Aggro",
                  .clip = Clip("aggro", 1.0f, true),
                  .transitions = {{.destination = "Idle",
                                   .conditions = {{Mode::NotEqual, "Aggro", 1}}}}},
                 {.name = "Hurt", .clip = Clip("hurt", 0.25f, false)}},
            .anyStateTransitions = {{.destination = "Hurt", .conditions = {{Mode::If, "Hurt"}}}},
        }},
    });
}

// The view is taken from a temporary info, so compare it at once and do not keep it past a change
// of controller.
std::string_view StateOf(const AnimatorCore& animator, int layer = 0) {
    return animator.GetCurrentStateInfo(layer).name;
}

TEST(AnimatorTest, StartsInTheDefaultStateWithDefaults) {
    AnimatorCore animator(CombatController());
    // A zero step is enough to enter the default state, the first one listed.
    animator.Advance(0.0f);
    EXPECT_EQ(StateOf(animator), "Idle");
    EXPECT_TRUE(animator.GetBool("Grounded"));
    EXPECT_EQ(animator.GetCurrentStateInfo().nameHash, AnimatorCore::StringToHash("Idle"));
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
}

TEST(AnimatorTest, ConditionsOnFloatsIntsAndBools) {
    AnimatorCore animator(CombatController());
    animator.Advance(0.1f);
    animator.SetFloat("Speed", 1.0f);
    animator.Advance(0.1f);
    EXPECT_EQ(StateOf(animator), "Run");
    // Speed is still 1.0, so only the Grounded transition can take Run back to Idle.
    animator.SetBool("Grounded", false);
    animator.Advance(0.1f);
    EXPECT_EQ(StateOf(animator), "Idle");
    // Idle would return to Run while Speed is above 0.1, so it is lowered before the integer is
    // tried.
    animator.SetFloat("Speed", 0.0f);
    // Sets the parameter by its hash, while the later call uses its name; both must reach the same
    // value.
    animator.SetInteger(AnimatorCore::StringToHash("Aggro"), 1);
    animator.Advance(0.1f);
    EXPECT_EQ(StateOf(animator), "Aggro");
    animator.SetInteger("Aggro", 3);
    animator.Advance(0.1f);
    EXPECT_EQ(StateOf(animator), "Idle");
}

TEST(AnimatorTest, TriggerIsConsumedOnceByTheTransitionItFires) {
    AnimatorCore animator(CombatController());
    animator.Advance(0.1f);
    animator.SetTrigger("Attack");
    animator.Advance(0.1f);
    EXPECT_EQ(StateOf(animator), "Attack");
    // Attack ends by exit time and returns to Idle; the spent trigger does not fire again.
    for (int i = 0; i < 10; ++i) {
        animator.Advance(0.1f);
    }
    EXPECT_EQ(StateOf(animator), "Idle");
    // Counts over 20 further steps, because a trigger left set would send Idle back into Attack on
    // the next one.
    int attacks = 0;
    for (int i = 0; i < 20; ++i) {
        animator.Advance(0.1f);
        attacks += StateOf(animator) == "Attack" ? 1 : 0;
    }
    EXPECT_EQ(attacks, 0);
}

TEST(AnimatorTest, UnusedTriggerWaitsAndResetTriggerClearsIt) {
    AnimatorCore animator(CombatController());
    animator.Advance(0.1f);
    animator.SetFloat("Speed", 1.0f);
    animator.Advance(0.1f);
    animator.SetTrigger("Attack");  // Run has no Attack transition: the trigger waits
    animator.Advance(0.1f);
    animator.SetFloat("Speed", 0.0f);
    // Takes only the step from Run to Idle. The waiting trigger is spent on the next Advance,
    // since one Advance does not chain both transitions.
    animator.Advance(0.1f);
    EXPECT_EQ(StateOf(animator), "Idle");
    animator.Advance(0.1f);
    EXPECT_EQ(StateOf(animator), "Attack");

    AnimatorCore other(CombatController());
    other.Advance(0.1f);
    other.SetTrigger("Attack");
    // Cleared before any Advance has seen it, so Idle has nothing to fire on.
    other.ResetTrigger("Attack");
    other.Advance(0.1f);
    EXPECT_EQ(StateOf(other), "Idle");
}

TEST(AnimatorTest, ExitTimeWaitsForTheEndOfTheClip) {
    AnimatorCore animator(CombatController());
    animator.Advance(0.0f);
    animator.SetTrigger("Attack");
    // Enters Attack with its time still at zero, so the amounts below are measured from the start
    // of the clip.
    animator.Advance(0.0f);
    ASSERT_EQ(StateOf(animator), "Attack");
    animator.Advance(0.45f);  // 0.9 of the half-second clip
    // Gives the exit-time transition a chance to fire at 0.9, which it must not take.
    animator.Advance(0.0f);
    EXPECT_EQ(StateOf(animator), "Attack");
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.9f, 1e-5f);
    animator.Advance(0.05f);  // reaches 1.0
    // The step before reached the end but had already judged its transitions, so the change of
    // state needs this one.
    animator.Advance(0.0f);
    EXPECT_EQ(StateOf(animator), "Idle");
}

TEST(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnDestination) {
    AnimatorCore animator(CombatController());
    animator.Advance(0.1f);
    animator.SetTrigger("Hurt");
    animator.Advance(0.1f);
    EXPECT_EQ(StateOf(animator), "Hurt");
    animator.Advance(0.1f);
    animator.SetTrigger("Hurt");
    // The time spent in Hurt is 0.1 + 0.1 + 0.05 = 0.25 seconds, exactly one clip length. Had the
    // second trigger restarted the state, the result would be 0.05 / 0.25 = 0.2.
    animator.Advance(0.05f);
    EXPECT_EQ(StateOf(animator), "Hurt");
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 1.0f, 1e-5f);
}

TEST(AnimatorTest, NormalizedTimeKeepsGrowingOnAClipThatDoesNotLoop) {
    AnimatorCore animator(CombatController());
    animator.Play("Hurt");
    // 0.75 seconds in a clip of 0.25 gives 3.0. The value is not clamped at 1.0, so code waiting
    // for the end must compare with >= and not with equality.
    animator.Advance(0.75f);
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 3.0f, 1e-5f);
    EXPECT_FALSE(animator.GetCurrentStateInfo().loop);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().length, 0.25f);
}

TEST(AnimatorTest, PlayJumpsToAStateAndUnknownStatesAreReported) {
    LogCapture log;
    AnimatorCore animator(CombatController());
    // The third argument is a normalized start time, so 0.5 means halfway through the clip. The
    // jump is visible at once, without an Advance.
    animator.Play("Aggro", 0, 0.5f);
    EXPECT_EQ(StateOf(animator), "Aggro");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
    // An unknown name leaves the current state and its time alone and logs a warning that names
    // the state.
    animator.Play("Nowhere");
    EXPECT_EQ(StateOf(animator), "Aggro");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nowhere"));
}

TEST(AnimatorTest, WrongParameterNamesAndTypesWarnAndChangeNothing) {
    LogCapture log;
    AnimatorCore animator(CombatController());
    animator.SetBool("Missing", true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Missing' does not exist"));
    animator.SetBool("Speed", true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is a float"));
    // The bool was not converted and stored: a written true would read back as 1.0.
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
}

TEST(AnimatorTest, BadTransitionsAreLeftOutWithAnError) {
    LogCapture log;
    // State A has three transitions, each wrong in one way: a destination that does not exist, a
    // Greater test on a bool, and neither a condition nor an exit time. Create still returns a
    // controller, with the bad transitions dropped.
    auto controller = AnimatorController::Create({
        .parameters = {{"Flag", Type::Bool}, {"Count", Type::Int}},
        .layers = {{.states = {{.name = "A",
                                .transitions = {{.destination = "Nowhere",
                                                 .conditions = {{Mode::If, "Flag"}}},
                                                {.destination = "B",
                                                 .conditions = {{Mode::Greater, "Flag", 0}}},
                                                {.destination = "B"}}},
                               {.name = "B"}}}},
    });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A -> Nowhere: no such state"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not fit parameter 'Flag'"));
    // Without this rule such a transition would have nothing to hold it back and would fire on the
    // first Advance.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs a condition or an exit time"));
    EXPECT_TRUE(controller->layers()[0].states[0].transitions.empty());
}

TEST(AnimatorTest, ClipEventsFireOncePerPassEvenOnALongFrame) {
    std::vector<std::string> fired;
    // The name is captured by value because the callback outlives this call, while the list is
    // shared by reference.
    auto record = [&](std::string name) {
        return AnimationEvent{
            .normalizedTime = 0, .name = {}, .callback = [&fired, name] { fired.push_back(name); }};
    };
    // Listed out of time order on purpose: the events must fire by their normalized time and not
    // by their place in the list.
    std::vector<AnimationEvent> events = {record("c"), record("a"), record("b"), record("start")};
    events[0].normalizedTime = 0.75f;
    events[1].normalizedTime = 0.25f;
    events[2].normalizedTime = 0.5f;
    events[3].normalizedTime = 0.0f;
    auto controller = AnimatorController::Create(
        {.layers = {{.states = {{.name = "Loop", .clip = Clip("loop", 1.0f, true, events)}}}}});
    AnimatorCore animator(controller);
    animator.Advance(0.9f);  // one long frame over the whole first pass
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "a", "b", "c"}));
    fired.clear();
    // Moves from 0.9 to 0.95, where no event lies, so nothing already passed may be reported
    // again.
    animator.Advance(0.0f);
    animator.Advance(0.05f);
    EXPECT_TRUE(fired.empty());
    animator.Advance(2.0f);  // 0.95 -> 2.95: two more passes, each reported once
    // The step crosses start at 1.0 and 2.0, a at 1.25 and 2.25, b at 1.5 and 2.5, and c at 1.75
    // and 2.75, which makes eight calls.
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "a", "b", "c", "start", "a", "b", "c"}));
}

TEST(AnimatorTest, EventsOfAClipThatDoesNotLoopFireOnlyInTheFirstPass) {
    int hits = 0;
    auto controller = AnimatorController::Create(
        {.layers = {{.states = {{.name = "Strike",
                                 .clip = Clip(
                                     "strike", 0.5f, false,
                                     {{.normalizedTime = 0.6f, .callback = [&] { ++hits; }}})}}}}});
    AnimatorCore animator(controller);
    // The event lies 0.3 seconds into the clip. The 30 steps cover 3 seconds, six clip lengths,
    // and normalized time keeps growing through them, yet the event may fire only once.
    for (int i = 0; i < 30; ++i) {
        animator.Advance(0.1f);
    }
    EXPECT_EQ(hits, 1);
}

TEST(AnimatorTest, NamedEventsCallTheOwnersHandler) {
    auto controller = AnimatorController::Create(
        {.layers = {
             {.states = {{.name = "Attack",
                          .clip = Clip("attack", 1.0f, true,
                                       {{.normalizedTime = 0.5f, .name = "PerformAttack"}})}}}}});
    // Both animators share one controller, so a named event has to be looked up in the handlers of
    // the animator that is playing it.
    AnimatorCore a(controller);
    AnimatorCore b(controller);
    int hitsA = 0;
    int hitsB = 0;
    a.SetEventHandler("PerformAttack", [&] { ++hitsA; });
    b.SetEventHandler("PerformAttack", [&] { ++hitsB; });
    a.Advance(0.6f);
    // Stops short of the event at 0.5. A hit on b would mean that the other animator's event had
    // reached its handler.
    b.Advance(0.4f);
    EXPECT_EQ(hitsA, 1);
    EXPECT_EQ(hitsB, 0);
}

// Records the hooks of every state it is attached to.
struct ProbeBehaviour : StateMachineBehaviour {
    // Points at a list owned by the running test. It must be set before an animator with this
    // behaviour advances, because the hooks use it without a null check.
    static inline std::vector<std::string>* log = nullptr;
    void OnStateEnter(AnimatorCore&, const AnimatorStateInfo& s, int) override {
        log->push_back("enter " + std::string(s.name));
    }
    void OnStateUpdate(AnimatorCore&, const AnimatorStateInfo& s, int) override {
        log->push_back("update " + std::string(s.name));
    }
    void OnStateExit(AnimatorCore&, const AnimatorStateInfo& s, int) override {
        log->push_back("exit " + std::string(s.name));
    }
};

// Leaves its state from its own update hook once the state has played through.
struct LeaveAtEnd : StateMachineBehaviour {
    void OnStateUpdate(AnimatorCore& animator, const AnimatorStateInfo& s, int) override {
        if (s.normalizedTime >= 1.0f) {
            // Only changes the parameter. The state itself is left by the IfNot transition on the
            // next Advance, so the remaining hooks of this one still see the old state.
            animator.SetBool("Chase", false);
        }
    }
};

TEST(AnimatorTest, BehavioursSeeEnterUpdateExitInOrder) {
    std::vector<std::string> log;
    ProbeBehaviour::log = &log;
    auto controller = AnimatorController::Create({
        .parameters = {{"Chase", Type::Bool}},
        .layers = {{.states = {{.name = "Idle",
                                .transitions = {{.destination = "Chase",
                                                 .conditions = {{Mode::If, "Chase"}}}},
                                .behaviours = {MakeBehaviour<ProbeBehaviour>()}},
                               {.name = "Chase",
                                .clip = Clip("chase", 0.2f, false),
                                .transitions = {{.destination = "Idle",
                                                 .conditions = {{Mode::IfNot, "Chase"}}}},
                                .behaviours = {MakeBehaviour<ProbeBehaviour>(),
                                               MakeBehaviour<LeaveAtEnd>()}}}}},
    });
    AnimatorCore animator(controller);
    animator.Advance(0.1f);
    animator.SetBool("Chase", true);
    // Gives exit Idle, enter Chase and the first update Chase within one Advance. That time
    // already counts for Chase, which stands at 0.1 / 0.2 = 0.5.
    animator.Advance(0.1f);
    animator.Advance(0.1f);  // chase reaches its end; the behaviour clears the bool
    // The bool was cleared during the previous update, so only now does Chase exit, and Idle is
    // entered and updated in the same step.
    animator.Advance(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "update Idle", "exit Idle",
                                             "enter Chase", "update Chase", "update Chase",
                                             "exit Chase", "enter Idle", "update Idle"}));
    // The list is a local of this test, so the static pointer would dangle after it returns.
    ProbeBehaviour::log = nullptr;
}

// Swaps the animator's controller from its own update hook, as a skin change might.
struct SwapController : StateMachineBehaviour {
    // Static, because the behaviour is made by a factory and the test cannot hand it the
    // controller directly. It holds a reference until the test clears it.
    static inline std::shared_ptr<const AnimatorController> next;
    void OnStateUpdate(AnimatorCore& animator, const AnimatorStateInfo&, int) override {
        animator.SetController(next);
    }
};

// A controller set from one of the animator's own callbacks would free the state, the clip and
// the behaviour still running; it takes effect once the advance returns.
TEST(AnimatorTest, AControllerSetFromACallbackTakesEffectAfterTheAdvance) {
    // Two layers where the first had one, so the animator's layer list must grow.
    auto other = AnimatorController::Create(
        {.layers = {{.states = {{.name = "Other"}}}, {.states = {{.name = "Overlay"}}}}});
    SwapController::next = other;
    struct Case {
        const char* name;
        bool fromEvent;
    };
    // Runs the same swap from both kinds of callback: a named clip event and a state's update
    // hook.
    for (const Case& c : {Case{"event", true}, Case{"behaviour", false}}) {
        SCOPED_TRACE(c.name);
        auto first = AnimatorController::Create(
            {.layers = {
                 {.states = {{
                      .name = "First",
                      .clip = Clip("first", 1.0f, true, {{.normalizedTime = 0.5f, .name = "Swap"}}),
                      .behaviours = {},
                  }}}}});
        // Rebuilds the controller with a clip that has no events, so in this case only the
        // behaviour can request the swap.
        if (!c.fromEvent) {
            first = AnimatorController::Create(
                {.layers = {{.states = {{.name = "First",
                                         .clip = Clip("first", 1.0f, true),
                                         .behaviours = {MakeBehaviour<SwapController>()}}}}}});
        }
        AnimatorCore animator(first);
        // Registered in both cases, but in the behaviour case no event calls it.
        animator.SetEventHandler("Swap", [&] { animator.SetController(other); });
        first.reset();  // the animator holds the only reference, as after loading a skin
        // Passes the event at 0.5 in the first case. In the second, the behaviour's update hook
        // runs whatever the step.
        animator.Advance(0.6f);
        // The swap is already done when Advance returns; the caller does not need another step to
        // see the new controller.
        EXPECT_EQ(animator.controller(), other.get());
        animator.Advance(0.1f);
        EXPECT_EQ(StateOf(animator), "Other");
    }
    // Releases the reference held by the static, so the controller does not outlive the test.
    SwapController::next = nullptr;
}

TEST(AnimatorTest, SpeedParameterAndFramesOfASpriteClip) {
    // The clip stores pointers to these sprites, and the test compares their addresses.
    static const Sprite frames[4];
    auto clip = std::make_shared<AnimationClip>();
    clip->frames = {&frames[0], &frames[1], &frames[2], &frames[3]};
    // Four frames at 4 per second give a length of one second, so normalized time equals the
    // seconds played.
    clip->fps = 4.0f;
    clip->loop = true;
    auto controller = AnimatorController::Create({
        .parameters = {{"JumpSpeedMultiplier", Type::Float, 1.0f}},
        .layers = {{.states = {{.name = "Jump",
                                .clip = clip,
                                .speed = 1.0f,
                                .speedParameter = "JumpSpeedMultiplier"}}}},
    });
    AnimatorCore animator(controller);
    animator.Advance(0.3f);
    // 0.3 seconds times 4 frames per second is 1.2, which falls in frame 1.
    EXPECT_EQ(animator.CurrentFrame(), 1);
    EXPECT_EQ(animator.CurrentSprite(), &frames[1]);
    // The state's speed is multiplied by this parameter, here 1.0 * 2.0. It applies to time added
    // from now on and does not rescale the 0.3 already played.
    animator.SetFloat("JumpSpeedMultiplier", 2.0f);
    animator.Advance(0.5f);  // 0.3 + 1.0 = 1.3 s into a looping 1 s clip
    // The frame is taken from the position within the loop, 0.3 after one full pass, while
    // normalizedTime below keeps the whole 1.3.
    EXPECT_EQ(animator.CurrentFrame(), 1);
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 1.3f, 1e-5f);
}

TEST(AnimatorTest, HigherLayersAreReportedSeparately) {
    auto controller = AnimatorController::Create({
        .parameters = {{"Reveal", Type::Trigger}},
        .layers = {{.name = "Base", .states = {{.name = "Hud"}}},
                   {.name = "Overlay",
                    .states = {{.name = "Hidden",
                                .transitions = {{.destination = "GameOverReveal",
                                                 .conditions = {{Mode::If, "Reveal"}}}}},
                               {.name = "GameOverReveal"}}}},
    });
    AnimatorCore animator(controller);
    EXPECT_EQ(animator.layerCount(), 2);
    // Parameters belong to the animator and not to a layer, so the trigger can drive the overlay
    // while the base layer stays where it is.
    animator.SetTrigger("Reveal");
    // The first Advance enters Hidden and takes its transition in the same step, so the trigger
    // set beforehand is not lost.
    animator.Advance(0.1f);
    EXPECT_EQ(StateOf(animator, 0), "Hud");
    EXPECT_EQ(StateOf(animator, 1), "GameOverReveal");
    // There are only two layers, so index 7 is out of range; the query must still return an info
    // instead of reading past the list.
    EXPECT_EQ(StateOf(animator, 7), "");
}

}  // namespace
}  // namespace platform
