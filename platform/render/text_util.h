/*
 * Cuts text into lines, words and numbers. The pieces are views into the caller's text, which must
 * outlive them. Parsers chain the helpers: SplitLines first, then StripComment and Trim on a line,
 * then Words, and ParseNumber on a single word.
 */
#pragma once

// Small text helpers shared by the palette and sprite parsers.

#include <charconv>
#include <string_view>
#include <vector>

namespace platform::render_detail {

inline std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

/// Drops a trailing "# comment".
inline std::string_view StripComment(std::string_view s) {
    const auto hash = s.find('#');
    return hash == std::string_view::npos ? s : s.substr(0, hash);
}

/// Splits text into lines, accepting "\n" and "\r\n" endings.
inline std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // After a final "\n", start equals the size and nothing more is pushed, so "a\n" is one line,
    // while "a\n\nb" keeps its empty middle line. Empty text gives no lines.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            if (start < text.size()) {
                lines.push_back(text.substr(start));
            }
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (auto& line : lines) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    return lines;
}

/// Whitespace-separated words.
inline std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') {
            ++j;
        }
        // False only when trailing blanks ran to the end of the text.
        if (j > i) {
            words.push_back(s.substr(i, j - i));
        }
        i = j;
    }
    return words;
}

// The whole string must be a number, so "12x" fails, though out may already hold 12. Callers must
// reset it on failure. For a float the overload below is chosen, and that one leaves out untouched
// when it fails.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    const auto* end = s.data() + s.size();
    const auto result = std::from_chars(s.data(), end, out);
    return result.ec == std::errc{} && result.ptr == end;
}

/// Floats by hand: the web build's standard library has no floating-point from_chars. Accepts
/// an optional sign, digits and one decimal point; nothing locale-dependent.
inline bool ParseNumber(std::string_view s, float& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    double value = 0.0;
    double scale = 1.0;
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            // At least one digit is required: "5." and ".5" pass, while "-" and "." are refused.
            digits = true;
            if (point) {
                // Each decimal weighs a tenth of the one before: "2.75" goes 2, 2.7, 2.75.
                scale *= 0.1;
                value += (c - '0') * scale;
            } else {
                value = value * 10.0 + (c - '0');
            }
            // The bound lies well inside float's range, so the final cast can't overflow.
            if (value > 1e30) {
                return false;
            }
        } else {
            return false;
        }
    }
    if (!digits) {
        return false;
    }
    out = static_cast<float>(negative ? -value : value);
    return true;
}

}  // namespace platform::render_detail
