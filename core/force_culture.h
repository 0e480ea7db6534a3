#pragma once

#include <string_view>

#include "platform/objects.h"

namespace core {

/// Fixes number and date formatting to one culture, en-US, whatever the machine's locale:
/// the C and C++ global locales become the classic one ('.' as the decimal point, no digit
/// grouping), which formats numbers as en-US does. Texts meant for players that need grouping
/// use platform::FormatThousands and friends, which never look at the locale.
class ForceCulture final : public platform::Component {
public:
    static constexpr std::string_view CultureName = "en-US";

    /// Applies the fixed culture to the whole process.
    static void Apply();

    void Awake() override { Apply(); }
};

}  // namespace core
