#pragma once

#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/objects.h"

namespace economy {

/// Starts the advertisement service when it awakes (it lives on the "Bootables" set).
class AdsInitializer final : public platform::Component,
                             public platform::IAdsInitializationListener {
public:
    std::string androidGameId;
    std::string iOSGameId;
    bool testMode = true;

    /// The id given to the service, chosen when the component awakes.
    const std::string& gameId() const { return gameId_; }

    void Awake() override;
    void OnInitializationComplete() override;
    void OnInitializationFailed(platform::AdsInitializationError error,
                                std::string_view message) override;

private:
    std::string gameId_;
};

}  // namespace economy
