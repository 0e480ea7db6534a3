/*
 * Assembles the run's camera views and the troll, then wires them together through handles. The
 * virtual cameras compete by priority under one camera brain, so lowering a priority is enough to
 * move the picture to another view. The troll component gets its body, light, hands and shake
 * source, and the animator calls back into it as the approach advances. The intro is a timeline of
 * signals and one movement clip; its callbacks run after the build has returned, so they hold
 * handles and check them.
 */
#include "scenes/troll_assembly.h"

#include "audio/sound_manager.h"
#include "hazards/troll.h"
#include "hazards/troll_animation.h"
#include "hazards/troll_hand_coordinator.h"
#include "platform/animation.h"
#include "platform/cameras.h"
#include "platform/sprites.h"
#include "platform/timeline.h"
#include "platform/virtual_cameras.h"
#include "world/camera_axis_locker.h"
#include "world/camera_blender.h"
#include "world/camera_control.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::Vec2;

// The view with the highest priority is shown: the intro at 30 beats the follow view at 10, and
// the chase view, built one lower at 9, waits behind it.
constexpr int kFollowPriority = 10;
constexpr int kIntroPriority = 30;
constexpr float kIntroSeconds = 2.6f;

platform::VirtualCamera& MakeView(const char* name, float size, int priority) {
    GameObject& object = GameObject::Create(name);
    auto& view = object.AddComponent<platform::VirtualCamera>();
    view.SetOrthographicSize(size);
    view.SetPriority(priority);
    return view;
}

}  // namespace

TrollObjects BuildTroll(const TrollAssemblyDef& def) {
    TrollObjects built;
    GameObject* camera = def.camera.Get();
    GameObject* player = def.player.Get();
    // Nothing is created unless both objects exist; the caller then gets a result with empty
    // handles.
    if (camera == nullptr || player == nullptr) {
        return built;
    }
    auto& brain = camera->AddComponent<platform::CameraBrain>();
    brain.SetDefaultBlend(0.6f);

    platform::VirtualCamera& follow = MakeView("Follow View", def.cameraSize, kFollowPriority);
    follow.SetFollow(&player->transform());
    follow.SetFollowOffset(def.followOffset);
    // Level with the player at once, easing up and down the steps.
    follow.SetDamping({0.0f, 0.25f});
    // Starts the view at its place beside the player, so it does not have to ease there from the
    // origin.
    follow.gameObject().transform().SetPosition(player->transform().position() + def.followOffset);
    built.followCamera = follow.gameObject().handle();

    // Closer, and looking back at what comes from behind.
    platform::VirtualCamera& chase =
        MakeView("Chase View", def.cameraSize * 0.75f, kFollowPriority - 1);
    // This view is moved by its own component instead of the follow settings used above. With the
    // default camera size of 20/3, its half-height is 5.
    auto& chaseControl = chase.gameObject().AddComponent<world::CameraControl>();
    chaseControl.player = player->handle();
    chaseControl.offset = {-0.25f, 1.2f};
    chaseControl.trackY = true;
    built.chaseCamera = chase.gameObject().handle();

    GameObject& troll = GameObject::Create("Troll");
    troll.transform().SetPosition({-2.2f, 0.0f});
    built.troll = troll.handle();

    platform::VirtualCamera& intro = MakeView("Intro View", def.cameraSize * 0.8f, kIntroPriority);
    intro.gameObject().transform().SetPosition({-0.6f, 0.0f});
    // The lock, not the position set above, decides this view's height: y is held at 2.
    auto& lockY = intro.gameObject().AddComponent<world::CameraAxisLocker>();
    lockY.lockYAxis = true;
    lockY.positionY = 2.0f;
    built.introCamera = intro.gameObject().handle();

    GameObject& body = GameObject::Create("Troll Body", &troll.transform());
    auto& bodyRenderer =
        body.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load("troll"));
    // Behind the tiles, whose ground columns hide its legs during a chase.
    bodyRenderer.SetSortingOrder(-1);

    // A root object rather than a child of the troll, so the hands do not move along with it. They
    // start inactive.
    GameObject& hands = GameObject::Create("Troll Hands");
    auto& coordinator = hands.AddComponent<hazards::TrollHandCoordinator>();
    for (float dx : {-0.35f, 0.35f}) {
        GameObject& hand = GameObject::Create("Troll Hand", &hands.transform());
        hand.transform().SetLocalPosition({dx, 0.1f});
        hand.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load("troll_hand"))
            .SetSortingOrder(6);
    }
    hands.SetActive(false);

    // A child of the camera, so the light stays over the picture as the view moves; order 100
    // draws it above the hands at 6 and the body at -1.
    GameObject& light = GameObject::Create("Troll Light", &camera->transform());
    light.transform().SetLocalScale({14.0f, 16.0f});
    auto& flash = light.AddComponent<platform::SpriteRenderer>(platform::Sprites::Load("fx_pixel"));
    flash.SetColor(platform::Sprites::palette().Named("glow"));
    flash.SetAlpha(0.7f);
    flash.SetSortingOrder(100);
    light.SetActive(false);

    auto& trollComponent = troll.AddComponent<hazards::Troll>();
    trollComponent.idleTimeout = def.idleTimeout;
    trollComponent.body = body.handle();
    trollComponent.lightFx = light.handle();
    trollComponent.handCoordinator = platform::Handle<hazards::TrollHandCoordinator>(&coordinator);
    trollComponent.showHud = def.showHud;
    trollComponent.hideHud = def.hideHud;
    // The callbacks below look this handle up on each call, so they do nothing once the troll is
    // gone.
    const platform::Handle<hazards::Troll> trollHandle(&trollComponent);
    auto& animator = troll.AddComponent<platform::Animator>(
        hazards::TrollAnimation::Controller([trollHandle](float progress) {
            if (hazards::Troll* self = trollHandle.Get()) {
                self->Approach(progress);
            }
        }));
    animator.SetSpriteRenderer(&bodyRenderer);
    auto& blender = troll.AddComponent<world::CameraBlender>();
    blender.vCam1 = platform::Handle<platform::VirtualCamera>(&follow);
    blender.vCam2 = platform::Handle<platform::VirtualCamera>(&chase);
    auto& impulse = troll.AddComponent<platform::CameraImpulseSource>(platform::CameraImpulse{
        .amplitude = 0.3f, .frequency = 10.0f, .decay = 4.0f, .duration = 0.6f});
    trollComponent.impulseSource = platform::Handle<platform::CameraImpulseSource>(&impulse);

    // The intro: the view starts on the troll, which roars; then it sinks away and the view
    // blends to the player while the HUD comes in.
    auto& director = troll.AddComponent<platform::PlayableDirector>();
    director.SetDuration(kIntroSeconds);
    const platform::Handle<platform::Animator> animatorHandle(&animator);
    const platform::Handle<platform::VirtualCamera> introView(&intro);
    const platform::Handle<GameObject> bodyHandle = body.handle();
    auto& signals = director.AddTrack<platform::SignalTrack>("Intro");
    signals.AddSignal(0.0, [trollHandle] {
        if (hazards::Troll* self = trollHandle.Get()) {
            self->HideHUD(0.0f);
        }
    });
    signals.AddSignal(0.5, [animatorHandle] {
        if (platform::Animator* troll = animatorHandle.Get()) {
            troll->Play("Roar");
        }
        audio::PlaySound("TrollRoar");
    });
    // The shake follows a tenth of a second after the roar begins.
    signals.AddSignal(0.6, [trollHandle] {
        if (hazards::Troll* self = trollHandle.Get()) {
            self->ShakeImpulse();
        }
    });
    // Priority 0 puts the intro below the follow view's 10, so the brain moves over to that view.
    // With its 0.6 second blend this runs from 1.7 to about 2.3 seconds, inside the intro's 2.6.
    signals.AddSignal(1.7, [introView] {
        if (platform::VirtualCamera* view = introView.Get()) {
            view->SetPriority(0);
        }
    });
    signals.AddSignal(1.9, [trollHandle] {
        if (hazards::Troll* self = trollHandle.Get()) {
            self->ShowHUD(1.0f);
        }
    });
    // From 1.4 to 2.4 seconds the body slides left evenly while it falls faster and faster: at t =
    // 0.5 it is at (-1, -0.875), and at t = 1 at (-2, -3.5).
    director.AddTrack<platform::AnimationTrack>(nullptr, "Sink")
        .AddCurveClip(1.4, 1.0, [bodyHandle](double local) {
            if (GameObject* drawn = bodyHandle.Get()) {
                const float t = static_cast<float>(local);
                drawn->transform().SetLocalPosition({-2.0f * t, -3.5f * t * t});
            }
        });
    // Without the intro the troll gets no director, the intro view gives way at once, and the body
    // goes straight to the place it has after the cutscene.
    if (def.intro) {
        trollComponent.director = platform::Handle<platform::PlayableDirector>(&director);
    } else {
        intro.SetPriority(0);
        body.transform().SetLocalPosition({-4.0f, 0.0f});
    }
    // The sink leaves the body 3.5 below its starting height; this brings it back to height 0, now
    // 4 to the left of the troll. With the troll still at x = -2.2, that is -6.2 in the world.
    trollComponent.OnIntroFinished.Add(&troll, nullptr, [bodyHandle] {
        if (GameObject* drawn = bodyHandle.Get()) {
            drawn->transform().SetLocalPosition({-4.0f, 0.0f});
        }
    });
    return built;
}

}  // namespace scenes
