/*
 * Holds the pointer and key state that the game polls. The setters turn down and up reports into
 * held state and edges, the getters only read, and EndFrame drops the edges once the frame has
 * seen them. All of it sits in one static InputState.
 */
#include "platform/input.h"

#include <cstddef>

namespace platform {
namespace {

struct ButtonState {
    bool held = false;
    bool pressed = false;
    bool released = false;

    // Edges come from comparing with the old `held`, so a repeated down adds no second press. Down
    // and up within one frame leave both edges set, and a quick tap is not lost.
    void Set(bool down) {
        if (down && !held)
            pressed = true;
        if (!down && held)
            released = true;
        held = down;
    }
    void ClearEdges() { pressed = released = false; }
};

struct InputState {
    Vec2 pointer;
    ButtonState pointerButton;
    std::array<ButtonState, static_cast<std::size_t>(Key::Count)> keys;
};

InputState& State() {
    static InputState state;
    return state;
}

// Keys outside the enumeration (a cast from bad data) share one state that is never set.
ButtonState& KeyState(Key key) {
    static ButtonState none;
    const auto index = static_cast<std::size_t>(key);
    // Key::Count lands here too, and a negative value wraps to a huge index.
    if (index >= State().keys.size()) {
        none = ButtonState{};
        return none;
    }
    return State().keys[index];
}

}  // namespace

Vec2 Input::PointerPosition() {
    return State().pointer;
}
bool Input::PointerHeld() {
    return State().pointerButton.held;
}
bool Input::PointerPressed() {
    return State().pointerButton.pressed;
}
bool Input::PointerReleased() {
    return State().pointerButton.released;
}

bool Input::KeyHeld(Key key) {
    return KeyState(key).held;
}
bool Input::KeyPressed(Key key) {
    return KeyState(key).pressed;
}
bool Input::KeyReleased(Key key) {
    return KeyState(key).released;
}

void Input::SetPointer(Vec2 position, bool down) {
    State().pointer = position;
    State().pointerButton.Set(down);
}

void Input::SetKey(Key key, bool down) {
    if (static_cast<std::size_t>(key) >= State().keys.size())
        return;
    KeyState(key).Set(down);
}

void Input::EndFrame() {
    State().pointerButton.ClearEdges();
    for (auto& key : State().keys)
        key.ClearEdges();
}

void Input::Reset() {
    // Held keys vanish without a released edge.
    State() = InputState{};
}

}  // namespace platform
