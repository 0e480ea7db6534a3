#pragma once

#include <string_view>

#include "platform/objects.h"

namespace ui {

/// Opens web addresses from buttons (privacy policy, store page).
class URLHandler final : public platform::Component {
public:
    /// Opens `url` in the external browser when it is an absolute http or https address;
    /// anything else is refused with a warning.
    void OpenUrl(std::string_view url);

    /// True for an absolute address with the http or https scheme and a host.
    static bool IsWebAddress(std::string_view url);
};

}  // namespace ui
