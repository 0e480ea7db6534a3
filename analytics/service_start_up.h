#pragma once

#include "platform/objects.h"

namespace analytics {

/// Starts the primary analytics service with push messaging once its dependency check has
/// completed (polled once per frame). A failed check is logged with its status and nothing is
/// retried in this launch. Collection is on only in release builds; the app-open event is logged
/// either way (and discarded where collection is off).
class CloudServicesManager final : public platform::Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool finished() const { return state_ == State::Started || state_ == State::Failed; }

private:
    enum class State { Idle, Checking, Started, Failed };

    void StartService();

    State state_ = State::Idle;
    int tokenSubscription_ = 0;
    int messageSubscription_ = 0;
};

/// Initializes the secondary analytics service when it starts.
class SecondaryAnalyticsLauncher final : public platform::Component {
public:
    void Start() override;
};

/// Grants the advertisement and analytics consents when it starts: advertisement first.
class ConsentManager final : public platform::Component {
public:
    void Start() override;

    static void SetAdsConsent(bool consentGranted);
    static void SetAnalyticsConsent(bool consentGranted);
    /// The player's answer: every launch grants consent without asking.
    static bool GetUserConsentFromUI() { return true; }
};

}  // namespace analytics
