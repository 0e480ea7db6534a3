#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "progression/blessing_pool_definition.h"

namespace progression {

/// Reads assets/blessings/blessings.json. Every problem is reported as "file: field: reason";
/// a blessing with a problem is left out, the rest still load.
class BlessingPoolLoader {
public:
    static std::shared_ptr<BlessingPoolDefinition> Load(const std::string& path,
                                                        std::vector<std::string>& errors);
    static std::shared_ptr<BlessingPoolDefinition> Parse(std::string_view text,
                                                         std::string_view file,
                                                         std::vector<std::string>& errors);
    /// The shipped pool under the sprite root, loaded once (errors logged).
    static std::shared_ptr<BlessingPoolDefinition> Shipped();
};

}  // namespace progression
