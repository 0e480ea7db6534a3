/*
 * Connects a component to its game object and to the Runtime. Transform, name and tag are read
 * through the owning object, while enabling and routines go to the Runtime, with the component
 * passed along as the routines' owner.
 */
#include "platform/runtime/component.h"

#include "platform/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace platform {

Component::~Component() {
    // Normally already stopped by the teardown; this covers components freed some other way.
    Runtime::Get().routines().StopAll(*this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    Runtime::Get().SetEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    // The null test must come before activeInHierarchy(), since gameObject_ stays null until the
    // component is attached.
    return enabled_ && !destroying_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled flag is not tested, so a disabled component on an active object
    // can still start routines.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroying_) {
        Logger::LogWarning("[Routines] Cannot start a routine on '" +
                           (gameObject_ != nullptr ? gameObject_->name() : std::string("?")) +
                           "': its object is inactive or being destroyed");
        return {};
    }
    return Runtime::Get().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) {
    Runtime::Get().routines().Stop(*this, routine);
}

void Component::StopAllRoutines() {
    Runtime::Get().routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle routine) const {
    return Runtime::Get().routines().IsRunning(*this, routine);
}

}  // namespace platform
