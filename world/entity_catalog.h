#pragma once

#include <span>
#include <string_view>

namespace world {

/// The entity ids tiles may carry (each is also the name of its object template), with the
/// kind of placeholder shown until the hazards and pickups register their real templates.
class EntityCatalog {
public:
    struct Entry {
        std::string_view id;
        /// The sprite of the placeholder template.
        std::string_view placeholderSprite;
        /// The object tag the entity's behaviour expects ("Coin", "Gem", "Enemy", "Trap").
        std::string_view tag;
    };

    static std::span<const Entry> Entries();
    static bool Has(std::string_view id);
};

}  // namespace world
