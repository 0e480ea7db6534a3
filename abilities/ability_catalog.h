#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "abilities/ability.h"

namespace abilities {

/// The authored abilities by id, as loaded: each a tuned ability that runs copy from.
class AbilityCatalog {
public:
    /// Adds (or replaces) the record under its id.
    void Add(std::unique_ptr<const Ability> record);
    /// The record of `id`, or nullptr.
    const Ability* Find(std::string_view id) const;
    /// A fresh copy of the record of `id` for one run, or nullptr for an unknown id.
    std::unique_ptr<Ability> Create(std::string_view id) const;

    std::size_t size() const { return records_.size(); }
    const std::map<std::string, std::unique_ptr<const Ability>, std::less<>>& records() const {
        return records_;
    }

private:
    std::map<std::string, std::unique_ptr<const Ability>, std::less<>> records_;
};

}  // namespace abilities
