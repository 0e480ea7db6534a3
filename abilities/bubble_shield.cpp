/*
 * Runs the shield as a small cycle: wait out the delay, fill the charge, hold it until a hit is
 * absorbed, start again. The player's per-frame event drives `Step`, the health calls `TryAbsorb`
 * through a delegate, and the health event restarts an unfinished charge after damage. These paths
 * share the charge flags and progress values, which `ResetRunState` sets together. The gauge and
 * the bubble only display that state.
 */
#include "abilities/bubble_shield.h"

#include <limits>

#include "abilities/ability_hooks.h"
#include "audio/sound_manager.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "platform/sprites.h"
#include "platform/time.h"
#include "player/player.h"
#include "player/player_health.h"

namespace abilities {
namespace {

constexpr const char* kBubbleSprite = "ability_bubble";
// In front of the character and its weapon.
constexpr int kBubbleOrder = 7;
constexpr float kBubbleLift = 0.4f;

}  // namespace

// Copies the tunable fields alone; the charge state starts from its initializers. A new tunable
// field has to be added here, or runs would get its default.
std::unique_ptr<Ability> BubbleShield::Clone() const {
    auto copy = std::make_unique<BubbleShield>();
    copy->CopyNamesFrom(*this);
    copy->cooldown = cooldown;
    copy->delay = delay;
    return copy;
}

void BubbleShield::ResetRunState() {
    isCharged_ = false;
    isOnCooldown_ = true;
    cooldownProgress_ = 0.0f;
    delayProgress_ = 0.0f;
}

void BubbleShield::OnActivate() {
    player::Player* owner = player();
    if (owner == nullptr) {
        return;
    }
    onUpdate_ = owner->OnUpdate.Subscribe(*this, &BubbleShield::OnUpdate);
    onHealth_ = core::Events::onHealth.Subscribe(*this, &BubbleShield::OnHealthChanged);
    // Without the sprite no bubble object is made and the handle stays empty; `ShowBubble` then
    // does nothing and the shield works undrawn.
    if (const platform::Sprite* sprite = platform::Sprites::Load(kBubbleSprite)) {
        platform::GameObject& bubble =
            platform::GameObject::Create("Bubble Shield", &owner->transform());
        bubble.transform().SetLocalPosition({0.0f, kBubbleLift});
        bubble.AddComponent<platform::SpriteRenderer>(sprite).SetSortingOrder(kBubbleOrder);
        bubble.SetActive(false);
        bubble_ = bubble.handle();
    }
    ShowFill(0.0f);
}

void BubbleShield::OnDeactivate() {
    onUpdate_.Reset();
    onHealth_.Reset();
    if (player::PlayerHealth* playerHealth = health()) {
        // The delegate captures `this`, so it must not outlive the ability.
        playerHealth->DamageAvoidanceDelegate = nullptr;
    }
    if (platform::GameObject* bubble = bubble_.Get()) {
        platform::Destroy(*bubble);
    }
    bubble_.Reset();
}

void BubbleShield::OnUpdate() {
    Step(platform::Time::deltaTime());
}

void BubbleShield::Step(float deltaTime) {
    if (!core::IsInProgress(core::GameManager::State())) {
        return;
    }
    // Time left over in the frame that ends the delay is not carried into the charge. With a delay
    // of 2 and steps of 0.5, four steps use up the delay and the fifth adds 0.5 / 10 = 0.05 at the
    // default cooldown.
    if (delayProgress_ < delay) {
        delayProgress_ += deltaTime;
        ShowFill(0.0f);
        return;
    }
    if (!isOnCooldown_) {
        return;
    }
    const float before = cooldownProgress_;
    cooldownProgress_ += deltaTime / cooldown;
    if (cooldownProgress_ >= 1.0f) {
        cooldownProgress_ = 1.0f;
        isCharged_ = true;
        isOnCooldown_ = false;
        if (player::PlayerHealth* playerHealth = health()) {
            // Stays installed after a hit is absorbed; until the next full charge `TryAbsorb`
            // answers false.
            playerHealth->DamageAvoidanceDelegate = [this] { return TryAbsorb(); };
        }
        ShowBubble(true);
        audio::PlaySound("AbilityShieldUp");
    }
    // Skips the gauge when the charge has not moved, as with a zero time step.
    if (cooldownProgress_ - before > std::numeric_limits<float>::min()) {
        ShowFill(cooldownProgress_);
    }
}

bool BubbleShield::TryAbsorb() {
    if (!isCharged_) {
        return false;
    }
    // Uses up the charge before returning, so a second hit in the same frame is not absorbed.
    ResetCooldown();
    audio::PlaySound("AbilityShieldPop");
    return true;
}

void BubbleShield::ResetCooldown() {
    ResetRunState();
    ShowFill(0.0f);
    ShowBubble(false);
}

void BubbleShield::OnHealthChanged(const core::HealthInfo& info) {
    // Damage that gets past a full shield leaves the charge intact; before that, any loss of
    // health restarts both delay and charge.
    if (info.newHealth < info.oldHealth && !isCharged_) {
        ResetCooldown();
    } else if (info.newHealth > info.oldHealth && isCharged_) {
        // The heart bar may have been rebuilt.
        ShowFill(cooldownProgress_);
    }
}

void BubbleShield::ShowFill(float fill) const {
    if (AbilityHooks::showBubbleFill) {
        AbilityHooks::showBubbleFill(fill);
    }
}

void BubbleShield::ShowBubble(bool shown) const {
    if (platform::GameObject* bubble = bubble_.Get()) {
        bubble->SetActive(shown);
    }
}

}  // namespace abilities
