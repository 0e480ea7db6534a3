/*
 * Runs a table of window sizes through the fit and checks the framebuffer size and the screen area
 * it is shown in.
 */
#include "platform/screen_fit.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScreenFit, FramebufferTakesItsHeightFromTheScreenWithinNineBySixteenToTwenty) {
    struct Case {
        const char* what;
        int width;
        int height;
        int framebufferHeight;
        int screenWidth;
        int screenHeight;
    };
    // Height is 360 * height / width, held to 640..800: 360 * 2532 / 1170 = 779.08 gives 779.
    // Outside that range the screen area shrinks instead: the tablet keeps 2048 rows and uses 2048
    // * 9 / 16 = 1152 columns, and the desktop's 607.5 rounds to 608.
    const Case cases[] = {
        {"9:16 phone", 1080, 1920, 640, 1080, 1920},
        {"9:19.5 phone", 1080, 2340, 780, 1080, 2340},
        {"9:20 phone", 1080, 2400, 800, 1080, 2400},
        {"390x844 at 3x", 1170, 2532, 779, 1170, 2532},
        {"taller than 9:20: bands above and below", 1080, 2600, 800, 1080, 2400},
        {"a tablet: bands at the sides", 1536, 2048, 640, 1152, 2048},
        {"landscape desktop", 1920, 1080, 640, 608, 1080},
        {"the framebuffer itself", 360, 640, 640, 360, 640},
        {"tiny", 1, 1, 640, 1, 1},
        {"non-positive sizes count as one", 0, -5, 640, 1, 1},
    };
    for (const Case& c : cases) {
        const ScreenFit fit = ScreenFit::For(c.width, c.height);
        EXPECT_EQ(fit.framebufferWidth, 360) << c.what;
        EXPECT_EQ(fit.framebufferHeight, c.framebufferHeight) << c.what;
        EXPECT_EQ(fit.screenWidth, c.screenWidth) << c.what;
        EXPECT_EQ(fit.screenHeight, c.screenHeight) << c.what;
    }
}

}  // namespace
}  // namespace platform
