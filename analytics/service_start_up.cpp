/*
 * Brings up the analytics services and passes consent settings to the ad and analytics platforms.
 * The primary service starts in steps: Start launches an asynchronous dependency check, Update
 * polls it each frame, and a good result leads to the actual start and the push subscriptions. A
 * state value drives this, so the start or the failure is handled once. The secondary service
 * needs a single call, and consent is handled by a separate component.
 */
#include "analytics/service_start_up.h"

#include <string>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/log.h"

namespace analytics {
namespace {

// The tag the primary service's consent line carries.
constexpr std::string_view kPrimaryTag = "LocalAnalytics";

// For the tag "Ads" and a granted consent this gives "[Ads] Consent has been granted!".
std::string ConsentLine(std::string_view tag, bool granted) {
    return "[" + std::string(tag) + "] Consent has been " + (granted ? "granted" : "denied") + "!";
}

}  // namespace

void CloudServicesManager::Start() {
    platform::PrimaryAnalytics::Default().CheckAndFixDependenciesAsync();
    state_ = State::Checking;
}

// Does nothing outside the checking state, so after success or failure it costs one comparison per
// frame.
void CloudServicesManager::Update() {
    if (state_ != State::Checking) {
        return;
    }
    auto& service = platform::PrimaryAnalytics::Default();
    // The result is read only after polling, and the status only once the check is complete.
    service.Poll();
    if (!service.dependencyCheckComplete()) {
        return;
    }
    if (service.dependencyStatus() != platform::AnalyticsDependencyStatus::Available) {
        platform::Logger::LogError("[LocalAnalytics] Could not resolve all dependencies: " +
                                   std::string(platform::ToString(service.dependencyStatus())));
        // Final for this object: with the state no longer Checking, Update neither retries nor
        // logs the error again.
        state_ = State::Failed;
        return;
    }
    StartService();
}

void CloudServicesManager::StartService() {
    auto& service = platform::PrimaryAnalytics::Default();
    service.Start();
    platform::Logger::Log("[LocalAnalytics] Local analytics service initialized.");
#ifdef NDEBUG
    // Collection depends on the build: on where NDEBUG is defined, off in debug builds, so
    // development runs do not add to the data.
    service.SetAnalyticsCollectionEnabled(true);
#else
    service.SetAnalyticsCollectionEnabled(false);
#endif
    // Sent after the collection switch is set, so the switch already applies to this event.
    service.LogAppOpen();
    // The ids of both subscriptions are kept because OnDestroy needs them to unsubscribe.
    tokenSubscription_ = service.SubscribeTokenReceived([](std::string_view) {
        // The token identifies the device: it is never written anywhere.
        platform::Logger::Log("[LocalAnalytics] Received a registration token.");
    });
    messageSubscription_ = service.SubscribeMessageReceived([](const platform::PushMessage& m) {
        platform::Logger::Log("Received a new message from: " + m.from);
        std::string data;
        for (const auto& [key, value] : m.data) {
            // The separator goes before every pair but the first: a=1 and b=2 become "a=1, b=2".
            data += (data.empty() ? "" : ", ") + key + "=" + value;
        }
        platform::Logger::Log("Message data: " + data);
        // A message may carry data alone, so the title and body are read only when a notification
        // is present.
        if (m.notification) {
            platform::Logger::Log("Title: " + m.notification->title);
            platform::Logger::Log("Body: " + m.notification->body);
        }
    });
    // Leaving the checking state is what keeps Update from starting the service a second time.
    state_ = State::Started;
}

void CloudServicesManager::OnDestroy() {
    auto& service = platform::PrimaryAnalytics::Default();
    service.Unsubscribe(tokenSubscription_);
    service.Unsubscribe(messageSubscription_);
}

void SecondaryAnalyticsLauncher::Start() {
    platform::SecondaryAnalytics::Default().Initialize();
}

void ConsentManager::Start() {
    SetAdsConsent(true);
    SetAnalyticsConsent(true);
}

void ConsentManager::SetAdsConsent(bool consentGranted) {
    // The metadata call takes text, so the flag is spelled out, and the same value goes under both
    // privacy keys.
    const std::string_view value = consentGranted ? "true" : "false";
    platform::Advertisement::SetMetaData("gdpr", "consent", value);
    platform::Advertisement::SetMetaData("privacy", "consent", value);
    platform::Logger::Log(ConsentLine("Ads", consentGranted));
}

void ConsentManager::SetAnalyticsConsent(bool consentGranted) {
    using platform::AnalyticsConsentStatus;
    using platform::AnalyticsConsentType;
    const auto status =
        consentGranted ? AnalyticsConsentStatus::Granted : AnalyticsConsentStatus::Denied;
    // One flag decides all four types, so storage, ad data and personalization cannot end up with
    // different answers.
    const std::pair<AnalyticsConsentType, AnalyticsConsentStatus> consent[] = {
        {AnalyticsConsentType::AnalyticsStorage, status},
        {AnalyticsConsentType::AdStorage, status},
        {AnalyticsConsentType::AdUserData, status},
        {AnalyticsConsentType::AdPersonalization, status},
    };
    platform::PrimaryAnalytics::Default().SetConsent(consent);
    platform::Logger::Log(ConsentLine(kPrimaryTag, consentGranted));
}

}  // namespace analytics
