/*
 * Fills both forms of a parameter at construction, copying names and text into owned strings so
 * the caller's views need not outlive the call.
 */
#include "analytics/log_parameter.h"

#include "platform/clock.h"

namespace analytics {

LogParameter::LogParameter(std::string_view name, std::string_view value)
    : primary_{std::string(name), std::string(value)},
      secondary_{std::string(name), std::string(value)} {}

LogParameter::LogParameter(std::string_view name, std::int32_t value)
    : primary_{std::string(name), static_cast<std::int64_t>(value)},
      secondary_{std::string(name), std::to_string(value)} {}

// The text is made from the float itself: 0.1f reads "0.1", without the extra digits that widening
// to double exposes.
LogParameter::LogParameter(std::string_view name, float value)
    : primary_{std::string(name), static_cast<double>(value)},
      secondary_{std::string(name), platform::FormatInvariant(value)} {}

}  // namespace analytics
