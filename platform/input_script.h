#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/pointer_taps.h"

namespace platform {

/// A recorded or hand-written list of input events, replayed frame by frame (`--input FILE`).
///
/// One event a line: `<frame> key <Name> down|up`, `<frame> pointer <x> <y> down|up` or
/// `<frame> tap <element>`, where frame counts from 0, key names are those of `Key` (Space, Up,
/// X, ...), pointer positions are framebuffer pixels, and a tap names an interface element by its
/// object name or a slash path ending in it ("ContinueButton", "GameOverPanel/ContinueButton").
/// A tap presses the element's centre on its frame and lifts on the next (see PointerTaps).
/// Blank lines and lines starting with '#' are ignored. Events must be given in frame order.
class InputScript {
public:
    enum class Kind { Key, Pointer, Tap };

    struct Event {
        int frame = 0;
        int line = 0;
        Kind kind = Kind::Key;
        Key key = Key::Space;
        Vec2 position;
        bool down = false;
        /// The element a tap names.
        std::string target;
    };

    /// Where to tap the element a script names: the framebuffer point, or nothing with `error`
    /// set to why it cannot be tapped (no such element, hidden).
    using TapLocator =
        std::function<std::optional<Vec2>(std::string_view name, std::string& error)>;

    /// Parses a script; on failure returns nothing and sets `error` to "line N: reason".
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);

    /// Feeds every event of `frame` to `Input`, taps through `locate` into `taps`. Call once per
    /// frame, before the frame runs (and before `taps.BeforeFrame()`). Returns false, with
    /// `error` set to "line N: reason", when a tap names an element that cannot be tapped.
    bool Apply(int frame, const TapLocator& locate, PointerTaps& taps, std::string& error);

    const std::vector<Event>& Events() const { return events_; }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

/// The key a script names ("Space", "Up", "X", ...), or nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
/// The name a script uses for `key`; "?" for `Key::Count` and values outside the enumeration.
std::string_view KeyName(Key key);

}  // namespace platform
