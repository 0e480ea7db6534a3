/*
 * Converts blessing categories to and from their asset names, with ToString as the single source
 * of the spelling.
 */
#include "progression/blessing_category.h"

namespace progression {

std::string_view ToString(BlessingCategory category) {
    switch (category) {
        case BlessingCategory::Offense:
            return "Offense";
        case BlessingCategory::Defense:
            return "Defense";
        case BlessingCategory::Utility:
            return "Utility";
    }
    return "Unknown";
}

// The match is exact, so "offense" gives none. A new category must be added to this list as well
// as to ToString.
std::optional<BlessingCategory> BlessingCategoryFromName(std::string_view name) {
    for (auto category :
         {BlessingCategory::Offense, BlessingCategory::Defense, BlessingCategory::Utility}) {
        if (ToString(category) == name) {
            return category;
        }
    }
    return std::nullopt;
}

}  // namespace progression
