#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace platform {

/// The end-of-run state file (`--state-json`): subsystems add their fields to one JSON object.
/// Contributors run in the order they were added; a later one may overwrite an earlier field.
class StateReport {
public:
    using Contributor = std::function<void(nlohmann::ordered_json& state)>;

    /// Returns an id for `Remove`.
    static int Add(Contributor contributor);
    static void Remove(int id);
    static nlohmann::ordered_json Build();
};

}  // namespace platform
