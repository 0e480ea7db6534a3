/*
 * Converts modifier types to and from their names, with `ToString` as the one table of spellings.
 */
#include "stats/modifier_type.h"

namespace stats {

std::string_view ToString(ModifierType type) {
    switch (type) {
        case ModifierType::Flat:
            return "Flat";
        case ModifierType::Additive:
            return "Additive";
        case ModifierType::Multiplicative:
            return "Multiplicative";
    }
    return "Unknown";
}

std::optional<ModifierType> ModifierTypeFromName(std::string_view name) {
    // Matching is exact: "flat" and "Unknown" both give none.
    for (ModifierType type :
         {ModifierType::Flat, ModifierType::Additive, ModifierType::Multiplicative}) {
        if (ToString(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace stats
