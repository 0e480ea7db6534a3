#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/analytics.h"

namespace analytics {

/// One event parameter in the two forms the services take: typed for the primary service, a
/// text pair for the secondary one. Immutable once built.
class LogParameter {
public:
    LogParameter(std::string_view name, std::string_view value);
    LogParameter(std::string_view name, const char* value)
        : LogParameter(name, std::string_view(value)) {}
    /// A 64-bit integer for the primary service, decimal text for the secondary one. Booleans
    /// are passed as 1 or 0.
    LogParameter(std::string_view name, std::int32_t value);
    /// A double for the primary service, the shortest round-trip text for the secondary one.
    LogParameter(std::string_view name, float value);

    const platform::AnalyticsParameter& PrimaryParam() const { return primary_; }
    const std::pair<std::string, std::string>& SecondaryParam() const { return secondary_; }

private:
    platform::AnalyticsParameter primary_;
    std::pair<std::string, std::string> secondary_;
};

}  // namespace analytics
