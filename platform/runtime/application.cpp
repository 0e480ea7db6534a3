/*
 * Gives the engine's application and screen calls their bodies, with the state kept in the single
 * Runtime that Runtime::Get() returns. A URL passes a scheme and character check, is recorded, and
 * then goes to the opener if one is set. Suspend, resume and quit notifications are guarded by
 * flags, so repeated calls do not notify listeners twice. Screen size and safe area are updated
 * together, which keeps the area inside the screen.
 */
#include "platform/application.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/log.h"
#include "platform/runtime/runtime.h"

#ifndef TILERUN_VERSION
#define TILERUN_VERSION "0.0.0"
#endif

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char expected, char actual) {
               return std::tolower(static_cast<unsigned char>(actual)) == expected;
           });
}

// Addresses reach the browser or the OS shell: refuse other schemes (file:, javascript:) and
// anything with spaces or control characters.
bool IsOpenableURL(std::string_view url) {
    const bool knownScheme = (StartsWithNoCase(url, "https://") && url.size() > 8) ||
                             (StartsWithNoCase(url, "http://") && url.size() > 7) ||
                             (StartsWithNoCase(url, "mailto:") && url.size() > 7);
    return knownScheme && std::none_of(url.begin(), url.end(), [](char c) {
               // Without the cast, bytes from 0x80 up would be negative where char is signed and
               // would count as control characters.
               return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
           });
}

}  // namespace

std::string_view Application::version() {
    return TILERUN_VERSION;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Logger::LogError("[Application] Refused to open '" + std::string(url) +
                         "': only http, https and mailto addresses are opened");
        return false;
    }
    Runtime& runtime = Runtime::Get();
    Logger::Log("[Application] OpenURL " + std::string(url));
    // Recorded before the opener runs and even when none is set, so true means the address was
    // accepted, not that anything opened it.
    runtime.openedURLs.emplace_back(url);
    if (runtime.urlOpener) {
        runtime.urlOpener(url);
    }
    return true;
}

std::span<const std::string> Application::openedURLs() {
    return Runtime::Get().openedURLs;
}

void Application::SetURLOpener(std::function<void(std::string_view)> opener) {
    Runtime::Get().urlOpener = std::move(opener);
}

Notification<>& Application::suspended() {
    return Runtime::Get().suspended;
}
Notification<>& Application::resumed() {
    return Runtime::Get().resumed;
}
Notification<>& Application::quitting() {
    return Runtime::Get().quitting;
}

void Application::RaiseSuspended() {
    Runtime& runtime = Runtime::Get();
    if (runtime.isSuspended) {
        return;
    }
    // Set before raising, so a listener that calls RaiseSuspended again returns early instead of
    // recursing.
    runtime.isSuspended = true;
    runtime.suspended.Raise();
}

void Application::RaiseResumed() {
    Runtime& runtime = Runtime::Get();
    if (!runtime.isSuspended) {
        return;
    }
    runtime.isSuspended = false;
    runtime.resumed.Raise();
}

void Application::RaiseQuitting() {
    Runtime& runtime = Runtime::Get();
    if (runtime.quitRaised) {
        return;
    }
    runtime.quitRaised = true;
    runtime.quitting.Raise();
}

bool Application::isSuspended() {
    return Runtime::Get().isSuspended;
}
// Only sets the flag; the quitting listeners run when RaiseQuitting is called.
void Application::Quit() {
    Runtime::Get().quitRequested = true;
}
bool Application::quitRequested() {
    return Runtime::Get().quitRequested;
}

int Screen::width() {
    return Runtime::Get().screenWidth;
}
int Screen::height() {
    return Runtime::Get().screenHeight;
}
Rect Screen::safeArea() {
    return Runtime::Get().safeArea;
}

namespace {
// The far edges are clamped from x0 and y0 up, so width and height cannot go negative. On an 80x60
// screen, {-10, 20, 100, 50} has edges 0..80 and 20..60 and becomes {0, 20, 80, 40}.
Rect ClipToScreen(Rect area, int width, int height) {
    const float x0 = std::clamp(area.x, 0.0f, static_cast<float>(width));
    const float y0 = std::clamp(area.y, 0.0f, static_cast<float>(height));
    const float x1 = std::clamp(area.x + area.width, x0, static_cast<float>(width));
    const float y1 = std::clamp(area.y + area.height, y0, static_cast<float>(height));
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Logger::LogError("[Screen] Refused screen size " + std::to_string(width) + "x" +
                         std::to_string(height));
        return;
    }
    Runtime& runtime = Runtime::Get();
    runtime.screenWidth = width;
    runtime.screenHeight = height;
    // Until SetSafeArea has been called, the safe area follows the whole screen.
    runtime.safeArea = runtime.safeAreaSet ? ClipToScreen(runtime.safeArea, width, height)
                                           : Rect{0.0f, 0.0f, static_cast<float>(width),
                                                  static_cast<float>(height)};
}

void Screen::SetSafeArea(Rect area) {
    Runtime& runtime = Runtime::Get();
    runtime.safeAreaSet = true;
    runtime.safeArea = ClipToScreen(area, runtime.screenWidth, runtime.screenHeight);
}

}  // namespace platform
