// The desktop loop on SDL's dummy video driver, which writes every shown frame to a numbered
// BMP file when asked: the files count the presents, and hold what was shown.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/persistence/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Tall enough that the dummy display (1024x768) fits it only at scale 1, narrow enough that each
// saved frame stays small.
constexpr int kWidth = 40;
constexpr int kHeight = 700;

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
        cwd_ = fs::current_path();
        // The dummy driver writes its files into the working folder.
        fs::current_path(folder_.Path());
        callbacks_.framebuffer = [this]() -> const Framebuffer& { return picture_; };
        callbacks_.presented = [this](double) { shownCount_.push_back(Presents()); };
    }
    void TearDown() override {
        fs::current_path(cwd_);
        unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
    }

    int Presents() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            count += entry.path().filename().string().rfind("SDL_window", 0) == 0 ? 1 : 0;
        return count;
    }

    // The frames (counted from 0) whose picture was put in the window.
    std::vector<int> ShownFrames() const {
        std::vector<int> frames;
        for (std::size_t i = 0; i < shownCount_.size(); ++i) {
            if (shownCount_[i] > (i == 0 ? before_ : shownCount_[i - 1]))
                frames.push_back(static_cast<int>(i));
        }
        return frames;
    }

    // The centre pixel of the last frame the window showed.
    Color32 LastShownCentre() const {
        std::set<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            files.insert(entry.path());
        if (files.empty())
            return {};
        SDL_Surface* bmp = SDL_LoadBMP(files.rbegin()->c_str());
        if (bmp == nullptr)
            return {};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(bmp);
        Color32 centre{};
        if (rgba != nullptr) {
            std::memcpy(&centre,
                        static_cast<const Uint8*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch +
                            (rgba->w / 2) * 4,
                        sizeof centre);
            SDL_FreeSurface(rgba);
        }
        return centre;
    }

    void Fill(Color32 colour) {
        for (Color32& pixel : picture_.Pixels())
            pixel = colour;
    }

    int Run(int frames) {
        before_ = Presents();
        shownCount_.clear();
        return RunDesktop(HostConfig{.title = "test", .maxFrames = frames, .fixedStep = true},
                          callbacks_);
    }

    platform::testing::TempFolder folder_;
    fs::path cwd_;
    Framebuffer picture_{kWidth, kHeight};
    HostCallbacks callbacks_;
    // The presents so far after each frame of the last run, and before it.
    std::vector<int> shownCount_;
    int before_ = 0;
};

TEST_F(DesktopHostTest, AStillPictureIsShownOnceUntilItChangesOrTheWindowMayHaveLostIt) {
    // Events pushed during a frame are seen at the start of the next one.
    int frameIndex = 0;
    callbacks_.frame = [&](float, int frame) {
        frameIndex = frame;
        if (frame == 10)
            Fill({200, 40, 10, 255});
        const auto push = [](SDL_WindowEventID id) {
            SDL_Event event = WindowEvent(id);
            SDL_PushEvent(&event);
        };
        if (frame == 15)
            push(SDL_WINDOWEVENT_EXPOSED);
        if (frame == 20) {
            push(SDL_WINDOWEVENT_ENTER);
            push(SDL_WINDOWEVENT_FOCUS_LOST);
            push(SDL_WINDOWEVENT_LEAVE);
        }
        if (frame == 25)
            push(SDL_WINDOWEVENT_SIZE_CHANGED);
        return true;
    };
    callbacks_.pictureUnchanged = [&] { return frameIndex != 0 && frameIndex != 10; };
    Fill({10, 90, 30, 255});
    ASSERT_EQ(Run(30), 0);
    ASSERT_EQ(shownCount_.size(), 30u);
    EXPECT_EQ(ShownFrames(), (std::vector<int>{0, 10, 16, 26}));
    EXPECT_EQ(LastShownCentre(), (Color32{200, 40, 10, 255}));
}

TEST_F(DesktopHostTest, WithoutWordOnThePictureEveryFrameIsShown) {
    callbacks_.frame = [](float, int) { return true; };
    ASSERT_EQ(Run(5), 0);
    EXPECT_EQ(ShownFrames(), (std::vector<int>{0, 1, 2, 3, 4}));
}

// Pushed from SDL's timer thread: a restore that comes while the loop waits, or, failing
// everything, a way out of a loop that would otherwise wait for ever.
Uint32 PushFromTimer(Uint32, void* param) {
    SDL_Event* event = static_cast<SDL_Event*>(param);
    SDL_PushEvent(event);
    return 0;
}

TEST_F(DesktopHostTest, AMinimisedWindowRunsNoFramesAndShowsThePictureWhenBack) {
    struct Case {
        const char* name;
        // The restore comes in the same batch of events as the minimise, or later by itself.
        bool sameBatch;
        // The frame that shows the picture again.
        int backAt;
    };
    for (const Case c :
         {Case{"restored in the same batch", true, 4}, Case{"restored later", false, 5}}) {
        int suspended = 0;
        int resumed = 0;
        SDL_Event restore = WindowEvent(SDL_WINDOWEVENT_RESTORED);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_TimerID restoreTimer = 0;
        callbacks_.suspended = [&] { ++suspended; };
        callbacks_.resumed = [&] { ++resumed; };
        callbacks_.pictureUnchanged = [] { return true; };
        callbacks_.frame = [&](float, int frame) {
            if (frame == 3) {
                SDL_Event minimise = WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                SDL_PushEvent(&minimise);
                if (c.sameBatch)
                    SDL_PushEvent(&restore);
                else
                    restoreTimer = SDL_AddTimer(100, &PushFromTimer, &restore);
            }
            return true;
        };
        const SDL_TimerID escape = SDL_AddTimer(5000, &PushFromTimer, &quit);
        ASSERT_EQ(Run(8), 0) << c.name;
        SDL_RemoveTimer(escape);
        SDL_RemoveTimer(restoreTimer);
        EXPECT_EQ(shownCount_.size(), 8u) << c.name << ": the loop stopped waiting";
        EXPECT_EQ(suspended, 1) << c.name;
        EXPECT_EQ(resumed, 1) << c.name;
        // The first frame back shows the picture; nothing after it changes it.
        const std::vector<int> shown = ShownFrames();
        ASSERT_FALSE(shown.empty()) << c.name;
        EXPECT_EQ(shown.front(), 0) << c.name;
        EXPECT_EQ(shown.back(), c.backAt) << c.name;
    }
}

TEST_F(DesktopHostTest, FramesLeftUnshownStillKeepTheChosenPace) {
    struct Case {
        int rate;
        double atLeastSeconds;
    };
    // Twelve waits between thirteen frames, with a millisecond of slack for each.
    for (const Case c : {Case{60, 12 * 0.0155}, Case{30, 12 * 0.032}}) {
        callbacks_.frame = [](float, int) { return true; };
        callbacks_.pictureUnchanged = [] { return true; };
        callbacks_.framesPerSecond = [&] { return c.rate; };
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Run(13), 0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(seconds, c.atLeastSeconds) << c.rate << " fps";
        EXPECT_EQ(ShownFrames(), (std::vector<int>{0})) << c.rate << " fps";
    }
}

}  // namespace
}  // namespace platform
