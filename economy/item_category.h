#pragma once

#include <cstdint>
#include <string>

namespace economy {

/// A section of the shop. `name` is the section's header text; sections sort by `order`,
/// ascending.
struct ItemCategory {
    std::string name;
    std::int32_t order = 0;
};

}  // namespace economy
