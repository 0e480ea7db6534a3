/*
 * Checks which band of rows has to be shown again after a picture was drawn. Each Update compares
 * the picture with the one from the call before, returns the first changed row and the number of
 * rows, and keeps the new picture for the next comparison. The result is empty when no pixel
 * differs, and covers the whole height when there is nothing comparable to hold it against.
 */
#include "platform/frame/picture_changes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace platform {
namespace {

using Rows = PictureChanges::Rows;

constexpr Color32 kSky{40, 60, 90, 255};
constexpr Color32 kLeaf{60, 140, 70, 255};

TEST(PictureChangesTest, TheFirstPictureIsShownWholeAndAnUnchangedOneNotAtAll) {
    Framebuffer picture(360, 640);
    picture.Clear(kSky);
    PictureChanges changes;
    EXPECT_EQ(changes.Update(picture), (Rows{0, 640}));
    EXPECT_TRUE(changes.Update(picture).empty());
    // Redrawn with the same pixels is still unchanged.
    picture.Clear(kSky);
    EXPECT_TRUE(changes.Update(picture).empty());
}

TEST(PictureChangesTest, TheBandRunsFromTheFirstToTheLastChangedRow) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> pixels;  // x, y
        // The start row and a count, not an end row: changes in rows 10 and 500 give 500 - 10 + 1
        // = 491 rows, including the unchanged ones in between.
        Rows rows;
    } cases[] = {
        {"one pixel in the top row", {{0, 0}}, {0, 1}},
        {"the last pixel of the bottom row", {{359, 639}}, {639, 1}},
        {"one pixel mid-row", {{181, 300}}, {300, 1}},
        {"two rows far apart", {{5, 10}, {300, 500}}, {10, 491}},
        {"the corners", {{0, 0}, {359, 639}}, {0, 640}},
    };
    for (const auto& c : cases) {
        Framebuffer picture(360, 640);
        picture.Clear(kSky);
        PictureChanges changes;
        // Sets the picture to compare with. Without this call the next one would return all 640
        // rows whatever had changed.
        changes.Update(picture);
        for (auto [x, y] : c.pixels)
            picture.At(x, y) = kLeaf;
        EXPECT_EQ(changes.Update(picture), c.rows) << c.what;
        // What changed is now what is shown.
        EXPECT_TRUE(changes.Update(picture).empty()) << c.what;
    }
}

TEST(PictureChangesTest, TheLastPixelOfAnOddWidthRowCounts) {
    // Rows of 12 bytes: the last pixel is compared in the byte-wise tail.
    Framebuffer picture(3, 3);
    PictureChanges changes;
    changes.Update(picture);
    // Alters a single byte, the last of the row, so a comparison that stopped at byte 8 would miss
    // it.
    picture.At(2, 1).a = 254;
    EXPECT_EQ(changes.Update(picture), (Rows{1, 1}));
}

TEST(PictureChangesTest, ANewSizeOrForgettingShowsEveryRow) {
    Framebuffer picture(360, 640);
    PictureChanges changes;
    changes.Update(picture);
    // The width is the same and only the height grows, from 640 to 779, which is enough to show
    // everything, the older rows included.
    Framebuffer taller(360, 779);
    EXPECT_EQ(changes.Update(taller), (Rows{0, 779}));
    EXPECT_TRUE(changes.Update(taller).empty());
    // The picture itself does not change here; only the memory of it is dropped.
    changes.Forget();
    EXPECT_EQ(changes.Update(taller), (Rows{0, 779}));
}

}  // namespace
}  // namespace platform
