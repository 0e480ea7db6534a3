/*
 * Writes a small framebuffer to a PNG, decodes it again and compares size and pixels, then checks
 * that a failed write returns false and logs the path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log.h"
#include "platform/screenshot.h"

// A private copy of the decoder, only to read back what was written.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#pragma GCC diagnostic pop

using namespace platform;

namespace {

TEST(Screenshot, WritesAPngThatDecodesToTheSamePixels) {
    Framebuffer fb(5, 3);
    fb.Clear({10, 20, 30, 255});
    // The two marks sit in opposite corners of a 5 by 3 image, so swapped axes or flipped rows
    // cannot pass.
    fb.At(4, 0) = {255, 0, 0, 255};
    fb.At(0, 2) = {0, 0, 255, 128};
    const auto path = std::filesystem::path(TILERUN_BINARY_DIR) / "screenshot_test.png";
    ASSERT_TRUE(WritePng(fb, path.string()));

    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    // Must stop the test here, because the lines below index into data.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    // Row 0 of the framebuffer is the first (top) row of the image.
    EXPECT_EQ(data[4 * 4 + 0], 255);
    // Byte offset is (row * width + column) * 4 + channel: (2 * 5 + 0) * 4 + 2 = 42, the blue of
    // pixel (0, 2).
    EXPECT_EQ(data[(2 * 5 + 0) * 4 + 2], 255);
    EXPECT_EQ(data[(2 * 5 + 0) * 4 + 3], 128);
    EXPECT_EQ(data[(1 * 5 + 2) * 4 + 1], 20);
    stbi_image_free(data);
}

TEST(Screenshot, AnUnwritablePathFailsAndSaysWhy) {
    LogCapture capture;
    Framebuffer fb(2, 2);
    EXPECT_FALSE(WritePng(fb, "/nonexistent-folder/shot.png"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent-folder/shot.png"));
}

}  // namespace
