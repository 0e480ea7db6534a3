#include "platform/animation/component_registry.h"
#include "platform/time.h"
#include "platform/timeline.h"

namespace platform {
namespace {

animation_detail::ComponentRegistry<PlayableDirector> registry;

}  // namespace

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

void Directors::Register(PlayableDirector& director) {
    registry.Add(director);
}

void Directors::Unregister(PlayableDirector& director) {
    registry.Remove(director);
}

void Directors::Update(float deltaTime, float unscaledDeltaTime) {
    registry.ForEach([&](PlayableDirector& director) {
        if (director.isActiveAndEnabled()) {
            director.Tick(deltaTime, unscaledDeltaTime);
        }
    });
}

int Directors::count() {
    return registry.count();
}

void DirectorStage::Run() {
    Directors::Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace platform
