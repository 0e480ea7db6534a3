/*
 * Parses a text script into a list of input events and replays it against Input. Parse accepts the
 * whole script or nothing, and checks that frames never go backwards. Apply relies on that order:
 * it walks the list with the cursor `next_`, which only moves forward, so a parsed script plays
 * once. Key and pointer events go straight to Input, while taps are resolved to a point and queued
 * in PointerTaps.
 */
#include "platform/input_script.h"

#include <array>
#include <charconv>
#include <locale>
#include <sstream>
#include <utility>

namespace platform {
namespace {

// Both lookups search this table, so the order of rows is free. A key added to the enumeration
// without a row here still compiles, and KeyName then gives "?" for it.
constexpr std::array<std::pair<Key, std::string_view>, static_cast<std::size_t>(Key::Count)>
    kKeyNames{{
        {Key::Space, "Space"},
        {Key::Up, "Up"},
        {Key::Down, "Down"},
        {Key::Left, "Left"},
        {Key::Right, "Right"},
        {Key::Enter, "Enter"},
        {Key::Escape, "Escape"},
        {Key::X, "X"},
        {Key::J, "J"},
        {Key::Z, "Z"},
        {Key::K, "K"},
        {Key::P, "P"},
        {Key::D, "D"},
    }};

// The whole word must be a number: "12a" stops early and fails, and a value too large for int
// fails as well.
bool ParseNumber(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// The browser build's standard library has no floating-point from_chars; a stream with the
// classic locale reads the same on every platform, whatever the machine's locale says.
bool ParseNumber(const std::string& word, float& out) {
    std::istringstream in(word);
    in.imbue(std::locale::classic());
    in >> out;
    // fail() has to be asked first: reading "1.5" already reaches the end of the stream, and
    // peek() then sets the fail bit itself. For "1.5x" peek() finds the x, and the word is
    // refused.
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

std::optional<bool> ParseDirection(const std::string& word) {
    if (word == "down")
        return true;
    if (word == "up")
        return false;
    return std::nullopt;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& [key, keyName] : kKeyNames) {
        if (keyName == name)
            return key;
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (const auto& [candidate, name] : kKeyNames) {
        if (candidate == key)
            return name;
    }
    return "?";
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    int lastFrame = 0;
    auto fail = [&](const std::string& reason) {
        error = "line " + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::vector<std::string> parts;
        // Splitting on whitespace also drops a carriage return at the end of a line.
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty() || parts[0].starts_with('#'))
            continue;

        Event event;
        event.line = lineNumber;
        if (!ParseNumber(parts[0], event.frame) || event.frame < 0) {
            return fail("expected a frame number, got '" + parts[0] + "'");
        }
        // Equal frames are fine, so several events can share one; 5 followed by 4 is refused.
        if (event.frame < lastFrame)
            return fail("events must be in frame order");
        // A tap has no direction word, so it is stored here, ahead of the shared down/up check.
        // Its target is a single word: a name containing a space fails as a malformed line.
        if (parts.size() == 3 && parts[1] == "tap") {
            event.kind = Kind::Tap;
            event.target = parts[2];
            lastFrame = event.frame;
            script.events_.push_back(std::move(event));
            continue;
        }
        if (parts.size() == 4 && parts[1] == "key") {
            auto key = KeyFromName(parts[2]);
            if (!key)
                return fail("unknown key '" + parts[2] + "'");
            event.key = *key;
        } else if (parts.size() == 5 && parts[1] == "pointer") {
            event.kind = Kind::Pointer;
            if (!ParseNumber(parts[2], event.position.x) ||
                !ParseNumber(parts[3], event.position.y)) {
                return fail("pointer position must be two numbers");
            }
        } else {
            return fail(
                "expected '<frame> key <Name> down|up', '<frame> pointer <x> <y> down|up' "
                "or '<frame> tap <element>'");
        }
        auto down = ParseDirection(parts.back());
        if (!down)
            return fail("expected 'down' or 'up', got '" + parts.back() + "'");
        event.down = *down;
        lastFrame = event.frame;
        script.events_.push_back(event);
    }
    return script;
}

bool InputScript::Apply(int frame, const TapLocator& locate, PointerTaps& taps,
                        std::string& error) {
    // `<=` also picks up events of frames that were passed over: after calls for 3 and then 6, the
    // events of 4 and 5 are applied with those of 6.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        // The cursor moves on before the event is handled, so a tap that fails is not tried again
        // by a later call.
        const Event& event = events_[next_++];
        switch (event.kind) {
            case Kind::Pointer:
                Input::SetPointer(event.position, event.down);
                break;
            case Kind::Key:
                Input::SetKey(event.key, event.down);
                break;
            case Kind::Tap: {
                std::string why;
                std::optional<Vec2> point = locate ? locate(event.target, why) : std::nullopt;
                if (!point) {
                    error = "line " + std::to_string(event.line) + ": " +
                            (why.empty() ? "no interface element '" + event.target + "'" : why);
                    return false;
                }
                // Input sees nothing yet; BeforeFrame presses and lifts. With an empty queue, two
                // taps on frame 10 press on 10 and 12 and lift on 11 and 13.
                taps.Queue(*point);
                break;
            }
        }
    }
    return true;
}

}  // namespace platform
