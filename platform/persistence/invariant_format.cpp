#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"

namespace platform {
namespace {

// printf writes the C locale's decimal point, which a library calling setlocale() may have
// changed (to ',' for instance); put the '.' back.
std::string WithDotDecimal(std::string text) {
    const std::lconv* conventions = std::localeconv();
    const std::string point = conventions != nullptr && conventions->decimal_point != nullptr
                                  ? conventions->decimal_point
                                  : ".";
    if (point != "." && !point.empty()) {
        const std::size_t at = text.find(point);
        if (at != std::string::npos) {
            std::string dotted(text, 0, at);
            dotted += '.';
            dotted.append(text, at + point.size());
            return dotted;
        }
    }
    return text;
}

// The shortest decimal digits that read back as `value` (finite, positive), and the exponent
// of the first digit: value == d.ddd x 10^exponent.
void ShortestDigits(double value, std::string& digits, int& exponent) {
    std::string scientific;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buffer[64];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    scientific.assign(buffer, error == std::errc{} ? end : buffer);
#endif
    if (scientific.empty()) {
        // No floating-point to_chars (the web build's library): the first precision that
        // reads back exactly is the shortest.
        char buffer[64];
        for (int precision = 1; precision <= 17; ++precision) {
            std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
            scientific = WithDotDecimal(buffer);
            std::string local = buffer;
            if (std::strtod(local.c_str(), nullptr) == value) {
                break;
            }
        }
    }
    const std::size_t e = scientific.find_first_of("eE");
    digits.clear();
    for (std::size_t i = 0; i < e; ++i) {
        if (scientific[i] >= '0' && scientific[i] <= '9') {
            digits += scientific[i];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    exponent = std::atoi(scientific.c_str() + e + 1);
}

}  // namespace

std::string FormatInvariant(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    std::string text = std::signbit(value) ? "-" : "";
    if (value == 0) {
        return text + "0";
    }
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);

    if (exponent >= 15 || exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) {
            text += '.';
            text.append(digits, 1);
        }
        char power[16];
        std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + power;
    }
    if (exponent < 0) {
        return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        return text + digits + std::string(integerDigits - digits.size(), '0');
    }
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return FormatInvariant(value);
    }
    decimals = std::clamp(decimals, 0, 15);
    // Every double has a finite decimal expansion (at most 1074 fraction digits and 309
    // integer digits): print it exactly, then round half away from zero as en-US formatting
    // does (printf would round 0.125 to "0.12").
    std::string exact(1500, '\0');
    int length = std::snprintf(exact.data(), exact.size(), "%.1100f", std::fabs(value));
    exact.resize(static_cast<std::size_t>(std::max(length, 0)));
    exact = WithDotDecimal(exact);
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
    const bool roundUp = exact.size() > point + 1 + static_cast<std::size_t>(decimals) &&
                         exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    if (roundUp) {
        std::size_t at = digits.size();
        while (at > 0 && digits[at - 1] == '9') {
            digits[--at] = '0';
        }
        if (at == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[at - 1];
        }
    }
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);
    std::string text = std::signbit(value) ? "-" : "";
    text.append(digits, 0, integerDigits);
    if (decimals > 0) {
        text += '.';
        text.append(digits, integerDigits);
    }
    return text;
}

std::string FormatThousands(std::int64_t value) {
    // Through the unsigned magnitude, so that the most negative value has one.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string reversed;
    int count = 0;
    do {
        if (count > 0 && count % 3 == 0) {
            reversed += ',';
        }
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++count;
    } while (magnitude != 0);
    if (value < 0) {
        reversed += '-';
    }
    return {reversed.rbegin(), reversed.rend()};
}

}  // namespace platform
