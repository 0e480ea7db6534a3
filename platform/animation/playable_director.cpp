/*
 * Ties a timeline director to its component's life: it is registered while enabled, may start
 * playing on awake, and each tick advances it by unscaled or game time according to its update
 * mode.
 */
#include "platform/time.h"
#include "platform/timeline.h"

namespace platform {
PlayableDirector::~PlayableDirector() {
    Directors::Unregister(*this);
}

void PlayableDirector::Awake() {
    if (playOnAwake_) {
        Play();
    }
}

void PlayableDirector::OnEnable() {
    Directors::Register(*this);
}

void PlayableDirector::OnDisable() {
    Directors::Unregister(*this);
}

void PlayableDirector::OnDestroy() {
    Directors::Unregister(*this);
}

void PlayableDirector::Tick(float deltaTime, float unscaledDeltaTime) {
    Advance(updateMode_ == DirectorUpdateMode::UnscaledGameTime ? unscaledDeltaTime : deltaTime);
}

}  // namespace platform
