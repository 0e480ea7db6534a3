// When the desktop host shows a frame again: a changed picture, or a window that may have lost
// the one it showed.
#include "platform/backend/desktop/present_gate.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Value-initialising the event leaves its window id, timestamp and data fields at zero, so a
// verdict can rest only on the type and the window event id. SDL keeps that id in a Uint8, hence
// the cast; an id of up to 255 survives it, including the 200 used below.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

// For events outside SDL_WINDOWEVENT only the type is filled in; the payload stays zero.
SDL_Event OtherEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// ShouldPresent takes whether the picture is unchanged, and Presented takes whether the present
// worked. A new gate asks for a present even for an unchanged picture. After a successful one,
// true yields no present and false yields one.
TEST(PresentGate, FirstFrameIsShownThenOnlyChangedOnes) {
    PresentGate gate;
    EXPECT_TRUE(gate.ShouldPresent(true)) << "nothing is in a new window yet";
    gate.Presented(true);
    EXPECT_FALSE(gate.ShouldPresent(true));
    EXPECT_TRUE(gate.ShouldPresent(false));
    gate.Presented(true);
    EXPECT_FALSE(gate.ShouldPresent(true));
}

// Presented(false) must leave the present pending: an unchanged picture is still asked for
// afterwards, since the window never received it. Only the success that follows settles it.
TEST(PresentGate, AFailedPresentIsTriedAgainOnTheNextFrame) {
    PresentGate gate;
    gate.Presented(false);
    EXPECT_TRUE(gate.ShouldPresent(true));
    gate.Presented(true);
    EXPECT_FALSE(gate.ShouldPresent(true));
}

// Window events count as a possible loss unless known to be harmless, which is why the made-up id
// 200 expects a present. Outside window events, ordinary input such as mouse motion expects none.
// Returning to the foreground asks for a present, going to the background does not.
TEST(PresentGate, EventsThatMayCostTheWindowItsPictureBringAPresentBack) {
    struct Case {
        const char* name;
        SDL_Event event;
        bool present;
    };
    const std::vector<Case> cases = {
        {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), true},
        {"exposed", WindowEvent(SDL_WINDOWEVENT_EXPOSED), true},
        {"moved", WindowEvent(SDL_WINDOWEVENT_MOVED), true},
        {"resized", WindowEvent(SDL_WINDOWEVENT_RESIZED), true},
        {"size changed", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), true},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {"maximised", WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), true},
        {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), true},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true},
        {"colour profile", WindowEvent(SDL_WINDOWEVENT_ICCPROF_CHANGED), true},
        {"display changed", WindowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED), true},
        {"a window event SDL adds later", WindowEvent(static_cast<SDL_WindowEventID>(200)), true},
        {"display event", OtherEvent(SDL_DISPLAYEVENT), true},
        {"app in front again", OtherEvent(SDL_APP_DIDENTERFOREGROUND), true},
        {"app coming to the front", OtherEvent(SDL_APP_WILLENTERFOREGROUND), true},
        {"render targets reset", OtherEvent(SDL_RENDER_TARGETS_RESET), true},
        {"render device reset", OtherEvent(SDL_RENDER_DEVICE_RESET), true},
        {"pointer enters", WindowEvent(SDL_WINDOWEVENT_ENTER), false},
        {"pointer leaves", WindowEvent(SDL_WINDOWEVENT_LEAVE), false},
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false},
        {"close asked", WindowEvent(SDL_WINDOWEVENT_CLOSE), false},
        {"focus offered", WindowEvent(SDL_WINDOWEVENT_TAKE_FOCUS), false},
        {"hit test", WindowEvent(SDL_WINDOWEVENT_HIT_TEST), false},
        {"mouse motion", OtherEvent(SDL_MOUSEMOTION), false},
        {"key down", OtherEvent(SDL_KEYDOWN), false},
        {"going to the background", OtherEvent(SDL_APP_WILLENTERBACKGROUND), false},
    };
    for (const Case& c : cases) {
        // A new gate for each case keeps a present left pending by one event from hiding a wrong
        // verdict on the next.
        PresentGate gate;
        // This uses up the present that a new gate asks for anyway. Without it ShouldPresent would
        // be true whatever the event, and the cases expecting false would fail.
        gate.Presented(true);
        gate.Note(c.event);
        EXPECT_EQ(gate.ShouldPresent(true), c.present) << c.name;
        // Once shown, the window holds the picture again: the next still frame is left alone.
        gate.Presented(true);
        EXPECT_FALSE(gate.ShouldPresent(true)) << c.name;
    }
}

// The order matters: the exposure comes first, so a gate that stored only the verdict on the
// latest event would forget it once the pointer enters or focus is lost.
TEST(PresentGate, AHarmlessEventDoesNotClearAPendingPresent) {
    PresentGate gate;
    gate.Presented(true);
    gate.Note(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    gate.Note(WindowEvent(SDL_WINDOWEVENT_ENTER));
    gate.Note(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(gate.ShouldPresent(true));
}

}  // namespace
}  // namespace platform
