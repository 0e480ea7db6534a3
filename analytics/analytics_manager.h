#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "analytics/log_parameter.h"
#include "core/analytics_reports.h"
#include "core/damage_info.h"
#include "core/singleton_persistent.h"
#include "platform/objects.h"
#include "platform/scenes.h"

namespace analytics {

/// Builds the game's analytics events and sends each to both services (primary with typed
/// parameters, secondary with text pairs). Lives with the persistent start-up objects and
/// follows the scene loads itself, so it keeps its own record of the last scene loaded.
class AnalyticsManager final : public core::SingletonPersistent<AnalyticsManager> {
public:
    static constexpr std::string_view RestartKey = "TotalRestarts";
    static constexpr std::string_view SessionKey = "TotalSessions";

    /// Game time when the current run's game scene loaded, and when its current biome began.
    float sessionStartTime = 0.0f;
    float levelStartTime = 0.0f;

    /// The live manager, or nullptr; unlike Instance() it never creates one.
    static AnalyticsManager* Existing() { return slot_.Get(); }

    void LogGameStarted();
    void LogLevelCompleted(std::string_view reward, bool rerollUsed);
    void LogGameOver(std::int32_t continueCount, bool isHighScore, std::string_view source);
    void LogGameQuit(std::string_view source);
    void LogContinueUsed(std::int32_t continuesCount, std::string_view type);
    void LogRerollUsed(std::int32_t rerollsCount, std::string_view type);
    void LogBalanceUpdated(std::int32_t amount, std::string_view currencyType,
                           std::string_view source);
    void LogDamageTaken(std::int32_t currentHealth, const core::DamageInfo& damageInfo);
    void LogGameStatus(std::string_view status);
    void LogScreenView(std::string_view screenName);
    void LogResourceCollected(std::string_view type, std::int32_t amount, std::string_view source);

    /// The biome and tier a completed safe zone recorded, used by "level_completed" and
    /// "reroll_used" instead of the live layout, which has already moved to the next biome.
    void SetCompletedBiomeTier(std::string biomeTier, std::int32_t biomeCount);

    static std::int32_t TotalRestarts();
    static std::int32_t TotalSessions();
    /// Seconds since the level or run began, rounded half to even.
    std::int32_t LevelTimeSpent() const;
    std::int32_t SessionTimeSpent() const;
    /// The layout's biome id and 1-based tier ("jungle1"); empty with no biome.
    static std::string CurrentBiomeTier();
    static std::int32_t CurrentBiomeCount();
    /// The player's health from its last report in this run; 0 with no player.
    std::int32_t CurrentHealth() const { return currentHealth_; }

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

private:
    void LogEvent(std::string_view eventName, std::initializer_list<LogParameter> parameters);
    void OnSceneLoaded(const std::string& sceneName);
    std::string CompletedOrCurrentBiomeTier() const;
    std::int32_t CompletedOrCurrentBiomeCount() const;

    std::string lastLoadedScene_;
    std::string completedBiomeTier_;
    std::int32_t completedBiomeCount_ = 0;
    bool hasCompletedBiome_ = false;
    std::int32_t currentHealth_ = 0;
    platform::ListenerId sceneLoadedListener_ = 0;
};

/// Rounds to the nearest whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4).
std::int32_t RoundHalfToEven(double seconds);

}  // namespace analytics
