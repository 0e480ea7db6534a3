#pragma once

// The browser build's standard library declares std::from_chars for integers only. This header
// is included ahead of every source of the web build, so that code written for the full C++17
// <charconv> also compiles there; the native builds never see it.

#if defined(__EMSCRIPTEN__) && defined(__cplusplus)

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace platform::web_detail {

template <class Float, class Parse>
std::from_chars_result FromCharsFloat(const char* first, const char* last, Float& value,
                                      Parse parse) {
    // from_chars takes no leading space or plus sign, and never reads past `last`.
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, std::errc::invalid_argument};
    const std::string copy(first, last);
    char* end = nullptr;
    errno = 0;
    const Float parsed = parse(copy.c_str(), &end);
    if (end == copy.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE)
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

}  // namespace platform::web_detail

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return platform::web_detail::FromCharsFloat(first, last, value, ::strtof);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return platform::web_detail::FromCharsFloat(first, last, value, ::strtod);
}

}  // namespace std

#endif
