#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/routines.h"
#include "platform/scenes.h"

namespace core {

/// Loads scenes and remembers the current and previous scene names.
class SceneLoader {
public:
    SceneLoader() = delete;

    /// The scene loaded before the current one; empty until two loads were tracked.
    static const std::string& previousScene();
    /// The scene loaded last; empty until the first load was tracked.
    static const std::string& currentScene();

    /// Loads `sceneName` in the background; it replaces the current scene when ready.
    static void Load(std::string_view sceneName);
    /// Starts a background load unless one is pending. With `allowActivation` false the
    /// prepared scene waits for `CompleteLoading`. An unknown scene is logged and not kept.
    static void StartLoading(std::string_view sceneName, bool allowActivation);
    /// Releases the pending load (if any) and forgets it.
    static void CompleteLoading();
    /// Forgets the pending load without releasing it.
    static void ResetLoading();
    /// The pending background load, or nullptr.
    static const platform::SceneLoadOperation* asyncLoadOperation();

    /// Waits a frame, loads `sceneName` in the background and waits until it is active.
    static platform::Routine LoadRoutine(std::string sceneName);

    /// The previous current name becomes `previousScene`; `currentSceneName` the current one.
    static void TrackScenes(std::string_view currentSceneName);

    /// Forgets names and the pending load (tests, and a runtime reset).
    static void Reset();
};

}  // namespace core
