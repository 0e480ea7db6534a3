/*
 * Feeds keys, pointer positions and scripts into the shared input state and reads back what a game
 * would see in that frame. Press and release edges last until EndFrame, while the held state and
 * the pointer position stay. A script is parsed once and then applied frame by frame; its taps are
 * looked up by name and handed to PointerTaps, whose BeforeFrame turns them into pointer events.
 */
#include "platform/input.h"
#include "platform/input_script.h"

#include <gtest/gtest.h>

using platform::Input;
using platform::Key;

class InputTest : public ::testing::Test {
protected:
    // The input state is static and outlives a test, so a key left down by one would still be held
    // in the next.
    void SetUp() override { Input::Reset(); }
};

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    // A tap shorter than a frame must still reach the game as a press and a release.
    Input::SetKey(Key::Space, true);
    Input::SetKey(Key::Space, false);
    EXPECT_TRUE(Input::KeyPressed(Key::Space));
    EXPECT_TRUE(Input::KeyReleased(Key::Space));
    // The held state shows only the latest event, while both edges remain visible for the rest of
    // the frame.
    EXPECT_FALSE(Input::KeyHeld(Key::Space));
}

TEST_F(InputTest, HeldStateCarriesOverWhileEdgesClear) {
    Input::SetPointer({10, 20}, true);
    EXPECT_TRUE(Input::PointerPressed());
    // Clears the edges only; the pointer is still down, at the same place.
    Input::EndFrame();
    EXPECT_FALSE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (platform::Vec2{10, 20}));
    Input::SetPointer({12, 20}, false);
    EXPECT_TRUE(Input::PointerReleased());
}

TEST_F(InputTest, KeysOutsideTheEnumerationAreIgnored) {
    // The first value past the valid keys and one far beyond them. Both can be passed in and asked
    // for, but are never recorded as down.
    for (const Key bad : {Key::Count, static_cast<Key>(200)}) {
        Input::SetKey(bad, true);
        EXPECT_FALSE(Input::KeyHeld(bad));
        EXPECT_FALSE(Input::KeyPressed(bad));
    }
    EXPECT_EQ(platform::KeyName(static_cast<Key>(200)), "?");
}

TEST_F(InputTest, ScriptReplaysEventsOnTheirFrames) {
    std::string error;
    auto script = platform::InputScript::Parse(
        "# jump twice\n0 key Space down\n2 key Space up\n\n3 pointer 180.5 600 down\n", error);
    ASSERT_TRUE(script) << error;
    platform::PointerTaps taps;
    // No locator is given, because this script has no tap lines that would need one.
    auto apply = [&](int frame) { EXPECT_TRUE(script->Apply(frame, {}, taps, error)) << error; };
    apply(0);
    EXPECT_TRUE(Input::KeyHeld(Key::Space));
    Input::EndFrame();
    apply(1);
    // The script has nothing for frame 1, so the key stays down from the event of frame 0.
    EXPECT_TRUE(Input::KeyHeld(Key::Space));
    apply(2);
    EXPECT_TRUE(Input::KeyReleased(Key::Space));
    apply(3);
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 180.5f);
}

TEST_F(InputTest, ScriptErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"x key Space down", "line 1: expected a frame number"},
        {"0 key Space down\n1 key Jump down", "line 2: unknown key 'Jump'"},
        {"5 key Space down\n3 key Space up", "line 2: events must be in frame order"},
        {"0 pointer 1 down", "line 1: expected '<frame> key"},
        {"0 pointer a 1 down", "line 1: pointer position must be two numbers"},
        {"0 key Space sideways", "line 1: expected 'down' or 'up'"},
        {"0 tap", "line 1: expected '<frame> key"},
        {"0 tap A B", "line 1: expected '<frame> key"},
        {"-1 key Space down", "line 1: expected a frame number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::InputScript::Parse(c.text, error)) << c.text;
        // Only the beginning is compared, as some messages go on after the text in the table.
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << " -> " << error;
    }
}

TEST_F(InputTest, ScriptTapsGoThroughTheLocatorAndStopAtAnUnknownName) {
    std::string error;
    auto script = platform::InputScript::Parse(
        "4 tap Panel/ContinueButton\n4 key Space down\n9 tap Missing\n", error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> asked;
    // Stands in for the search through the interface. It notes every name it is asked for and
    // gives either a position or, through the second argument, the reason why there is none.
    auto locate = [&](std::string_view name, std::string& why) -> std::optional<platform::Vec2> {
        asked.emplace_back(name);
        if (name == "Panel/ContinueButton")
            return platform::Vec2{100, 200};
        why = "no interface element '" + std::string(name) + "'";
        return std::nullopt;
    };
    platform::PointerTaps taps;
    for (int frame = 0; frame < 9; ++frame) {
        ASSERT_TRUE(script->Apply(frame, locate, taps, error)) << error;
        // Comes after Apply, which only queues the tap, and before the checks. The press of frame
        // 4 is sent here, and so is the release one frame later.
        taps.BeforeFrame();
        if (frame == 4) {
            EXPECT_TRUE(Input::PointerPressed());
            EXPECT_EQ(Input::PointerPosition(), (platform::Vec2{100, 200}));
            EXPECT_TRUE(Input::KeyPressed(Key::Space));
        }
        if (frame == 5) {
            EXPECT_TRUE(Input::PointerReleased());
        }
        // Clears the press before frame 5, where the release is expected.
        Input::EndFrame();
    }
    // The locator finds nothing for this name, so Apply fails and puts the script's line number in
    // front of the locator's reason.
    EXPECT_FALSE(script->Apply(9, locate, taps, error));
    EXPECT_EQ(error, "line 3: no interface element 'Missing'");
    // Each name is looked up once, when its frame is reached and not during parsing, so an element
    // that appears later in the game can still be found.
    EXPECT_EQ(asked, (std::vector<std::string>{"Panel/ContinueButton", "Missing"}));
}
