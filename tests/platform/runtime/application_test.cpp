/*
 * Exercises the static application and screen state: version text, opening addresses, the suspend,
 * resume and quit events, and the screen size with its safe area. The fixture holds a scoped
 * runtime for each test, and rejected input is checked through captured log entries as well as
 * through the unchanged state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/objects.h"

namespace {

using platform::Application;
using platform::Screen;

class ApplicationTest : public ::testing::Test {
protected:
    platform::ScopedRuntime runtime_;
};

TEST_F(ApplicationTest, VersionComesFromTheBuild) {
    const std::string version(Application::version());
    EXPECT_FALSE(version.empty());
    EXPECT_NE(version, "0.0.0");
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2);
}

TEST_F(ApplicationTest, OpenURLAcceptsOnlyWebAndMailAddresses) {
    platform::LogCapture log;
    std::vector<std::string> opened;
    // Records the address instead of launching anything. It is copied into a string because a
    // string_view does not own its text.
    Application::SetURLOpener([&](std::string_view url) { opened.emplace_back(url); });
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"mailto:team@example.org", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
        {"https://a b", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
    }
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(Application::openedURLs().size(), 3u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "https://example.org/privacy"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "javascript:alert(1)"));
}

TEST_F(ApplicationTest, SuspendResumeAndQuitAreRaisedOncePerChange) {
    std::vector<std::string> events;
    Application::suspended().Add([&] { events.push_back("suspend"); });
    Application::resumed().Add([&] { events.push_back("resume"); });
    Application::quitting().Add([&] { events.push_back("quit"); });
    // Resuming before any suspend raises nothing, and neither does a repeated suspend or quit, so
    // six calls leave three events.
    Application::RaiseResumed();
    Application::RaiseSuspended();
    Application::RaiseSuspended();
    EXPECT_TRUE(Application::isSuspended());
    Application::RaiseResumed();
    Application::RaiseQuitting();
    Application::RaiseQuitting();
    EXPECT_EQ(events, (std::vector<std::string>{"suspend", "resume", "quit"}));
}

TEST_F(ApplicationTest, ScreenDefaultsToAPhoneAndClipsTheSafeArea) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::safeArea(), (platform::Rect{0, 0, 1080, 1920}));

    Screen::SetSize(1170, 2532);
    EXPECT_EQ(Screen::safeArea(), (platform::Rect{0, 0, 1170, 2532})) << "follows until set";
    // The area would end at 102 + 2600 = 2702, below the 2532-high screen, so its height is cut to
    // 2532 - 102 = 2430.
    Screen::SetSafeArea({0, 102, 1170, 2600});
    EXPECT_EQ(Screen::safeArea(), (platform::Rect{0, 102, 1170, 2430}));

    platform::LogCapture log;
    // A size with a zero side is refused whole: the width stays at 1170.
    Screen::SetSize(0, 100);
    EXPECT_EQ(Screen::width(), 1170);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "screen size"));
}

}  // namespace
