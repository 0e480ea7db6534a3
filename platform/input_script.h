#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace platform {

/// A recorded or hand-written list of input events, replayed frame by frame (`--input FILE`).
///
/// One event a line: `<frame> key <Name> down|up` or `<frame> pointer <x> <y> down|up`, where
/// frame counts from 0, key names are those of `Key` (Space, Up, X, ...), and pointer positions are
/// framebuffer pixels. Blank lines and lines starting with '#' are ignored. Events must be given
/// in frame order.
class InputScript {
public:
    struct Event {
        int frame = 0;
        bool isPointer = false;
        Key key = Key::Space;
        Vec2 position;
        bool down = false;
    };

    /// Parses a script; on failure returns nothing and sets `error` to "line N: reason".
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);

    /// Feeds every event of `frame` to `Input`. Call once per frame, before the frame runs.
    void Apply(int frame);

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
