/*
 * Collects gameplay reports and scene loads, turns them into named events and hands those to the
 * analytics services. Reports arrive through listeners registered on awake, or by direct calls to
 * the logging methods; nearly all pass through one sender that splits each parameter into its two
 * forms. Run state is shared between them: loading the game scene resets health, the recorded
 * biome and both clocks, and completing a level restarts the level clock and drops the recorded
 * biome. Session and restart counts live in preferences, so they carry over between launches.
 */
#include "analytics/analytics_manager.h"

#include <cmath>
#include <vector>

#include "core/events.h"
#include "core/game_manager.h"
#include "core/health_info.h"
#include "core/scene_name.h"
#include "platform/analytics.h"
#include "platform/preferences.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "player/playable_class.h"
#include "world/ld.h"

namespace analytics {
namespace {

// Saves after each write, so a new count does not depend on a later save to reach storage.
void StoreCounter(std::string_view key, std::int32_t value) {
    platform::Preferences::SetInt(std::string(key), value);
    platform::Preferences::Save();
}

}  // namespace

std::int32_t RoundHalfToEven(double seconds) {
    // NaN and the infinities have no integer value, and NaN would pass through the clamp below
    // into the cast.
    if (!std::isfinite(seconds)) {
        return 0;
    }
    const double floor = std::floor(seconds);
    const double fraction = seconds - floor;
    double rounded = floor;
    // For -2.5 the floor is -3 and the fraction 0.5; fmod(-3, 2) is -1, so the odd test compares
    // with zero rather than 1, and the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        rounded = floor + 1.0;
    }
    // Both bounds are exact as doubles, so the cast cannot overflow; larger values stick at the
    // nearest bound.
    return static_cast<std::int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

// Each report listener is registered under this object and the address of a field as its key.
// OnSingletonDestroy must use the same pairs, so a listener added here needs its counterpart
// there.
void AnalyticsManager::OnSingletonAwake() {
    sceneLoadedListener_ = platform::SceneManager::sceneLoaded().Add(
        [this](const std::string& sceneName) { OnSceneLoaded(sceneName); });
    using Reports = core::AnalyticsReports;
    Reports::onBalanceUpdated.Add(
        this, &Reports::onBalanceUpdated, [this](const Reports::BalanceChange& change) {
            LogBalanceUpdated(change.amount, change.currency, change.source);
        });
    Reports::onResourceCollected.Add(
        this, &Reports::onResourceCollected, [this](const Reports::ResourceCollected& resource) {
            LogResourceCollected(resource.type, resource.amount, resource.source);
        });
    Reports::onScreenView.Add(this, &Reports::onScreenView,
                              [this](std::string_view screen) { LogScreenView(screen); });
    Reports::onGameStatus.Add(this, &Reports::onGameStatus,
                              [this](std::string_view status) { LogGameStatus(status); });
    Reports::onDamageTaken.Add(
        this, &Reports::onDamageTaken,
        [this](const Reports::DamageTaken& hit) { LogDamageTaken(hit.currentHealth, hit.damage); });
    // Keyed by the address of the field it updates. The value is only stored here, for a later
    // "game_quit" event.
    core::Events::onHealth.Add(this, &currentHealth_, [this](const core::HealthInfo& health) {
        currentHealth_ = health.newHealth;
    });
}

// The listeners capture this object, so one left behind would be called on a destroyed manager.
void AnalyticsManager::OnSingletonDestroy() {
    platform::SceneManager::sceneLoaded().Remove(sceneLoadedListener_);
    using Reports = core::AnalyticsReports;
    Reports::onBalanceUpdated.Remove(this, &Reports::onBalanceUpdated);
    Reports::onResourceCollected.Remove(this, &Reports::onResourceCollected);
    Reports::onScreenView.Remove(this, &Reports::onScreenView);
    Reports::onGameStatus.Remove(this, &Reports::onGameStatus);
    Reports::onDamageTaken.Remove(this, &Reports::onDamageTaken);
    core::Events::onHealth.Remove(this, &currentHealth_);
}

void AnalyticsManager::OnSceneLoaded(const std::string& sceneName) {
    const bool game = sceneName == core::SceneName::Game;
    if (game) {
        // Cleared before the event is logged, so neither the health nor the completed biome of the
        // previous run leaks into the new one.
        currentHealth_ = 0;
        hasCompletedBiome_ = false;
        // Runs before the restart counter is updated below, so "total_restart" carries the count
        // stored before this load.
        LogGameStarted();
    }
    // Restarts in a row: counted from this manager's own record of the scene before, so it does
    // not depend on which scene-loaded handler ran first.
    const bool restart = game && lastLoadedScene_ == core::SceneName::Game;
    // Loading the game scene three times in succession stores 0, 1 and 2; loading some other scene
    // puts the count back to 0.
    StoreCounter(RestartKey, restart ? TotalRestarts() + 1 : 0);
    // Must follow the comparison above, which needs the previous scene's name.
    lastLoadedScene_ = sceneName;
}

// A key that was never stored reads as 0, so the first increment gives 1.
std::int32_t AnalyticsManager::TotalRestarts() {
    return platform::Preferences::GetInt(std::string(RestartKey), 0);
}

std::int32_t AnalyticsManager::TotalSessions() {
    return platform::Preferences::GetInt(std::string(SessionKey), 0);
}

// Starting at 10 s and read at 22.5 s, the difference of 12.5 gives 12.
std::int32_t AnalyticsManager::LevelTimeSpent() const {
    return RoundHalfToEven(double(platform::Time::time()) - levelStartTime);
}

std::int32_t AnalyticsManager::SessionTimeSpent() const {
    return RoundHalfToEven(double(platform::Time::time()) - sessionStartTime);
}

std::string AnalyticsManager::CurrentBiomeTier() {
    if (!world::LD::biome) {
        return {};
    }
    return world::LD::biome->Id() + std::to_string(static_cast<int>(world::LD::currentTier) + 1);
}

// The layout index counts from 0, the reported count from 1: index 2 is reported as 3.
std::int32_t AnalyticsManager::CurrentBiomeCount() {
    return world::LD::biomeIndex + 1;
}

// The recorded pair stays in force until LogLevelCompleted has sent its event or the game scene
// loads again; a second call before that replaces it.
void AnalyticsManager::SetCompletedBiomeTier(std::string biomeTier, std::int32_t biomeCount) {
    completedBiomeTier_ = std::move(biomeTier);
    completedBiomeCount_ = biomeCount;
    hasCompletedBiome_ = true;
}

// Decided by the flag, not by whether the text is empty, because a recorded tier can itself be
// empty. The count below follows the same flag, so tier and count come from the same biome.
std::string AnalyticsManager::CompletedOrCurrentBiomeTier() const {
    return hasCompletedBiome_ ? completedBiomeTier_ : CurrentBiomeTier();
}

std::int32_t AnalyticsManager::CompletedOrCurrentBiomeCount() const {
    return hasCompletedBiome_ ? completedBiomeCount_ : CurrentBiomeCount();
}

// Builds both lists from the same parameters in the same order, so the services receive matching
// events. The lists hold their own copies, which leaves the caller's temporaries free to end with
// the call.
void AnalyticsManager::LogEvent(std::string_view eventName,
                                std::initializer_list<LogParameter> parameters) {
    std::vector<platform::AnalyticsParameter> primary;
    std::vector<std::pair<std::string, std::string>> secondary;
    primary.reserve(parameters.size());
    secondary.reserve(parameters.size());
    for (const LogParameter& parameter : parameters) {
        primary.push_back(parameter.PrimaryParam());
        secondary.push_back(parameter.SecondaryParam());
    }
    platform::PrimaryAnalytics::Default().LogEvent(eventName, primary);
    platform::SecondaryAnalytics::Default().CustomEvent(eventName, secondary);
}

void AnalyticsManager::LogGameStarted() {
    // Counted before the event is built, so "total_sessions" includes this run: a stored 4 is
    // reported as 5.
    StoreCounter(SessionKey, TotalSessions() + 1);
    // The first biome begins with the run, so both clocks start from the same reading.
    sessionStartTime = levelStartTime = platform::Time::time();
    const auto& data = core::GameManager::Data();
    LogEvent("game_started",
             {{"biome_tier", CurrentBiomeTier()},
              {"weapon", data.equippedWeapon},
              {"booster", data.equippedUtility},
              {"character",
               player::ToString(static_cast<player::PlayableClass>(data.selectedCharacter))},
              {"total_restart", TotalRestarts()},
              {"total_sessions", TotalSessions()}});
}

void AnalyticsManager::LogLevelCompleted(std::string_view reward, bool rerollUsed) {
    LogEvent("level_completed", {{"biome_tier", CompletedOrCurrentBiomeTier()},
                                 {"biome_count", CompletedOrCurrentBiomeCount()},
                                 {"score", core::GameManager::Session().score()},
                                 {"reward", reward},
                                 {"reroll_used", std::int32_t{rerollUsed ? 1 : 0}},
                                 {"time_spent", LevelTimeSpent()}});
    // Only after the event, which still measures from the old start. From here the level clock
    // times the next biome.
    levelStartTime = platform::Time::time();
    // Later events fall back to the live layout until another completed biome is recorded.
    hasCompletedBiome_ = false;
}

// Reports the live biome and the time of the whole run, unlike "level_completed", which times a
// single biome. It changes no state, so the clocks keep their start times.
void AnalyticsManager::LogGameOver(std::int32_t continueCount, bool isHighScore,
                                   std::string_view source) {
    const auto& session = core::GameManager::Session();
    LogEvent("game_over", {{"biome_tier", CurrentBiomeTier()},
                           {"biome_count", CurrentBiomeCount()},
                           {"step", session.step()},
                           {"score", session.score()},
                           {"time_spent", SessionTimeSpent()},
                           {"source", source},
                           {"continue_used", continueCount},
                           {"is_highscore", std::int32_t{isHighScore ? 1 : 0}}});
}

// The health sent is the last one reported to the listener, so the event needs no access to the
// player object.
void AnalyticsManager::LogGameQuit(std::string_view source) {
    const auto& session = core::GameManager::Session();
    LogEvent("game_quit", {{"biome_tier", CurrentBiomeTier()},
                           {"biome_count", CurrentBiomeCount()},
                           {"step", session.step()},
                           {"score", session.score()},
                           {"time_spent", SessionTimeSpent()},
                           {"source", source},
                           {"current_health", CurrentHealth()},
                           {"coins_collected", session.coin()},
                           {"gems_collected", session.gem()}});
}

void AnalyticsManager::LogContinueUsed(std::int32_t continuesCount, std::string_view type) {
    const auto& session = core::GameManager::Session();
    LogEvent("continue_used", {{"biome_tier", CurrentBiomeTier()},
                               {"biome_count", CurrentBiomeCount()},
                               {"step", session.step()},
                               {"score", session.score()},
                               {"amount", continuesCount},
                               {"type", type}});
}

// To be credited to the completed biome, a reroll must be logged before LogLevelCompleted, which
// clears that record.
void AnalyticsManager::LogRerollUsed(std::int32_t rerollsCount, std::string_view type) {
    const auto& session = core::GameManager::Session();
    LogEvent("reroll_used", {{"biome_tier", CompletedOrCurrentBiomeTier()},
                             {"biome_count", CompletedOrCurrentBiomeCount()},
                             {"step", session.step()},
                             {"score", session.score()},
                             {"amount", rerollsCount},
                             {"type", type}});
}

void AnalyticsManager::LogBalanceUpdated(std::int32_t amount, std::string_view currencyType,
                                         std::string_view source) {
    // The magnitude of INT_MIN does not fit; it is held at the largest one that does.
    const std::int32_t magnitude = amount == INT32_MIN ? INT32_MAX : std::abs(amount);
    // The sign moves into the operation: 30 becomes "earned" 30 and -30 becomes "spent" 30. An
    // amount of 0 goes out as "spent".
    LogEvent("balance_updated", {{"operation", amount > 0 ? "earned" : "spent"},
                                 {"currency_type", currencyType},
                                 {"amount", magnitude},
                                 {"source", source}});
}

// Uses the health passed with the hit rather than the stored one, so it does not depend on whether
// the health listener has already run.
void AnalyticsManager::LogDamageTaken(std::int32_t currentHealth,
                                      const core::DamageInfo& damageInfo) {
    LogEvent("damage_taken", {{"current_health", currentHealth},
                              {"amount", damageInfo.Amount()},
                              {"source", damageInfo.Source()},
                              {"type", damageInfo.Type()}});
}

void AnalyticsManager::LogGameStatus(std::string_view status) {
    LogEvent("game_status", {{"status", status}});
}

// Bypasses LogEvent: screen views use the primary service's own call and are not sent to the
// secondary one.
void AnalyticsManager::LogScreenView(std::string_view screenName) {
    platform::PrimaryAnalytics::Default().LogScreenView(screenName);
}

// The biome is read from the live layout, even while a completed one is on record.
void AnalyticsManager::LogResourceCollected(std::string_view type, std::int32_t amount,
                                            std::string_view source) {
    LogEvent("resource_collected", {{"biome_tier", CurrentBiomeTier()},
                                    {"amount", amount},
                                    {"type", type},
                                    {"source", source}});
}

}  // namespace analytics
