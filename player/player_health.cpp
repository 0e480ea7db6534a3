/*
 * Keeps the character's health through damage, death, falling and revival. A hit passes
 * `CanAvoidDamage`, lowers the health, and then opens a hurt window or calls `Die`. The death
 * routine locks input, waits for the landing, hides the body and makes its collider a trigger so
 * it can drop; `Update` ends the game once it is below `FloorLimit`. A living character that falls
 * reaches `HandleGameOver` directly. `Revive` undoes both paths, so any state a death changes
 * needs its counterpart there.
 */
#include "player/player_health.h"

#include <algorithm>
#include <limits>

#include "audio/sound_manager.h"
#include "core/analytics_reports.h"
#include "core/events.h"
#include "core/game_manager.h"
#include "core/screen_helper.h"
#include "platform/log.h"
#include "platform/random.h"
#include "player/character_visibility.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/player_hooks.h"
#include "player/player_locomotion.h"
#include "player/stat_manager.h"
#include "player/summoning_light.h"
#include "player/tile_lookup.h"
#include "stats/stat_names.h"
#include "world/tile_manager.h"

namespace player {
namespace {

constexpr float kReviveLift = 0.15f;
constexpr float kWispLift = 0.5f;
constexpr float kEvadeTextLift = 0.75f;

}  // namespace

void PlayerHealth::Initialize(Player& player) {
    player_ = platform::Handle<Player>(player);
}

void PlayerHealth::Awake() {
    mainCollider_ = platform::Handle<platform::Collider2D>(GetComponent<platform::Collider2D>());
    // `TakeDamage` and `Revive` dereference the flasher without a check, so it must exist from
    // here on.
    flasher_.emplace(gameObject(), flashDuration, flashAmount);
    // Subscribed on creation, before any Start: the player builds the stats at its start, and
    // health that missed that notice would stay at 0.
    if (StatManager* stats = StatManager::Instance()) {
        statsInitialized_ =
            stats->StatsInitialized.Subscribe(*this, &PlayerHealth::OnStatsInitialized);
    }
}

void PlayerHealth::Start() {
    // Second chance for when no stat manager was found in `Awake`.
    if (!statsInitialized_.active()) {
        if (StatManager* stats = StatManager::Instance()) {
            statsInitialized_ =
                stats->StatsInitialized.Subscribe(*this, &PlayerHealth::OnStatsInitialized);
            // The notice may already have gone out before this late subscription, so it is applied
            // by hand. The checks on health and death keep it from refilling a character that
            // already has health or has died.
            if (stats->initialized() && currentHealth_ == 0 && !isDead_) {
                OnStatsInitialized();
            }
        }
    }
    // Gives `RevivePosition` a usable fallback before the first grounded update.
    lastPosition_ = transform().position();
}

void PlayerHealth::OnDestroy() {
    statsInitialized_.Reset();
}

void PlayerHealth::OnStatsInitialized() {
    SetCurrentHealth(maxHealth());
}

std::int32_t PlayerHealth::maxHealth() const {
    const float value = StatManager::ValueOr(stats::StatNames::maxHealth, 0.0f);
    // Written as a negation so that NaN gives 0 too, along with zero and negative values.
    if (!(value > 0.0f)) {
        return 0;
    }
    // As a float the largest int rounds up to 2147483648, so the test needs `>=`: a value equal to
    // it would already be too large for the cast. Smaller values lose their fraction, 99.9 giving
    // 99.
    return value >= static_cast<float>(std::numeric_limits<std::int32_t>::max())
               ? std::numeric_limits<std::int32_t>::max()
               : static_cast<std::int32_t>(value);
}

float PlayerHealth::evasionChance() const {
    return StatManager::ValueOr(stats::StatNames::evasionChance, 0.0f);
}

float PlayerHealth::FloorLimit() {
    // A world height, not one relative to the camera: a screen 10 units high puts the limit at
    // -20.
    return -2.0f * core::ScreenHelper::ScreenHeightInUnit();
}

void PlayerHealth::SetCurrentHealth(std::int32_t health) {
    const std::int32_t clamped = std::clamp(health, 0, std::max(0, maxHealth()));
    // No event is raised when the clamped value changes nothing, such as healing at full health.
    if (clamped == currentHealth_) {
        return;
    }
    // Takes the old value before it is overwritten. With health 3, maximum 5 and a request for 9,
    // listeners get 3 and 5.
    const core::HealthInfo info{currentHealth_, clamped};
    currentHealth_ = clamped;
    core::Events::onHealth.Trigger(info);
}

void PlayerHealth::TakeDamage(const core::DamageInfo& damageInfo) {
    // Comes before the avoidance check, so an empty hit or one on a dead character causes no block
    // event and no evade text.
    if (damageInfo.Amount() <= 0 || isDead_) {
        return;
    }
    if (CanAvoidDamage(damageInfo)) {
        return;
    }
    const std::int64_t left =
        static_cast<std::int64_t>(currentHealth_) - static_cast<std::int64_t>(damageInfo.Amount());
    SetCurrentHealth(static_cast<std::int32_t>(std::max<std::int64_t>(0, left)));
    // Sent after the subtraction, so the report carries the health that is left.
    core::AnalyticsReports::onDamageTaken.Trigger({currentHealth_, damageInfo});
    if (currentHealth_ <= 0) {
        // Stored now because `HandleGameOver` records it later, when the damage info is gone.
        lethalCause_ = core::CauseOf(damageInfo);
        Die();
        return;
    }
    // The flash and the hurt window share one duration, so the flashing shows how long further
    // hits are turned away.
    StartRoutine(flasher_->DoFlash(hurtCooldown));
    StartRoutine(HurtWindow(hurtCooldown, true));
}

void PlayerHealth::TakeFatalBlow(std::string_view source) {
    // Goes through `TakeDamage`, so the event, analytics and death follow the ordinary path.
    TakeDamage(core::DamageInfo::Create(maxHealth(), false, true, std::string(source), "melee"));
}

void PlayerHealth::Heal(std::int32_t amount) {
    // Death is not checked here; `Revive` relies on that, as it heals while `isDead_` is still
    // set.
    if (currentHealth_ >= maxHealth() || amount <= 0) {
        return;
    }
    // Added in 64 bits because a huge amount would overflow an int; `SetCurrentHealth` then limits
    // the result to the maximum.
    const std::int64_t healed =
        static_cast<std::int64_t>(currentHealth_) + static_cast<std::int64_t>(amount);
    SetCurrentHealth(static_cast<std::int32_t>(
        std::min<std::int64_t>(healed, std::numeric_limits<std::int32_t>::max())));
}

// The first rule that applies decides, so the order matters: a guarded hit raises onBlock even
// inside the hurt window, and evasion is not rolled during that window. The call has side effects,
// so make it once per hit.
bool PlayerHealth::CanAvoidDamage(const core::DamageInfo& info) {
    if (info.IsUnavoidable()) {
        return false;
    }
    if (DamageAvoidanceDelegate && DamageAvoidanceDelegate()) {
        return true;
    }
    const Player* player = player_.Get();
    if (player != nullptr && player->IsGuarded()) {
        core::Events::onBlock.Trigger();
        return true;
    }
    if (isHurt_) {
        return true;
    }
    // With a chance of 25, a roll of 25 evades and 25.1 does not.
    if (platform::Random::Range(0.0f, 100.0f) <= evasionChance()) {
        PlayerHooks::Call(PlayerHooks::showFloatingText, "Evade",
                          transform().position() + platform::Vec2{0.0f, kEvadeTextLift}, false);
        return true;
    }
    return false;
}

platform::Routine PlayerHealth::HurtWindow(float duration, bool withSound) {
    if (withSound) {
        audio::PlaySound("PlayerHurt");
    }
    // While this is set, `CanAvoidDamage` turns avoidable hits away; `Revive` uses the same
    // window, without the sound, as a grace period.
    isHurt_ = true;
    co_await platform::WaitForSeconds{duration};
    isHurt_ = false;
}

void PlayerHealth::Die() {
    if (isDead_) {
        return;
    }
    // Set at once, even in mid-air, so further hits are ignored and `Update` stops moving
    // `lastPosition_` while the routine waits.
    isDead_ = true;
    deathRoutine_ = StartRoutine(DeathRoutine());
}

platform::Routine PlayerHealth::DeathRoutine() {
    if (InputManager* input = InputManager::Instance()) {
        // The lock also releases a held jump button, so no repeated jump delays the landing
        // awaited below.
        input->SetInputLock(true);
    }
    // A jump under way lands first, so the wisp appears on the tile the jump reached.
    co_await platform::WaitUntil{[this] {
        const Player* player = player_.Get();
        // Without a player there is no landing to wait for, so the death goes on.
        return player == nullptr || player->IsGrounded();
    }};
    PlayDeathSound();
    const platform::Vec2 at = transform().position();
    if (!wispFormFab.empty() && platform::Templates::Has(wispFormFab)) {
        if (platform::GameObject* wisp = platform::Templates::Instantiate(
                wispFormFab, at + platform::Vec2{0.0f, kWispLift})) {
            // Kept so that `Revive` can remove the wisp.
            wispInstance_ = wisp->handle();
        }
    }
    // Saved before the body drops, so the fallback revive point is where the character died and
    // not somewhere below.
    lastPosition_ = at;
    // The renderer has no depth to push the body out of view along: its renderers go off.
    CharacterVisibility::Set(gameObject(), false);
    if (platform::Collider2D* collider = mainCollider_.Get()) {
        collider->SetTrigger(true);
    }
    isDropped_ = true;
    // Tells `Revive` that there is no routine left to stop.
    deathRoutine_ = {};
}

void PlayerHealth::PlayDeathSound() {
    // The death routine and `HandleGameOver` both call this for one death; the flag lets the first
    // call through until `Revive` clears it.
    if (isDeathHandled_) {
        return;
    }
    isDeathHandled_ = true;
    audio::PlaySound("PlayerDeath");
    if (audio::SoundManager* sound = audio::SoundManager::Existing()) {
        sound->PauseMusic();
    }
}

void PlayerHealth::Update() {
    const platform::Vec2 at = transform().position();
    if (!isDead_) {
        const Player* player = player_.Get();
        // Positions in the air are not stored, so the fallback revive point is a spot where the
        // character stood.
        if (player != nullptr && player->IsGrounded()) {
            lastPosition_ = at;
        }
    }
    // Checked for the dead as well, since a dropped body ends the game this way. `isOutOfBounds_`
    // keeps it from running again each frame below the limit.
    if (at.y <= FloorLimit() && !isOutOfBounds_) {
        HandleGameOver();
    }
}

void PlayerHealth::HandleGameOver() {
    // A character already dead keeps the cause stored by `TakeDamage`.
    if (!isDead_) {
        // A living character that fell off the world dies here, without wisp or input lock.
        lethalCause_ = core::DeathCause::Fall;
    }
    isDead_ = true;
    isOutOfBounds_ = true;
    PlayDeathSound();
    core::Events::onGameOver.Trigger();
    PlayerHooks::Call(PlayerHooks::showGameOverPanels);
    core::GameManager::History().RecordGameOver(core::GameManager::Session(), lethalCause_);
    core::GameManager::SetGameState(core::GameState::GameOver);
    if (const Player* player = player_.Get()) {
        if (platform::Rigidbody2D* rb = player->Rb()) {
            rb->SetVelocity({0.0f, 0.0f});
            // Together with the zero velocity and the sleep this ends the fall; `Revive` reverses
            // it.
            rb->SetBodyType(platform::BodyType::Kinematic);
            rb->Sleep();
        }
    }
}

// Prefers the tile of the session's current step and falls back to `lastPosition_`. It also spawns
// the ethereal tile, so each call has an effect. A tile at height 3 gives a revive height of 3.15.
platform::Vec2 PlayerHealth::RevivePosition() {
    const std::int32_t step = core::GameManager::Session().step();
    // The register keeps where the tile stood even when its object is gone (a fallen trap).
    if (const auto tile = TileLookup::TilePosition(step)) {
        if (auto* tiles = platform::FindObjectOfType<world::TileManager>()) {
            tiles->SpawnEthereal(*tile);
        }
        return *tile + platform::Vec2{0.0f, kReviveLift};
    }
    return lastPosition_ + platform::Vec2{0.0f, kReviveLift};
}

void PlayerHealth::Revive() {
    if (!isDead_) {
        return;
    }
    // The old death must not finish after the revive and kill the character again.
    if (deathRoutine_) {
        StopRoutine(deathRoutine_);
        deathRoutine_ = {};
    }
    if (platform::GameObject* wisp = wispInstance_.Get()) {
        platform::Destroy(*wisp);
    }
    wispInstance_.Reset();

    const platform::Vec2 at = RevivePosition();
    // Moved above the limit before `isOutOfBounds_` is cleared; otherwise the next `Update` would
    // end the game again.
    transform().SetPosition(at);
    if (const Player* player = player_.Get()) {
        if (platform::Rigidbody2D* rb = player->Rb()) {
            rb->SetBodyType(platform::BodyType::Dynamic);
            rb->SetVelocity({0.0f, 0.0f});
            rb->WakeUp();
        }
    }
    if (platform::Collider2D* collider = mainCollider_.Get()) {
        collider->SetTrigger(false);
    }
    CharacterVisibility::Set(gameObject(), true);
    isDropped_ = false;
    Heal(maxHealth());
    // All three flags must go: a leftover `isDeathHandled_` would silence the next death,
    // `isDead_` would ignore all damage, and `isOutOfBounds_` would keep a later fall from ending
    // the game.
    isDeathHandled_ = false;
    isDead_ = false;
    isOutOfBounds_ = false;
    lastPosition_ = at;

    if (SummoningLight* light = GetComponentInChildren<SummoningLight>(true)) {
        light->Summon(true);
    } else {
        platform::Logger::LogWarning(
            "Revive logic: SummoningLight component not found on the player!");
    }
    StartRoutine(flasher_->DoFlash(reviveCooldown));
    StartRoutine(HurtWindow(reviveCooldown, false));
    PlayerHooks::Call(PlayerHooks::showRevivePanels);
    core::GameManager::SetGameState(core::GameState::Play);
    if (InputManager* input = InputManager::Instance()) {
        // Undoes the lock from the death routine; after a plain fall that routine set none.
        input->SetInputLock(false);
    }
    if (audio::SoundManager* sound = audio::SoundManager::Existing()) {
        sound->ResumeMusic();
    }
}

}  // namespace player
