#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/engine_services.h"
#include "platform/frame_stats.h"
#include "platform/framebuffer.h"
#include "platform/input_script.h"
#include "platform/pointer_taps.h"

namespace app {

/// One run of the game: sets the engine's services up from the command line, starts the chosen
/// backend, and writes the requested end-of-run files.
class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Runs the game to its end and returns the process exit code: 0 on success, 2 when the
    /// command line asked for something impossible (an unknown scene, an unwritable folder).
    int Run();

private:
    /// Checks everything the command line names before any frame runs; on failure prints one
    /// line and returns false.
    bool Prepare();
    bool RunFrame(float unscaledDt, int frameIndex);
    /// Writes the screenshot and state file; returns false when one could not be written.
    bool WriteOutputs();
    std::string ChooseStartScene() const;

    Options options_;
    platform::Framebuffer framebuffer_;
    std::optional<platform::InputScript> script_;
    /// Taps by element name, from the script and the browser's test hook.
    platform::PointerTaps taps_;
    /// Set when the script could not go on (a tap on an element that is not there): the run
    /// stops and exits with code 2.
    bool scriptFailed_ = false;
    std::unique_ptr<EngineServices> services_;
    /// Filled when --frame-stats asks for it.
    platform::FrameStats frameStats_;
    int framesRun_ = 0;
    /// The folder a headless run made for itself; removed when the run ends.
    std::string temporaryDataDir_;
};

}  // namespace app
