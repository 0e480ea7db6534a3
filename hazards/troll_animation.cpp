/*
 * Builds the troll's animator controller: an idle loop, a one-shot chase and a one-shot roar,
 * joined by the "Chase" bool. The chase clip carries the timed events that drive Troll, and its
 * state carries the TrollChaseBehaviour that lowers the bool again.
 */
#include "hazards/troll_animation.h"

#include "hazards/troll_chase_behaviour.h"
#include "platform/sprites.h"

namespace hazards {

std::shared_ptr<const platform::AnimatorController> TrollAnimation::Controller(
    std::function<void(float progress)> approach) {
    using Mode = platform::AnimatorConditionMode;
    const auto frames = platform::Sprites::LoadFrames("troll");

    auto idle = std::make_shared<platform::AnimationClip>();
    idle->name = "troll_idle";
    idle->loop = true;
    idle->fps = 2.0f;
    // Bounded by the sheet as well, so fewer than two frames give a shorter or empty clip.
    for (std::size_t i = 0; i < frames.size() && i < 2; ++i) {
        idle->frames.push_back(&frames[i]);
    }

    auto chase = std::make_shared<platform::AnimationClip>();
    chase->name = "troll_chase";
    chase->loop = false;
    chase->duration = kChaseSeconds;
    if (frames.size() > 2) {
        chase->frames.push_back(&frames[2]);
        // One frame at a third of a frame per second fills the 3 seconds.
        chase->fps = 1.0f / kChaseSeconds;
    }
    // Times are fractions of the clip: 0.4 is 1.2 seconds in, 0.75 is 2.25. The names must match
    // the handlers set in Troll::Start.
    chase->events = {{.normalizedTime = kToggleCamAt, .name = "ToggleCam"},
                     {.normalizedTime = kShakeAt, .name = "ShakeImpulse"},
                     {.normalizedTime = kDeadLockAt, .name = "DeadLock"},
                     {.normalizedTime = kInstantKillAt, .name = "InstantKill"},
                     {.normalizedTime = kLightOffAt, .name = "LightFxOff"}};
    if (approach) {
        // Converts seconds to progress, 1.5 becoming 0.5. An empty `approach` is left out because
        // calling it would throw.
        chase->sample = [approach](float seconds) { approach(seconds / kChaseSeconds); };
    }

    auto roar = std::make_shared<platform::AnimationClip>();
    roar->name = "troll_roar";
    roar->loop = false;
    roar->duration = kRoarSeconds;
    if (frames.size() > 2) {
        roar->frames.push_back(&frames[2]);
        roar->fps = 1.0f / kRoarSeconds;
    }

    // No transition here leads into "Roar". "Chase" has no exit time, so it lasts until the bool
    // is lowered.
    return platform::AnimatorController::Create({
        .parameters = {{"Chase", platform::AnimatorParameterType::Bool}},
        .layers =
            {{.states = {{.name = "Idle",
                          .clip = idle,
                          .transitions = {{.destination = "Chase",
                                           .conditions = {{Mode::If, "Chase"}}}}},
                         {.name = "Roar",
                          .clip = roar,
                          .transitions =
                              {{.destination = "Chase", .conditions = {{Mode::If, "Chase"}}},
                               {.destination = "Idle", .hasExitTime = true, .exitTime = 1.0f}}},
                         {.name = "Chase",
                          .clip = chase,
                          .transitions = {{.destination = "Idle",
                                           .conditions = {{Mode::IfNot, "Chase"}}}},
                          .behaviours = {platform::MakeBehaviour<TrollChaseBehaviour>()}}}}},
    });
}

}  // namespace hazards
