#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/notification.h"

namespace platform {

/// The application as the operating system sees it. The backend raises the notifications; game
/// code subscribes (the game manager saves on suspend and quit).
class Application {
public:
    /// The build's version, "major.minor.patch" from the project version.
    static std::string_view version();

    /// Asks for `url` to be opened in the browser. Only http, https and mailto addresses are
    /// accepted (others are refused with an error); the request is logged, recorded, and passed to
    /// the backend's opener if one is installed.
    static bool OpenURL(std::string_view url);
    /// Every accepted request so far, oldest first.
    static std::span<const std::string> openedURLs();
    /// Installed by a backend that can open addresses.
    static void SetURLOpener(std::function<void(std::string_view)> opener);

    /// Raised when the app goes to the background (phone locked, tab hidden).
    static Notification<>& suspended();
    /// Raised when it comes back.
    static Notification<>& resumed();
    /// Raised once before the process ends.
    static Notification<>& quitting();
    /// Called by backends. Suspend/resume pairs are idempotent: a second suspend without a resume
    /// raises nothing. Quit raises `quitting` only once.
    static void RaiseSuspended();
    static void RaiseResumed();
    static void RaiseQuitting();
    static bool isSuspended();

    /// Asks the backend to end the loop after this frame.
    static void Quit();
    static bool quitRequested();
};

/// The phone screen the game believes it runs on (backends may set it); the software framebuffer
/// is smaller and scaled, so screen-pixel rules behave as on a phone.
class Screen {
public:
    /// Pixels; 1080 x 1920 by default.
    static int width();
    static int height();
    /// The area free of notches and rounded corners, in screen pixels with the origin at the
    /// bottom-left. The whole screen unless a backend set one.
    static Rect safeArea();
    /// Sets the screen size; a safe area that was never set follows it. Sizes below 1 are
    /// refused with an error.
    static void SetSize(int width, int height);
    /// Sets the safe area, clipped to the screen.
    static void SetSafeArea(Rect area);
};

}  // namespace platform
