#include "ui/text_format.h"

namespace ui {
namespace {

// Walks `format`, calling `text(c)` for literal characters and `argument()` for each {0};
// false at the first brace that is not part of "{0}", "{{" or "}}".
template <class Text, class Argument>
bool Walk(std::string_view format, Text&& text, Argument&& argument) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            if (format.substr(i, 2) == "{{") {
                text('{');
                ++i;
            } else if (format.substr(i, 3) == "{0}") {
                argument();
                i += 2;
            } else {
                return false;
            }
        } else if (c == '}') {
            if (format.substr(i, 2) != "}}") {
                return false;
            }
            text('}');
            ++i;
        } else {
            text(c);
        }
    }
    return true;
}

}  // namespace

bool TextFormat::IsValid(std::string_view format) {
    return Walk(
        format, [](char) {}, [] {});
}

std::string TextFormat::Apply(std::string_view format, std::string_view argument) {
    std::string out;
    const bool valid = Walk(
        format, [&](char c) { out += c; }, [&] { out += argument; });
    return valid ? out : std::string(argument);
}

}  // namespace ui
