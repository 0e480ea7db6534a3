#include "platform/input.h"

#include <gtest/gtest.h>

using platform::Input;
using platform::Key;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
};

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    // A tap shorter than a frame must still reach the game as a press and a release.
    Input::SetKey(Key::Space, true);
    Input::SetKey(Key::Space, false);
    EXPECT_TRUE(Input::KeyPressed(Key::Space));
    EXPECT_TRUE(Input::KeyReleased(Key::Space));
    EXPECT_FALSE(Input::KeyHeld(Key::Space));
}

TEST_F(InputTest, HeldStateCarriesOverWhileEdgesClear) {
    Input::SetPointer({10, 20}, true);
    EXPECT_TRUE(Input::PointerPressed());
    Input::EndFrame();
    EXPECT_FALSE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (platform::Vec2{10, 20}));
    Input::SetPointer({12, 20}, false);
    EXPECT_TRUE(Input::PointerReleased());
}
