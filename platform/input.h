#pragma once

#include <array>

#include "platform/math.h"

namespace platform {

/// Keys the game reads. Backends map their own key codes onto these.
enum class Key { Space, Up, Down, Left, Right, Enter, Escape, X, J, Z, K, P, D, Count };

/// The frame's input, filled by the backend before each frame. Touch and mouse are one pointer.
/// Positions are in framebuffer pixels, origin at the top-left.
class Input {
public:
    static Vec2 PointerPosition();
    /// The pointer is held down this frame.
    static bool PointerHeld();
    /// The pointer went down (or up) since the previous frame.
    static bool PointerPressed();
    static bool PointerReleased();

    static bool KeyHeld(Key key);
    static bool KeyPressed(Key key);
    static bool KeyReleased(Key key);

    // Backend side: report events as they arrive, then call EndFrame after the frame ran.
    static void SetPointer(Vec2 position, bool down);
    static void SetKey(Key key, bool down);
    /// Clears the pressed and released edges; held state carries over.
    static void EndFrame();
    /// Forgets all state (tests, scene restarts of a headless run).
    static void Reset();
};

}  // namespace platform
