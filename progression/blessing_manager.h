#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects.h"
#include "progression/blessing_pool_definition.h"

namespace progression {

/// The run scene's blessing dealer: draws category-balanced offers from the pool, applies
/// the pick, and counts picks per blessing for the state report ("blessings"). Clears every
/// blessing counter when it starts, so each run begins with the whole pool eligible.
class BlessingManager final : public platform::Component {
public:
    static constexpr int kMaxPerCategory = 2;

    std::shared_ptr<BlessingPoolDefinition> blessingPool;

    void ResetBlessings();
    /// The eligible blessings in a fresh random order.
    std::vector<std::shared_ptr<Blessing>> GetShuffledBlessings() const;
    /// At most `selectionLimit` distinct eligible blessings, at most two of each category.
    std::vector<std::shared_ptr<Blessing>> GetRandomBalanced(std::int32_t selectionLimit) const;
    /// Applies the pick.
    void OnBlessed(Blessing& blessing);
    /// The category's icon sprite name; empty for a value outside the three.
    std::string GetCategoryIcon(BlessingCategory category) const;

    /// Picks this run, by blessing id (capped and uncapped alike).
    const std::map<std::string, std::int32_t>& picks() const { return picks_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<std::string, std::int32_t> picks_;
    int stateReportId_ = -1;
};

}  // namespace progression
