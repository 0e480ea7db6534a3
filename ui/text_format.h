#pragma once

#include <string>
#include <string_view>

namespace ui {

/// Composite formats with one argument, as the HUD's counters take from scene data: "{0}"
/// stands for the value, "{{" and "}}" for literal braces, anything else is plain text.
class TextFormat {
public:
    TextFormat() = delete;

    /// True when `format` uses no argument but {0} and every brace is part of "{0}", "{{" or
    /// "}}".
    static bool IsValid(std::string_view format);
    /// `format` with each {0} replaced by `argument`; an invalid format shows the argument
    /// alone.
    static std::string Apply(std::string_view format, std::string_view argument);
};

}  // namespace ui
