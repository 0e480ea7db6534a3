#pragma once
// The analytics services the game reports to. There is no network service behind them: both are
// local services that keep every event in memory (for tests) and append the ones actually sent
// as one JSON line each to files in the data folder ("analytics/primary.jsonl",
// "analytics/secondary.jsonl"), for the play-test report (tools/analytics_report). Nothing leaves
// the machine.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// One parameter of a primary-service event: a name with a text, 64-bit integer or double value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

enum class AnalyticsConsentType { AnalyticsStorage, AdStorage, AdUserData, AdPersonalization };
enum class AnalyticsConsentStatus { Granted, Denied };

/// Outcome of the primary service's dependency check.
enum class AnalyticsDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
std::string_view ToString(AnalyticsDependencyStatus status);

/// A message from push messaging, as the message notification carries it.
struct PushMessage {
    struct Notification {
        std::string title;
        std::string body;
    };
    std::string from;
    std::map<std::string, std::string> data;
    std::optional<Notification> notification;
};

/// What a local service did with one event.
struct RecordedAnalyticsEvent {
    enum class Outcome {
        /// Written to the event file.
        Sent,
        /// Refused: collection is off or analytics storage consent is denied.
        Discarded,
        /// The service had not started yet.
        Dropped,
    };
    std::string name;
    /// Parameters in the order given; secondary events hold text values only.
    std::vector<AnalyticsParameter> parameters;
    Outcome outcome = Outcome::Sent;
};

/// The primary analytics service with its push-messaging companion, served locally.
///
/// The dependency check completes a few frames after it is started (`Poll` once per frame) with
/// the status chosen by `SetDependencyCheckOutcome` (`--analytics-check=ok|fail`; Available by
/// default). Events logged before `Start` are dropped and counted; after it, an event is sent
/// only while collection is enabled and analytics storage consent is not denied, otherwise it
/// is recorded as discarded.
class PrimaryAnalytics {
public:
    using TokenHandler = std::function<void(std::string_view token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    /// Frames from CheckAndFixDependenciesAsync until the check completes.
    static constexpr int kDependencyCheckFrames = 3;
    /// Size at which an event file is rotated; one older file is kept.
    static constexpr std::size_t kRotateBytes = 1 << 20;

    static PrimaryAnalytics& Default();

    void SetDependencyCheckOutcome(AnalyticsDependencyStatus status) { checkOutcome_ = status; }
    void CheckAndFixDependenciesAsync();
    /// Advances a running dependency check by one frame.
    void Poll();
    bool dependencyCheckComplete() const { return checkFramesLeft_ == 0; }
    AnalyticsDependencyStatus dependencyStatus() const { return checkStatus_; }

    /// Obtains the default application instance: the service runs from here on.
    void Start();
    bool started() const { return started_; }
    void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    bool collectionEnabled() const { return collectionEnabled_; }
    void SetConsent(
        std::span<const std::pair<AnalyticsConsentType, AnalyticsConsentStatus>> consent);
    std::optional<AnalyticsConsentStatus> consent(AnalyticsConsentType type) const;

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {});
    /// The predefined events: "screen_view" with "screen_name", "post_score" with "score" and
    /// "is_highscore", "app_open".
    void LogScreenView(std::string_view screenName);
    void LogPostScore(std::int64_t score, bool isHighScore);
    void LogAppOpen();

    /// Push messaging. Subscriptions return an id for Unsubscribe.
    int SubscribeTokenReceived(TokenHandler handler);
    int SubscribeMessageReceived(MessageHandler handler);
    void Unsubscribe(int id);
    /// Test hooks standing in for the messaging service.
    void RaiseTokenReceived(std::string_view token);
    void RaiseMessageReceived(const PushMessage& message);

    const std::vector<RecordedAnalyticsEvent>& events() const { return events_; }
    int droppedBeforeStart() const { return dropped_; }
    /// Back to a fresh launch (tests).
    void Reset();

private:
    void Record(RecordedAnalyticsEvent event);

    AnalyticsDependencyStatus checkOutcome_ = AnalyticsDependencyStatus::Available;
    AnalyticsDependencyStatus checkStatus_ = AnalyticsDependencyStatus::UnavailableOther;
    int checkFramesLeft_ = -1;
    bool started_ = false;
    bool collectionEnabled_ = true;
    std::map<AnalyticsConsentType, AnalyticsConsentStatus> consent_;
    std::vector<RecordedAnalyticsEvent> events_;
    int dropped_ = 0;
    int nextSubscription_ = 1;
    std::map<int, TokenHandler> tokenHandlers_;
    std::map<int, MessageHandler> messageHandlers_;
};

/// The secondary analytics service (custom events with text pairs), served locally.
class SecondaryAnalytics {
public:
    static SecondaryAnalytics& Default();

    void Initialize();
    bool initialized() const { return initialized_; }
    void CustomEvent(std::string_view name,
                     std::span<const std::pair<std::string, std::string>> parameters);

    const std::vector<RecordedAnalyticsEvent>& events() const { return events_; }
    int droppedBeforeStart() const { return dropped_; }
    void Reset();

private:
    bool initialized_ = false;
    std::vector<RecordedAnalyticsEvent> events_;
    int dropped_ = 0;
};

/// Appends `line` and a newline to `<data folder>/analytics/<file>`, rotating the file to
/// "<stem>.1.jsonl" first when it has reached `rotateBytes`. False when it cannot be written.
bool AppendAnalyticsLine(std::string_view file, std::string_view line,
                         std::size_t rotateBytes = PrimaryAnalytics::kRotateBytes);

}  // namespace platform
