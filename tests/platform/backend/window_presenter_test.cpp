// The desktop presenter on SDL's off-screen video driver: what lands in the window's pixels.
#include "platform/backend/desktop/window_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Each channel is shifted to its place and the fill supplies the byte that no channel covers. With
// shifts 16, 8 and 0, the colour 10, 20, 30 (0x0a, 0x14, 0x1e) becomes 0x000a141e, and a fill of
// 0xff000000 makes it 0xff0a141e. ExpandRow then repeats each converted pixel scale times along
// the row.
TEST(ConvertRow, EveryChannelOrderAndScale) {
    const Color32 pixels[] = {{10, 20, 30, 255}, {200, 100, 50, 255}};
    struct Case {
        const char* format;
        int red, green, blue;
        std::uint32_t fill;
        int scale;
        std::uint32_t first, second;
    };
    const Case cases[] = {
        {"XRGB8888", 16, 8, 0, 0, 1, 0x000a141e, 0x00c86432},
        {"ARGB8888", 16, 8, 0, 0xff000000u, 1, 0xff0a141e, 0xffc86432},
        {"ABGR8888", 0, 8, 16, 0xff000000u, 1, 0xff1e140a, 0xff3264c8},
        {"RGBX8888", 24, 16, 8, 0x000000ffu, 1, 0x0a141eff, 0xc86432ff},
        {"XRGB8888 at 2x", 16, 8, 0, 0, 2, 0x000a141e, 0x00c86432},
        {"XRGB8888 at 3x", 16, 8, 0, 0, 3, 0x000a141e, 0x00c86432},
    };
    for (const Case& c : cases) {
        std::uint32_t converted[2] = {};
        // Six entries hold two pixels at the largest scale in the table, 3. A case with a larger
        // scale needs a larger array.
        std::uint32_t out[6] = {};
        ConvertRow(pixels, 2, c.red, c.green, c.blue, c.fill, converted);
        ExpandRow(converted, 2, c.scale, out);
        for (int i = 0; i < 2 * c.scale; ++i) {
            EXPECT_EQ(out[i], i < c.scale ? c.first : c.second) << c.format << " pixel " << i;
        }
    }
}

// Each test opens its window through Open, presents into it, and reads the result back from the
// window's own surface with Read.
class WindowPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when the video subsystem starts, so it has to be set before the
        // call below.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The window goes before the video subsystem that owns it. It is null when a test or SetUp
        // stopped before a window was created.
        if (window_ != nullptr)
            SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Returns null on failure, which the tests assert against before using the window. TearDown
    // destroys only the window held in window_, so a second call within a test would leak the
    // first one.
    SDL_Window* Open(int width, int height) {
        window_ = SDL_CreateWindow("test", 0, 0, width, height, 0);
        return window_;
    }

    // The window's pixel at (x, y) as red, green, blue.
    Color32 Read(int x, int y) {
        // Asking for the surface on each read matters after a resize, because SDL then replaces
        // the old one. The offset counts four bytes per pixel, and rows are pitch bytes apart,
        // which may be more than width times four. SDL_GetRGB undoes the surface's channel order,
        // so expectations can be written as plain colours.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        std::uint32_t value;
        std::memcpy(&value,
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4,
                    4);
        Uint8 r, g, b;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return {r, g, b, 255};
    }

    SDL_Window* window_ = nullptr;
};

TEST_F(WindowPresenterTest, ScalesByWholeNumbersBetweenBlackBands) {
    Framebuffer picture(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Red depends on the column (10, 70, 130, 190) and green on the row (5, 85, 165), so
            // every pixel is unique and a shifted or swapped read shows up as a wrong colour.
            picture.At(x, y) = {static_cast<std::uint8_t>(60 * x + 10),
                                static_cast<std::uint8_t>(80 * y + 5), 200, 255};
        }
    }
    // 14 x 7: scale 2 fits (8 x 6), leaving bands of 3 at the sides and 0/1 above and below.
    ASSERT_NE(Open(14, 7), nullptr) << SDL_GetError();
    WindowPresenter presenter(window_);
    ASSERT_TRUE(presenter.Present(picture));
    // The smaller whole ratio wins: 14 / 4 gives 3 and 7 / 3 gives 2, so the scale is 2. The
    // offsets are half the space left over, rounded down: (14 - 8) / 2 = 3 and (7 - 6) / 2 = 0,
    // which puts the single spare row at the bottom.
    EXPECT_EQ(presenter.scale(), 2);
    EXPECT_EQ(presenter.offsetX(), 3);
    EXPECT_EQ(presenter.offsetY(), 0);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 14; ++x) {
            const bool inside = x >= 3 && x < 11 && y < 6;
            const Color32 expected =
                inside ? picture.At((x - 3) / 2, y / 2) : Color32{0, 0, 0, 255};
            // An assertion rather than an expectation, so that a wrong offset reports one pixel
            // and not up to 98.
            ASSERT_EQ(Read(x, y), expected) << x << "," << y;
        }
    }
    // Window coordinates map back onto framebuffer pixels through the same scale and bands.
    const Vec2 p = presenter.ToFramebuffer(3 + 2 * 3 + 1, 2 * 2);
    // The window point is (10, 4): (10 - 3) / 2 = 3.5 and (4 - 0) / 2 = 2. The half is kept, so
    // the mapping does not round to whole pixels.
    EXPECT_FLOAT_EQ(p.x, 3.5f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
}

// The 6 x 4 picture is cropped evenly at scale 1: (6 - 4) / 2 = 1 column and (4 - 2) / 2 = 1 row
// are cut from each side. Window pixel (0, 0) therefore shows picture pixel (1, 1), and the
// opposite corner (3, 1) shows (4, 2).
TEST_F(WindowPresenterTest, AWindowSmallerThanThePictureShowsItsMiddle) {
    Framebuffer picture(6, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            picture.At(x, y) = {static_cast<std::uint8_t>(x * 40),
                                static_cast<std::uint8_t>(y * 60), 0, 255};
        }
    }
    ASSERT_NE(Open(4, 2), nullptr) << SDL_GetError();
    WindowPresenter presenter(window_);
    ASSERT_TRUE(presenter.Present(picture));
    EXPECT_EQ(Read(0, 0), picture.At(1, 1));
    EXPECT_EQ(Read(3, 1), picture.At(4, 2));
}

TEST_F(WindowPresenterTest, HoldsThePictureUntilTheSurfaceOrThePictureSizeChanges) {
    Framebuffer picture(4, 3);
    ASSERT_NE(Open(8, 6), nullptr) << SDL_GetError();
    WindowPresenter presenter(window_);
    EXPECT_FALSE(presenter.Holds(picture)) << "nothing drawn yet";
    ASSERT_TRUE(presenter.Present(picture));
    EXPECT_TRUE(presenter.Holds(picture));
    EXPECT_FALSE(presenter.Holds(Framebuffer(4, 4)));
    // A resized window gets a new surface, with none of the picture in it.
    SDL_SetWindowSize(window_, 12, 9);
    // Nothing has been presented since the resize, so Holds has to notice the new surface by
    // itself.
    EXPECT_FALSE(presenter.Holds(picture));
    ASSERT_TRUE(presenter.Present(picture));
    EXPECT_TRUE(presenter.Holds(picture));
    // The scale is worked out anew for the new size: 12 / 4 and 9 / 3 both give 3, where the 8 x 6
    // window gave 2.
    EXPECT_EQ(presenter.scale(), 3);
}

}  // namespace
}  // namespace platform
