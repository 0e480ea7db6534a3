/*
 * Starts the advertisement service once at Awake and passes itself as the listener, whose two
 * callbacks only log the outcome.
 */
#include "economy/ads_initializer.h"

#include "platform/log.h"

namespace economy {

void AdsInitializer::Awake() {
    // The local provider stands in for the Android service.
    gameId_ = androidGameId;
    // gameId_ is already set here, so gameId() answers even when the service is unsupported or
    // already running.
    if (platform::Advertisement::isInitialized() || !platform::Advertisement::isSupported())
        return;
    platform::Advertisement::Initialize(gameId_, testMode, *this);
}

void AdsInitializer::OnInitializationComplete() {
    platform::Logger::Log("[Ads] Initialization complete.");
}

void AdsInitializer::OnInitializationFailed(platform::AdsInitializationError error,
                                            std::string_view message) {
    platform::Logger::Log("[Ads] Initialization Failed: " + std::string(platform::ToString(error)) +
                          " - " + std::string(message));
}

}  // namespace economy
