/*
 * Plays the beam and glow effect that hides the character and then reveals it. Start either
 * summons at once or, during a scene transition, hides the character and waits for
 * OnTransitionEnd. Summon builds one tween sequence whose callbacks show the character, start the
 * flash and switch the beam off. Those callbacks run later, so they hold handles and check them
 * instead of keeping references.
 */
#include "player/summoning_light.h"

#include "audio/sound_manager.h"
#include "core/scene_loader.h"
#include "core/scene_name.h"
#include "core/transition_manager.h"
#include "platform/log.h"
#include "player/character_visibility.h"
#include "player/player.h"

namespace player {

bool SummoningLight::HasReferences() const {
    return Ray && Sprite1 && Sprite2 && Sprite1Renderer && Sprite2Renderer;
}

platform::GameObject* SummoningLight::Character() const {
    Player* player = GetComponentInParent<Player>(true);
    return player != nullptr ? &player->gameObject() : nullptr;
}

void SummoningLight::Start() {
    if (!HasReferences()) {
        platform::Logger::LogError(
            "[SummoningLight] Assign Ray, Sprite1, Sprite2, Sprite1Renderer and "
            "Sprite2Renderer; the summon is off.");
        return;
    }
    // The beam stays off until Summon turns it on, also while a transition is still running.
    Ray->SetActive(false);
    core::TransitionManager* transitions = core::TransitionManager::Instance();
    if (transitions != nullptr && transitions->IsTransitioning()) {
        // Hidden already here, so the character is not seen standing there before the effect
        // begins.
        if (platform::GameObject* character = Character()) {
            CharacterVisibility::Set(*character, false);
        }
        transitionEnd_ =
            transitions->OnTransitionEnd.Subscribe(*this, &SummoningLight::OnTransitionEnd);
        return;
    }
    Summon(false);
}

void SummoningLight::OnTransitionEnd() {
    // Dropping the subscription makes this a one-time start: later transitions do not replay the
    // summon.
    transitionEnd_.Reset();
    Summon(false);
}

void SummoningLight::OnDestroy() {
    transitionEnd_.Reset();
    animationSequence_.Kill();
}

void SummoningLight::Summon(bool isRevive) {
    // Comes before the reference check because this path needs no beam or glows. It also undoes
    // the hiding that Start does during a transition. A revive skips this test and plays the
    // effect whatever the previous scene was.
    if (!isRevive && core::SceneLoader::previousScene() == core::SceneName::Tutorial) {
        // The tutorial hands over a character already on screen.
        if (platform::GameObject* character = Character()) {
            CharacterVisibility::Set(*character, true);
        }
        return;
    }
    if (!HasReferences()) {
        return;
    }
    platform::GameObject* character = Character();
    if (character != nullptr) {
        CharacterVisibility::Set(*character, false);
    }
    audio::PlaySound("PlayerSummon");
    // A summon that is still playing is stopped first, so two sequences do not drive the same beam
    // and glows.
    animationSequence_.Kill();

    platform::GameObject& ray = *Ray;
    platform::Transform& glow1 = Sprite1->transform();
    platform::Transform& glow2 = Sprite2->transform();
    platform::SpriteRenderer& glow1Renderer = *Sprite1Renderer;
    platform::SpriteRenderer& glow2Renderer = *Sprite2Renderer;
    const platform::Handle<platform::GameObject> rayHandle = Ray;
    const platform::Handle<platform::GameObject> characterHandle =
        character != nullptr ? character->handle() : platform::Handle<platform::GameObject>();
    const platform::Handle<SummoningLight> self(*this);

    ray.SetActive(true);
    // Inserted times are absolute seconds. The last tweens all end at 0.8 (0.3 + 0.5, 0.32 + 0.48
    // and 0.4 + 0.4), so the appended callback turns the beam off at 0.8, which is 0.4 s after the
    // character appears.
    animationSequence_ = platform::Sequence::Create();
    animationSequence_
        .Insert(0.0f, platform::Tween::ScaleY(ray.transform(), 6.0f, 0.08f)
                          .From(0.0f)
                          .SetEase(platform::Ease::InOutQuad))
        .Insert(0.0f, platform::Tween::Fade(glow1Renderer, 0.5f, 0.1f).From(0.0f))
        .Insert(0.02f, platform::Tween::ScaleX(glow1, 0.33f, 0.14f)
                           .From(0.0f)
                           .SetEase(platform::Ease::InOutQuad))
        .Insert(0.08f, platform::Tween::ScaleX(glow2, 0.33f, 0.14f)
                           .From(0.0f)
                           .SetEase(platform::Ease::InOutQuad))
        .Insert(0.3f, platform::Tween::Fade(glow1Renderer, 0.0f, 0.5f))
        .Insert(0.32f,
                platform::Tween::ScaleX(glow2, 0.0f, 0.48f).SetEase(platform::Ease::InOutQuad))
        .Insert(0.4f, platform::Tween::Fade(glow2Renderer, 0.0f, 0.4f).From(1.0f))
        .InsertCallback(kAppearAt,
                        [characterHandle, self, isRevive] {
                            if (platform::GameObject* shown = characterHandle.Get()) {
                                CharacterVisibility::Set(*shown, true);
                            }
                            // The character is shown even if this component is gone; only the
                            // flash needs the component, and a revive has no flash.
                            if (SummoningLight* light = self.Get(); light != nullptr && !isRevive) {
                                light->StartFlash();
                            }
                        })
        .AppendCallback([rayHandle] {
            if (platform::GameObject* beam = rayHandle.Get()) {
                beam->SetActive(false);
            }
        });
    animationSequence_.SetTarget(platform::Tweens::TargetOf(*this));
}

void SummoningLight::StartFlash() {
    platform::GameObject* character = Character();
    if (character == nullptr) {
        return;
    }
    // The running flash walks the flasher it started with: stop it before replacing that.
    StopRoutine(flashRoutine_);
    // Built anew for each flash, so it takes the current character and the current flash settings.
    // It lives in a member because the routine goes on using it after this method returns.
    startFlasher_.emplace(*character, flashDuration, flashAmount);
    flashRoutine_ = StartRoutine(startFlasher_->DoFlash(flashCooldown));
}

}  // namespace player
