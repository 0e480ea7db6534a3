/*
 * Carries one launch from parsed options to an exit code. `Run` either lists the scenes or calls
 * `Prepare`, which makes its checks and starts the services in a fixed order, and then gives the
 * platform's host loop a set of callbacks. The host comes back through `RunFrame` for each frame,
 * and `WriteOutputs` follows once the host returns. These steps share the framebuffer, the tap
 * queue, the input script and the frame count as members, so the object has to outlive the host
 * loop.
 */
#include "app/game_app.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "app/engine_services.h"
#include "app/scene_catalog.h"
#include "audio/game_audio.h"
#include "core/game_settings.h"
#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/frame.h"
#include "platform/host.h"
#include "platform/persistence.h"
#include "platform/random.h"
#include "platform/scenes.h"
#include "platform/screen_fit.h"
#include "platform/screenshot.h"
#include "platform/state_report.h"
#include "platform/still_frame.h"
#include "platform/ui_element_finder.h"
#include "platform/ui_rect_transform.h"
#include "platform/ui_stage.h"
#include "player/autoplay.h"
#include "scenes/startup_asset_checks.h"

#include <sys/stat.h>

namespace app {
namespace {

// Used when no frame limit was given: at 1/60 s a frame, 600 frames are 10 seconds of game time.
constexpr int kHeadlessDefaultFrames = 600;

void PrintError(std::string_view message) {
    // A string_view need not end in a zero byte, so its length goes in as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "tilerun: %.*s\n", static_cast<int>(message.size()), message.data());
}

// The end-of-run files replace what is at their path with a rename: a device, a FIFO or a
// folder there is refused before the run instead of being replaced after it.
bool IsSomethingOtherThanAFile(const std::string& path) {
    struct stat info {};
    // `stat` follows symbolic links, so a link to a regular file is accepted. A path that does not
    // exist yet makes `stat` fail and gives false; its folder is judged by `OutputFolderWritable`.
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// An output path is usable when its folder exists and takes files; found out before the run
// rather than after minutes of play.
bool OutputFolderWritable(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Made absolute first because a bare name such as "shot.png" has an empty parent path; this
    // way its folder is the current directory.
    const fs::path folder = fs::absolute(path, ec).parent_path();
    if (ec || !fs::is_directory(folder, ec))
        return false;
    const fs::path probe = folder / ".tilerun-write-probe";
    {
        std::ofstream out(probe);
        if (!out)
            return false;
    }
    // The inner block has closed the stream by now. A failed removal lands in `ec` and does not
    // change the answer.
    fs::remove(probe, ec);
    return true;
}

// The one place that tells the browser build from the others: its loop, its data folder.
#ifdef __EMSCRIPTEN__
std::string DefaultDataFolder(bool) {
    return platform::WebDataFolder();
}
int RunHost(bool, const platform::HostConfig& config, const platform::HostCallbacks& callbacks) {
    return platform::RunWeb(config, callbacks);
}
#else
std::string DefaultDataFolder(bool headless) {
    return headless ? platform::TemporaryDataFolder() : platform::DesktopDataFolder();
}
int RunHost(bool headless, const platform::HostConfig& config,
            const platform::HostCallbacks& callbacks) {
    return headless ? platform::RunHeadless(config, callbacks)
                    : platform::RunDesktop(config, callbacks);
}
#endif

std::optional<std::string> ReadWholeFile(const std::string& path) {
    auto result = platform::ReadTextFile(path);
    if (!result.ok())
        return std::nullopt;
    // A member of a local is not moved implicitly on return, so without the explicit move the
    // whole text would be copied.
    return std::move(result.text);
}

// Gives either an object with the single key "error" or one with the rectangle in framebuffer
// pixels, so the caller tells them apart by the key.
std::string ElementJson(std::string_view name) {
    std::string error;
    const platform::RectTransform* element = platform::UiElementFinder::Find(name, &error);
    if (element == nullptr)
        return nlohmann::ordered_json{{"error", error}}.dump();
    const platform::RectInt rect = element->framebufferRect();
    return nlohmann::ordered_json{
        {"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}}
        .dump();
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() {
    // The services go first: they may still save into the folder as they shut down.
    services_.reset();
    // `Prepare` sets this just for a headless run without --data-dir, so a folder the user named
    // is not deleted here.
    if (!temporaryDataDir_.empty()) {
        std::error_code ignored;
        // The error-code overload reports a failed removal through its argument; a filesystem
        // exception leaving a destructor would end the program.
        std::filesystem::remove_all(temporaryDataDir_, ignored);
    }
}

std::string GameApp::ChooseStartScene() const {
    if (!options_.startScene.empty())
        return options_.startScene;
    return DefaultStartScene();
}

// False means the reason has been printed and `Run` exits with 2. Problems with the display, paths
// and records are found before the services start and the first scene boots.
bool GameApp::Prepare() {
#ifndef __EMSCRIPTEN__
    if (!options_.headless) {
        if (const std::string problem = platform::DesktopDisplayProblem(); !problem.empty()) {
            PrintError(problem);
            return false;
        }
    }
#endif
    // Seeded ahead of `BootGame`, so draws made while the first scene is set up already follow the
    // seed.
    if (options_.seed)
        platform::Random::SetSeed(*options_.seed);

    std::string dataDir = options_.dataDir;
    if (dataDir.empty()) {
        dataDir = DefaultDataFolder(options_.headless);
        // A headless run without --data-dir plays in a folder of its own, removed afterwards.
        if (options_.headless)
            temporaryDataDir_ = dataDir;
    }
    platform::DataFolder::SetPath(dataDir);
    if (auto ready = platform::DataFolder::EnsureExists(); !ready) {
        PrintError("data folder '" + dataDir + "' is not usable: " + ready.error);
        return false;
    }

    // Each path travels with its flag so the message can name it. "/dev/null" is refused by the
    // first test, as a device; "missing/shot.png" passes that one and fails the second, because
    // its folder does not exist.
    for (const auto& [flag, path] : {std::pair{"--screenshot", options_.screenshotPath},
                                     std::pair{"--state-json", options_.stateJsonPath},
                                     std::pair{"--audio-out", options_.audioOutPath},
                                     std::pair{"--frame-stats", options_.frameStatsPath}}) {
        if (!path.empty() && IsSomethingOtherThanAFile(path)) {
            PrintError(std::string(flag) + ": '" + path + "' exists and is not a regular file");
            return false;
        }
        if (!path.empty() && !OutputFolderWritable(path)) {
            PrintError(std::string(flag) + ": cannot write '" + path + "'");
            return false;
        }
    }

    if (!options_.inputFile.empty()) {
        auto text = ReadWholeFile(options_.inputFile);
        if (!text) {
            PrintError("--input: cannot read '" + options_.inputFile + "'");
            return false;
        }
        std::string error;
        // The whole script is parsed before the run, so a malformed one stops the launch here. An
        // empty `script_` later means there is no script to apply.
        script_ = platform::InputScript::Parse(*text, error);
        if (!script_) {
            PrintError("--input: " + options_.inputFile + ": " + error);
            return false;
        }
    }

    // Every authored record is checked before anything runs: a broken one stops the start with
    // all problems listed, instead of surfacing as a missing shop or a silent run mid-game.
    const std::string assets =
        options_.assetsDir.empty() ? DefaultAssetFolder() : options_.assetsDir;
    const core::AssetReport report =
        scenes::StartupAssetChecks(audio::GameAudio::Default()).Run(assets);
    // Warnings are printed but do not stop the start; the verdict waits until both lists are out.
    for (const std::string& warning : report.warnings)
        PrintError("warning: " + warning);
    for (const std::string& error : report.errors)
        PrintError(error);
    if (!report.ok())
        return false;

    player::SetAutoplay(options_.autoplay, options_.autoplayCareless);
    platform::PrimaryAnalytics::Default().SetDependencyCheckOutcome(
        options_.analyticsCheck == "fail" ? platform::AnalyticsDependencyStatus::UnavailableOther
                                          : platform::AnalyticsDependencyStatus::Available);
    platform::Advertisement::SetMode(
        platform::AdsModeFromName(options_.ads).value_or(platform::AdsMode::Fill));
    RegisterAllScenes();
    const std::string startScene = ChooseStartScene();
    if (!platform::SceneManager::HasScene(startScene)) {
        std::string known;
        for (const auto& name : KnownScenes())
            known += (known.empty() ? "" : ", ") + name;
        PrintError("unknown scene '" + startScene + "' (known: " + known + ")");
        return false;
    }

    // The framebuffer's shape follows the screen's before anything sizes itself from it.
    if (options_.screenWidth > 0 && options_.screenHeight > 0) {
        // Must come before `EngineServices::Start`, which passes the framebuffer's size to the
        // camera and builds the render and interface stages on it.
        const auto fit = platform::ScreenFit::For(options_.screenWidth, options_.screenHeight);
        framebuffer_ = platform::Framebuffer(fit.framebufferWidth, fit.framebufferHeight);
        platform::Screen::SetSize(fit.screenWidth, fit.screenHeight);
    }

    services_ = std::make_unique<EngineServices>();
    // The services keep using `framebuffer_` by address, which is why the destructor drops them
    // before the members go. Muting does not prevent --audio-out: `Start` looks at the recording
    // path first and then opens no device.
    if (!services_->Start(EngineServices::Config{
            .framebuffer = &framebuffer_,
            .mute = options_.mute || options_.headless,
            .audioOutPath = options_.audioOutPath,
        })) {
        return false;
    }

    // The values are read when the report is built, so the state file written after the run holds
    // the last scene and the final frame count.
    platform::StateReport::Add([this](nlohmann::ordered_json& state) {
        state["scene"] = platform::SceneManager::ActiveSceneName();
        state["frame"] = framesRun_;
    });
    BootGame(startScene);
    return true;
}

// Returns whether the run should go on. Scripted and host-requested taps share `taps_` and are
// handled before the frame loop advances.
bool GameApp::RunFrame(float unscaledDt, int frameIndex) {
    if (script_) {
        std::string error;
        if (!script_->Apply(frameIndex, &platform::UiElementFinder::TapPoint, taps_, error)) {
            PrintError("--input: " + options_.inputFile + ": " + error);
            // Remembered because the host may still report a normal end; `Run` turns it into exit
            // code 2.
            scriptFailed_ = true;
            return false;
        }
    }
    taps_.BeforeFrame();
    platform::FrameLoop::Frame(unscaledDt);
    // The index counts from 0, so after frame 599 the count is 600. A frame abandoned over a
    // script error is not counted.
    framesRun_ = frameIndex + 1;
    // Tested after the frame, so the frame in which quitting was requested is completed.
    return !platform::Application::quitRequested();
}

// A failed output does not stop the others: each is tried and `ok` remembers any failure.
bool GameApp::WriteOutputs() {
    bool ok = true;
    if (!options_.screenshotPath.empty() &&
        !platform::WritePng(framebuffer_, options_.screenshotPath)) {
        PrintError("--screenshot: cannot write '" + options_.screenshotPath + "'");
        ok = false;
    }
    if (!options_.stateJsonPath.empty()) {
        const std::string text = platform::StateReport::Build().dump(2) + "\n";
        if (auto written = platform::WriteTextFileAtomic(options_.stateJsonPath, text); !written) {
            PrintError("--state-json: " + written.error);
            ok = false;
        }
    }
    if (!options_.frameStatsPath.empty()) {
        if (auto written =
                platform::WriteTextFileAtomic(options_.frameStatsPath, frameStats_.ToJson());
            !written) {
            PrintError("--frame-stats: " + written.error);
            ok = false;
        }
    }
    // Reached even after a failure above, so a recording is still completed and the sound output
    // closed.
    if (services_ && !services_->Finish())
        ok = false;
    return ok;
}

int GameApp::Run() {
    // Handled ahead of `Prepare`, so listing needs no display, data folder or assets.
    if (options_.listScenes) {
        RegisterAllScenes();
        for (const auto& name : KnownScenes())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (!Prepare())
        return 2;

    platform::HostConfig config{
        .title = "tilerun", .maxFrames = options_.frames, .fixedStep = options_.fixedStep};
    // A headless run with --frames 100 keeps 100; with the default -1 it gets 600. A windowed run
    // keeps -1 and goes on until closed.
    if (options_.headless && config.maxFrames < 0)
        config.maxFrames = kHeadlessDefaultFrames;
    platform::HostCallbacks callbacks{
        .frame = [this](float dt, int frame) { return RunFrame(dt, frame); },
        .framebuffer = [this]() -> const platform::Framebuffer& { return framebuffer_; },
        .pictureUnchanged = [] { return platform::StillFrame::Unchanged(); },
        .presented =
            [this](double presentSeconds) {
                // Without --frame-stats nothing is stored, so a long run does not pile up samples.
                if (options_.frameStatsPath.empty())
                    return;
                platform::FrameTimes times = platform::FrameLoop::lastFrameTimes();
                // Presenting happens in the host, outside the frame loop, so its time is added to
                // the loop's own figures here.
                times.present = presentSeconds;
                times.unchanged = platform::StillFrame::Unchanged();
                frameStats_.Add(times);
            },
        // A fixed-step run replays the headless run of its seed at the headless pace: every
        // frame is 1/60 s of game time, so the battery saver's 30 would play it at half speed.
        .framesPerSecond =
            [fixedStep = options_.fixedStep] {
                // The setting is looked up on each call, so a change made during play can take
                // effect without a restart.
                return fixedStep ? core::GameSettings::kDefaultFrameRate
                                 : core::GameSettings::FrameRate();
            },
        .suspended = [] { platform::Application::RaiseSuspended(); },
        .resumed = [] { platform::Application::RaiseResumed(); },
        .quitting = [] { platform::Application::RaiseQuitting(); },
        .tapElement =
            [this](std::string_view name) {
                std::string error;
                if (auto point = platform::UiElementFinder::TapPoint(name, error))
                    taps_.Queue(*point);
                // The text is the whole answer: the reason when the element gave no tap point. A
                // point that was found waits in `taps_` until `RunFrame` next handles the queue.
                return error;
            },
        .elementJson = [](std::string_view name) { return ElementJson(name); },
        .elementAt =
            [](platform::Vec2 point) {
                // The host's point is in framebuffer pixels while the raycast works in screen
                // coordinates, hence the conversion. Hitting nothing gives an empty name.
                const platform::GameObject* hit =
                    platform::UiStage::Raycast(platform::UiScreen::FramebufferToScreen(point));
                return hit != nullptr ? hit->name() : std::string();
            },
    };
    const int hostStatus = RunHost(options_.headless, config, callbacks);
    // Written before any status is judged, so a run stopped by its script or by the host still
    // leaves its screenshot and state. The host's own status then wins over a script failure (2),
    // and that over a failed output (1).
    const bool outputsOk = WriteOutputs();
    if (hostStatus != 0)
        return hostStatus;
    if (scriptFailed_)
        return 2;
    return outputsOk ? 0 : 1;
}

}  // namespace app
