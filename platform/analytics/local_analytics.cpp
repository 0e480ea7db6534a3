/*
 * Keeps analytics events in memory and appends the accepted ones to files as single JSON lines. In
 * the primary service the predefined events go through LogEvent to Record, which picks the outcome
 * from the start, collection and consent state, writes the line if the event passes, and stores it
 * either way. The secondary service does the same in CustomEvent, but its only condition is
 * initialisation. Both build their lines with EventLine and write them with AppendAnalyticsLine.
 * Push-message handlers live beside the events in the primary service and do not depend on its
 * having started.
 */
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/analytics.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/persistence.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Each value keeps its own JSON type, so an integer is not written as text. When a name occurs
// twice the later value replaces the earlier one. Without parameters the result is an empty object
// rather than null.
Json ParametersJson(std::span<const AnalyticsParameter> parameters) {
    Json object = Json::object();
    for (const auto& parameter : parameters) {
        std::visit([&](const auto& value) { object[parameter.name] = value; }, parameter.value);
    }
    return object;
}

std::string EventLine(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // The ordered JSON type keeps the keys as inserted: time, event, params. Dumping without an
    // indent escapes line breaks inside strings, so one event stays on one line.
    Json line;
    line["time"] = FormatRoundTrip(UtcNow());
    line["event"] = name;
    line["params"] = ParametersJson(parameters);
    return line.dump();
}

}  // namespace

std::string_view ToString(AnalyticsDependencyStatus status) {
    switch (status) {
        case AnalyticsDependencyStatus::Available:
            return "Available";
        case AnalyticsDependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case AnalyticsDependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case AnalyticsDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case AnalyticsDependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case AnalyticsDependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case AnalyticsDependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case AnalyticsDependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    return "UnavailableOther";
}

bool AppendAnalyticsLine(std::string_view file, std::string_view line, std::size_t rotateBytes) {
    std::error_code error;
    // The error_code overload reports failure without throwing. The code is not examined, because
    // a folder that could not be made shows up as a failed append below.
    std::filesystem::create_directories(DataFolder::FilePath("analytics"), error);
    // Line and newline are joined first so that they go to the file in one append.
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line).push_back('\n');
    return static_cast<bool>(
        AppendTextFile(DataFolder::FilePath("analytics/" + std::string(file)), text, rotateBytes));
}

PrimaryAnalytics& PrimaryAnalytics::Default() {
    static PrimaryAnalytics instance;
    return instance;
}

// Calling this again restarts the count: the check reads as incomplete, while the previous status
// stays until the new one finishes.
void PrimaryAnalytics::CheckAndFixDependenciesAsync() {
    checkFramesLeft_ = kDependencyCheckFrames;
}

void PrimaryAnalytics::Poll() {
    // The counter is -1 before any check and stays at 0 after one. Started at 3, it reaches 0 on
    // the third Poll, and only then is the chosen outcome copied, so an outcome set between the
    // first and third Poll still counts.
    if (checkFramesLeft_ > 0 && --checkFramesLeft_ == 0) {
        checkStatus_ = checkOutcome_;
    }
}

void PrimaryAnalytics::Start() {
    started_ = true;
}

void PrimaryAnalytics::SetConsent(
    std::span<const std::pair<AnalyticsConsentType, AnalyticsConsentStatus>> consent) {
    // Merges into the stored consent: types not listed keep their earlier status, and for a type
    // listed twice the last entry wins.
    for (const auto& [type, status] : consent) {
        consent_[type] = status;
    }
}

std::optional<AnalyticsConsentStatus> PrimaryAnalytics::consent(AnalyticsConsentType type) const {
    const auto found = consent_.find(type);
    // No value means the type was never set, which callers can tell apart from Denied.
    return found == consent_.end() ? std::nullopt : std::optional(found->second);
}

void PrimaryAnalytics::Record(RecordedAnalyticsEvent event) {
    // The start check comes first, so an early event counts as dropped even when consent is
    // denied. Consent that was never set does not equal Denied and lets the event through.
    if (!started_) {
        event.outcome = RecordedAnalyticsEvent::Outcome::Dropped;
        ++dropped_;
    } else if (!collectionEnabled_ ||
               consent(AnalyticsConsentType::AnalyticsStorage) == AnalyticsConsentStatus::Denied) {
        event.outcome = RecordedAnalyticsEvent::Outcome::Discarded;
    } else {
        event.outcome = RecordedAnalyticsEvent::Outcome::Sent;
        AppendAnalyticsLine("primary.jsonl", EventLine(event.name, event.parameters));
    }
    // The move comes last because the line above is built from the event's name and parameters.
    events_.push_back(std::move(event));
}

void PrimaryAnalytics::LogEvent(std::string_view name,
                                std::span<const AnalyticsParameter> parameters) {
    // Name and parameters are copied, so the caller's views need to last only for this call.
    Record({.name = std::string(name), .parameters = {parameters.begin(), parameters.end()}});
}

void PrimaryAnalytics::LogScreenView(std::string_view screenName) {
    const AnalyticsParameter parameter{"screen_name", std::string(screenName)};
    LogEvent("screen_view", std::span(&parameter, 1));
}

void PrimaryAnalytics::LogPostScore(std::int64_t score, bool isHighScore) {
    // A parameter value has no boolean alternative, so the flag is stored as the integer 1 or 0.
    const AnalyticsParameter parameters[] = {{"score", score},
                                             {"is_highscore", std::int64_t{isHighScore ? 1 : 0}}};
    LogEvent("post_score", parameters);
}

void PrimaryAnalytics::LogAppOpen() {
    LogEvent("app_open");
}

// Both kinds of subscription draw ids from one counter, so an id belongs to a single map.
int PrimaryAnalytics::SubscribeTokenReceived(TokenHandler handler) {
    tokenHandlers_.emplace(nextSubscription_, std::move(handler));
    return nextSubscription_++;
}

int PrimaryAnalytics::SubscribeMessageReceived(MessageHandler handler) {
    messageHandlers_.emplace(nextSubscription_, std::move(handler));
    return nextSubscription_++;
}

void PrimaryAnalytics::Unsubscribe(int id) {
    // The caller does not say which kind the id is; erasing from the map that lacks it does
    // nothing, and so does an unknown id.
    tokenHandlers_.erase(id);
    messageHandlers_.erase(id);
}

void PrimaryAnalytics::RaiseTokenReceived(std::string_view token) {
    // A handler may unsubscribe itself, so the handlers are copied first.
    const auto handlers = tokenHandlers_;
    // Handlers run in order of subscription. One removed during the loop is still called this
    // time, and one added has to wait for the next token.
    for (const auto& [id, handler] : handlers) {
        handler(token);
    }
}

void PrimaryAnalytics::RaiseMessageReceived(const PushMessage& message) {
    const auto handlers = messageHandlers_;
    for (const auto& [id, handler] : handlers) {
        handler(message);
    }
}

// Subscriptions, consent and the start state go too, and ids begin at 1 again, so an id from
// before the reset may later name a different handler.
void PrimaryAnalytics::Reset() {
    *this = PrimaryAnalytics();
}

SecondaryAnalytics& SecondaryAnalytics::Default() {
    static SecondaryAnalytics instance;
    return instance;
}

void SecondaryAnalytics::Initialize() {
    initialized_ = true;
}

void SecondaryAnalytics::CustomEvent(
    std::string_view name, std::span<const std::pair<std::string, std::string>> parameters) {
    RecordedAnalyticsEvent event{.name = std::string(name)};
    for (const auto& [key, value] : parameters) {
        event.parameters.push_back({key, value});
    }
    // The outcome is Sent by default, so only the early case has to change it.
    if (!initialized_) {
        event.outcome = RecordedAnalyticsEvent::Outcome::Dropped;
        ++dropped_;
    } else {
        AppendAnalyticsLine("secondary.jsonl", EventLine(event.name, event.parameters));
    }
    events_.push_back(std::move(event));
}

void SecondaryAnalytics::Reset() {
    *this = SecondaryAnalytics();
}

}  // namespace platform
