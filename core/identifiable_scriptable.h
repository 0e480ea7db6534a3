#pragma once

#include <string>
#include <string_view>

namespace core {

/// Base of the asset records looked up by a string id (biomes, items, sound entries).
class IdentifiableScriptable {
public:
    virtual ~IdentifiableScriptable() = default;

    const std::string& Id() const { return id_; }
    /// For asset authoring and loading; run-time code never changes an id.
    void SetId(std::string_view newId) { id_ = newId; }

private:
    std::string id_;
};

}  // namespace core
