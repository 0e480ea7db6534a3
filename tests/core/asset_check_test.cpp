/*
 * Tests how AssetCheck combines many checks into one report. Each check gets the root passed to
 * Run, in the order of the Add calls, and returns its own errors and warnings, which are joined in
 * that same order. A check that throws turns into an error line and does not stop the checks after
 * it. Errors make ok() false; warnings alone do not.
 */
#include "core/asset_check.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace core {
namespace {

TEST(AssetCheckTest, EveryCheckRunsInOrderAndAllErrorsAreKept) {
    std::vector<std::string> ran;
    AssetCheck checks;
    checks.Add("first", [&](const std::string& root) {
        ran.push_back("first:" + root);
        return AssetReport{.errors = {AssetCheck::Format("a.json", "x", "bad")}, .warnings = {}};
    });
    checks.Add("throws", [&](const std::string&) -> AssetReport {
        ran.push_back("throws");
        throw std::runtime_error("boom");
    });
    checks.Add("last", [&](const std::string&) {
        ran.push_back("last");
        return AssetReport{.errors = {AssetCheck::Format("b.json", "", "unreadable")},
                           .warnings = {"c.json: y: odd"}};
    });

    const AssetReport report = checks.Run("/assets");

    EXPECT_EQ(ran, (std::vector<std::string>{"first:/assets", "throws", "last"}));
    EXPECT_FALSE(report.ok());
    // The exception is filed under the root and the check's name, giving "/assets: throws: boom".
    // An empty field passed to Format is printed as "(file)".
    EXPECT_EQ(report.errors, (std::vector<std::string>{"a.json: x: bad", "/assets: throws: boom",
                                                       "b.json: (file): unreadable"}));
    EXPECT_EQ(report.warnings, (std::vector<std::string>{"c.json: y: odd"}));
}

TEST(AssetCheckTest, WarningsAloneDoNotStopTheStart) {
    AssetCheck checks;
    checks.Add("warns", [](const std::string&) {
        return AssetReport{.errors = {}, .warnings = {"items.json: items[0]: odd"}};
    });
    EXPECT_TRUE(checks.Run("assets").ok());
}

}  // namespace
}  // namespace core
