/*
 * Opens web addresses and nothing else. OpenUrl asks IsWebAddress first and, on a refusal, logs a
 * warning and returns.
 */
#include "ui/url_handler.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/application.h"
#include "platform/log.h"

namespace ui {

bool URLHandler::IsWebAddress(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    const std::string_view rest = url.substr(colon + 3);
    // Without a path, query or fragment, hostEnd is npos and the host is the whole rest; a rest
    // such as `?q=1` gives an empty host and is refused.
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty()) {
        return false;
    }
    // Spaces and control characters have no place in an address handed to the browser.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a byte above 0x7F would be negative and pass for a control
        // character.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

void URLHandler::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        platform::Logger::LogWarning(std::string(url) + " is not a valid HTTP(s) URL.");
        return;
    }
    platform::Application::OpenURL(url);
}

}  // namespace ui
