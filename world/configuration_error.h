#pragma once

#include <stdexcept>
#include <string>

namespace world {

/// Raised by the generation code when authored or scene data cannot work (an impossible
/// occurrence rule, an empty biome list). Components catch it at the operation they run, log its
/// message and end that operation, so it never crosses the frame loop.
class ConfigurationError : public std::runtime_error {
public:
    explicit ConfigurationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace world
