/*
 * Fixes the text forms of numbers, which must be the same whatever the C locale says. One
 * table-driven check covers shortest, fixed-decimal and grouped output; it runs once under the
 * current locale and once under a locale with a decimal comma. The second run looks for such a
 * locale, tries to compile one, and is skipped if neither works.
 */
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "temp_folder.h"

namespace platform {
namespace {

void ExpectFormats() {
    struct Case {
        double value;
        const char* text;
    };
    // Values use the fewest digits that read back as the same double, so a widened 0.1f shows its
    // float error. Exponents start below 0.0001 and at 1e15.
    const Case invariant[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456.789, "123456.789"},
        {100.0, "100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.000012345, "1.2345E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : invariant) {
        EXPECT_EQ(FormatInvariant(c.value), c.text);
    }

    struct FixedCase {
        double value;
        int decimals;
        const char* text;
    };
    // Exact ties round away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. The number of
    // decimals is clamped to 0 to 15, so -4 acts as 0 and 40 as 15.
    const FixedCase fixed[] = {
        {2.5, 2, "2.50"},
        {1234.5678, 1, "1234.6"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {1.005, 2, "1.00"},  // the double is a hair below 1.005
        {9.995, 2, "9.99"},
        {99.95, 1, "100.0"},
        {999.5, 0, "1000"},
        {0.4, 0, "0"},
        {-0.0001, 2, "-0.00"},
        {3.0, 0, "3"},
        {1.0, -4, "1"},
        {0.5, 40, "0.500000000000000"},
        {1e20, 1, "100000000000000000000.0"},
    };
    for (const FixedCase& c : fixed) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
    }

    struct GroupCase {
        std::int64_t value;
        const char* text;
    };
    // The smallest 64-bit value has no positive counterpart, so negating it before grouping would
    // overflow.
    const GroupCase grouped[] = {
        {0, "0"},
        {12, "12"},
        {999, "999"},
        {1000, "1,000"},
        {1234, "1,234"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const GroupCase& c : grouped) {
        EXPECT_EQ(FormatThousands(c.value), c.text);
    }
}

TEST(InvariantFormatTest, UsesTheEnUsForms) {
    ExpectFormats();
}

// Success leaves the named locale active; it is a switch as well as a test, and the caller has to
// restore the old one.
bool UseCommaLocale(const char* name) {
    return std::setlocale(LC_NUMERIC, name) != nullptr &&
           std::string(std::localeconv()->decimal_point) == ",";
}

// A library that calls setlocale() must not turn "2.5" into "2,5" in saves and analytics.
TEST(InvariantFormatTest, IgnoresACommaDecimalLocale) {
    // Copied into a string because later setlocale calls may overwrite the buffer it returns.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool comma = UseCommaLocale("de_DE.UTF-8") || UseCommaLocale("fr_FR.UTF-8");
    // Minimal systems ship no such locale; compile one from the glibc sources if present.
    testing::TempFolder locales;
    if (!comma && std::system("command -v localedef >/dev/null 2>&1") == 0) {
        const std::string command =
            "localedef -i de_DE -f UTF-8 " + locales.File("de_DE.UTF-8") + " >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", locales.Path().c_str(), 1);
            // LOCPATH now points at the temporary folder, where glibc finds the locale just
            // compiled.
            comma = UseCommaLocale("de_DE.UTF-8");
        }
    }
    if (comma) {
        ExpectFormats();
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
    ::unsetenv("LOCPATH");
    if (!comma) {
        // Skipping returns from the test at once, so it comes after the locale and the environment
        // have been restored.
        GTEST_SKIP() << "no locale with a decimal comma is available";
    }
}

}  // namespace
}  // namespace platform
