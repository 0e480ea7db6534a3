/*
 * Deals out blessings for a run and keeps the tally of picks. Awake settles which pool is used
 * before Start resets its counters. Offers come from GetRandomBalanced, which walks a shuffled
 * list of eligible blessings; the chosen one comes back through OnBlessed.
 */
#include "progression/blessing_manager.h"

#include <array>

#include "core/list_extensions.h"
#include "platform/state_report.h"
#include "progression/blessing_pool_loader.h"

namespace progression {

void BlessingManager::Awake() {
    // A pool assigned beforehand is kept; the shipped one only fills the gap.
    if (!blessingPool) {
        blessingPool = BlessingPoolLoader::Shipped();
    }
}

void BlessingManager::Start() {
    ResetBlessings();
}

void BlessingManager::OnEnable() {
    // The callback reads picks_ through this, so OnDisable has to remove it.
    stateReportId_ = platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        nlohmann::ordered_json blessings = nlohmann::ordered_json::object();
        for (const auto& [id, count] : picks_) {
            blessings[id] = count;
        }
        state["blessings"] = std::move(blessings);
    });
}

void BlessingManager::OnDisable() {
    platform::StateReport::Remove(stateReportId_);
    stateReportId_ = -1;
}

void BlessingManager::ResetBlessings() {
    picks_.clear();
    if (!blessingPool) {
        return;
    }
    for (const auto& blessing : blessingPool->blessings) {
        blessing->Reset();
    }
}

std::vector<std::shared_ptr<Blessing>> BlessingManager::GetShuffledBlessings() const {
    std::vector<std::shared_ptr<Blessing>> eligible;
    if (blessingPool) {
        for (const auto& blessing : blessingPool->blessings) {
            if (blessing && blessing->eligible()) {
                eligible.push_back(blessing);
            }
        }
    }
    core::ListExtensions::Shuffle(eligible);
    return eligible;
}

std::vector<std::shared_ptr<Blessing>> BlessingManager::GetRandomBalanced(
    std::int32_t selectionLimit) const {
    std::vector<std::shared_ptr<Blessing>> offer;
    std::array<int, kBlessingCategoryCount> perCategory{};
    for (const auto& blessing : GetShuffledBlessings()) {
        // The signed comparison makes a limit of zero or less give an empty offer.
        if (static_cast<std::int32_t>(offer.size()) >= selectionLimit) {
            break;
        }
        // A negative category turns into a huge index, so the one bounds check below refuses
        // values at both ends.
        const auto index = static_cast<std::size_t>(blessing->category);
        // Skips instead of stopping, so later categories can still fill the offer. With a limit of
        // 3 and the order Offense, Offense, Offense, Utility, the offer is the first two and the
        // Utility one.
        if (index >= perCategory.size() || perCategory[index] >= kMaxPerCategory) {
            continue;
        }
        offer.push_back(blessing);
        ++perCategory[index];
    }
    return offer;
}

void BlessingManager::OnBlessed(Blessing& blessing) {
    // Read before Apply, which raises the counter: with a maxCap of 1, the first pick would
    // already look ineligible afterwards and go missing from picks_.
    const bool wasEligible = blessing.eligible();
    blessing.Apply();
    if (wasEligible) {
        ++picks_[blessing.id];
    }
}

std::string BlessingManager::GetCategoryIcon(BlessingCategory category) const {
    if (!blessingPool) {
        return {};
    }
    switch (category) {
        case BlessingCategory::Offense:
            return blessingPool->offenseIcon;
        case BlessingCategory::Defense:
            return blessingPool->defenseIcon;
        case BlessingCategory::Utility:
            return blessingPool->utilityIcon;
    }
    return {};
}

}  // namespace progression
