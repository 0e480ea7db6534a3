/*
 * Keeps the authored records in an ordered map and hands out clones, so runs work on copies.
 */
#include "abilities/ability_catalog.h"

namespace abilities {

void AbilityCatalog::Add(std::unique_ptr<const Ability> record) {
    if (!record) {
        return;
    }
    // The record is const, so its id is copied; that copy can then be moved into the key.
    std::string id = record->id;
    records_[std::move(id)] = std::move(record);
}

const Ability* AbilityCatalog::Find(std::string_view id) const {
    const auto found = records_.find(id);
    return found != records_.end() ? found->second.get() : nullptr;
}

std::unique_ptr<Ability> AbilityCatalog::Create(std::string_view id) const {
    const Ability* record = Find(id);
    return record != nullptr ? record->Clone() : nullptr;
}

}  // namespace abilities
