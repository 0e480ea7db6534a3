/*
 * Hands a run from the intro to Play, then chases a player who stands idle. Start binds the
 * animation events and waits out a running scene transition; OnTransitionEnd then plays the
 * cutscene or goes straight to Play. From there Update raises the animator's "Chase" bool, the
 * chase state's hooks set the flags, and the clip's events call ToggleCam, DeadLock and
 * InstantKill in turn. These three test CanChase again, since the player may have acted or died in
 * the meantime.
 */
#include "hazards/troll.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/transition_manager.h"
#include "hazards/troll_animation.h"
#include "hazards/troll_hand_coordinator.h"
#include "platform/time.h"
#include "player/idle_check.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_health.h"
#include "world/camera_blender.h"
#include "world/reduce_motion.h"

namespace hazards {
namespace {

void LockInput(bool locked) {
    if (player::InputManager* input = player::InputManager::Instance()) {
        input->SetInputLock(locked);
    }
}

}  // namespace

void Troll::OnEnable() {
    if (platform::PlayableDirector* intro = director.Get()) {
        directorStopped_ = intro->stopped().Subscribe(
            [this](platform::TimelineDirector& stopped) { OnDirectorStopped(stopped); });
    }
}

void Troll::OnDisable() {
    // The director's callback holds a bare `this`, so its subscription must end no later than the
    // component is disabled.
    directorStopped_.Reset();
    transitionEnd_.Reset();
}

void Troll::Start() {
    if (player::Player* found = player::Player::Instance()) {
        player_ = found->gameObject().handle();
    }
    if (TrollHandCoordinator* hands = handCoordinator.Get()) {
        hands->playerTransform = player_;
    }
    animator_ = platform::Handle<platform::Animator>(GetComponent<platform::Animator>());
    camBlender_ = platform::Handle<platform::Component>(GetComponent<world::CameraBlender>());
    if (platform::Animator* animator = animator_.Get()) {
        animator->SetEventHandler("ToggleCam", [this] { ToggleCam(); });
        animator->SetEventHandler("DeadLock", [this] { DeadLock(); });
        animator->SetEventHandler("InstantKill", [this] { InstantKill(); });
        animator->SetEventHandler("ShakeImpulse", [this] { ShakeImpulse(); });
        // Bound to the overload with an argument: a flip would switch the light on after a chase
        // that ended without a blow.
        animator->SetEventHandler("LightFxOff", [this] { ToggleLightFx(false); });
    }
    // A value within a millionth of zero leaves the shared timeout as it is.
    if (std::fabs(idleTimeout) >= 0.000001f) {
        player::IdleCheck::Timeout = idleTimeout;
    }
    core::TransitionManager* transitions = core::TransitionManager::Instance();
    if (transitions != nullptr && transitions->IsTransitioning()) {
        transitionEnd_ = transitions->OnTransitionEnd.Subscribe(*this, &Troll::OnTransitionEnd);
        HideHUD(0.0f);
        return;
    }
    // No transition is running, so there is no end to wait for and the handler is called directly.
    OnTransitionEnd();
}

void Troll::OnTransitionEnd() {
    transitionEnd_.Reset();
    // A scene entered in another state keeps that state and gets no cutscene.
    if (core::GameManager::State() != core::GameState::Intro) {
        return;
    }
    if (platform::PlayableDirector* intro = director.Get()) {
        // The run has not started: no jump may take a step (or score) under the cutscene.
        LockInput(true);
        intro->Play();
        return;
    }
    // Without a cutscene nothing would ever leave Intro.
    core::GameManager::SetGameState(core::GameState::Play);
    OnIntroFinished.Trigger();
}

void Troll::OnDirectorStopped(platform::TimelineDirector& stopped) {
    if (&stopped != static_cast<platform::TimelineDirector*>(director.Get())) {
        return;
    }
    core::GameManager::SetGameState(core::GameState::Play);
    LockInput(false);
    OnIntroFinished.Trigger();
}

// The handle holds the base type because the header only forward-declares CameraBlender; the cast
// gives null for an empty handle too.
world::CameraBlender* Troll::blender() const {
    return dynamic_cast<world::CameraBlender*>(camBlender_.Get());
}

bool Troll::CanChase() const {
    if (!player::IdleCheck::IsIdle()) {
        return false;
    }
    const player::Player* target = player::Player::Instance();
    return target != nullptr && !target->IsDead();
}

void Troll::Update() {
    if (core::GameManager::State() != core::GameState::Play) {
        return;
    }
    if (TrollHandCoordinator* hands = handCoordinator.Get()) {
        // The hands reach out only once the chase can no longer be escaped by a jump.
        const bool reaching = currentState_ == TrollState::Chase && !chaseInterruptible_;
        if (hands->gameObject().activeSelf() != reaching) {
            hands->gameObject().SetActive(reaching);
        }
    }
    if (platform::GameObject* drawn = body.Get();
        drawn != nullptr && currentState_ == TrollState::Idle) {
        // Back into the dark behind the player after a chase.
        const platform::Vec2 at = drawn->transform().localPosition();
        // Six units a second, stopped at `hiddenX`: from 0.6 back to -4 takes about 0.77 seconds.
        const float step = 6.0f * platform::Time::deltaTime();
        drawn->transform().SetLocalPosition({std::max(hiddenX, at.x - step), at.y});
    }
    const bool canChase = CanChase();
    // Repeats until the animator enters its chase state and OnChaseEnter changes `currentState_`;
    // after that the troll's own position stays put. The bool is lowered by TrollChaseBehaviour,
    // not here.
    if (canChase && currentState_ == TrollState::Idle) {
        PlaceBehindPlayer();
        if (platform::Animator* animator = animator_.Get()) {
            animator->SetBool("Chase", true);
        }
    }
    world::CameraBlender* cams = blender();
    // TogglePriority flips, so `isOn` is tested first: a second call would bring the chase camera
    // back.
    if (!canChase && currentState_ == TrollState::Chase && cams != nullptr && cams->isOn()) {
        cams->TogglePriority();
    }
}

void Troll::PlaceBehindPlayer() {
    platform::GameObject* target = player_.Get();
    if (target == nullptr) {
        return;
    }
    const platform::Vec2 at = target->transform().position();
    const platform::Vec2 own = transform().position();
    // Only x follows the player: at x 5 with a distance of 2 the troll stands at 3.
    if (own.x - at.x != -chaseDist) {
        transform().SetPosition({at.x - chaseDist, own.y});
    }
}

void Troll::OnChaseEnter() {
    currentState_ = TrollState::Chase;
    // Holds until ToggleCam; while it is true, TrollChaseBehaviour drops the chase as soon as
    // CanChase fails.
    chaseInterruptible_ = true;
    // A chase that an earlier one's lock no longer covers (the player escaped, or was
    // revived) must reach its own point of no return before it can kill.
    sureDeath_ = false;
}

void Troll::OnChaseExit() {
    currentState_ = TrollState::Idle;
    chaseInterruptible_ = false;
}

void Troll::Approach(float progress) {
    platform::GameObject* drawn = body.Get();
    if (drawn == nullptr) {
        return;
    }
    // Progress is scaled so that the body arrives exactly with the blow, at 0.75, and then stays.
    // The easing is slow at both ends: progress 0.375 gives t 0.5 and eased 0.5, so x is -1.7
    // between -4 and 0.6.
    const float t = std::clamp(progress / TrollAnimation::kInstantKillAt, 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    const platform::Vec2 at = drawn->transform().localPosition();
    drawn->transform().SetLocalPosition({hiddenX + (strikeX - hiddenX) * eased, at.y});
}

void Troll::ToggleCam() {
    // Cleared before the CanChase test, so from this event on the clip plays through whatever the
    // player does.
    chaseInterruptible_ = false;
    world::CameraBlender* cams = blender();
    if (CanChase() && cams != nullptr && !cams->isOn()) {
        cams->TogglePriority();
    }
}

void Troll::DeadLock() {
    if (!CanChase()) {
        return;
    }
    // InstantKill does nothing without this flag, so a chase whose DeadLock found the player
    // active cannot kill.
    sureDeath_ = true;
    LockInput(true);
    world::CameraBlender* cams = blender();
    if (cams != nullptr && cams->isOn()) {
        cams->TogglePriority();
    }
}

void Troll::InstantKill() {
    if (!CanChase() || !sureDeath_) {
        return;
    }
    ToggleLightFx(true);
    audio::PlaySound("TrollSmash");
    player::Player* target = player::Player::Instance();
    player::PlayerHealth* health = target != nullptr ? target->Health() : nullptr;
    if (health == nullptr) {
        return;
    }
    health->TakeFatalBlow("troll");
    if (!target->IsDead()) {
        // Something let the player live through the blow: give the controls back.
        LockInput(false);
    }
}

void Troll::ToggleLightFx() {
    if (platform::GameObject* fx = lightFx.Get()) {
        // Goes through the other overload so that "Reduce motion" applies here as well.
        ToggleLightFx(!fx->activeSelf());
    }
}

void Troll::ToggleLightFx(bool active) {
    platform::GameObject* fx = lightFx.Get();
    if (fx == nullptr) {
        return;
    }
    // The light is a full-screen flash: left dark under "Reduce motion".
    fx->SetActive(active && !world::ReduceMotion::Enabled());
}

void Troll::ShakeImpulse() {
    if (world::ReduceMotion::Enabled()) {
        return;
    }
    if (platform::CameraImpulseSource* source = impulseSource.Get()) {
        source->GenerateImpulse();
    }
}

void Troll::ShowHUD(float duration) {
    if (showHud) {
        showHud(duration);
    }
}

void Troll::HideHUD(float duration) {
    if (hideHud) {
        hideHud(duration);
    }
}

}  // namespace hazards
