#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/notification.h"

namespace platform {

/// A background scene load. The scene is prepared over at least one frame; `progress()` climbs
/// to 0.9 and stays there while `allowSceneActivation` is false, then the scene replaces the
/// current one at the frame's scene-switch point and `progress()` becomes 1 and `isDone()` true.
class SceneLoadOperation {
public:
    /// Set false to hold the prepared scene back; set true again to let it activate.
    bool allowSceneActivation = true;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// True when the scene name was unknown; such an operation is done at once and loads nothing.
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class Runtime;
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
};

/// Scenes are builder functions registered by name. One scene is active at a time: loading one
/// destroys every object not kept with `DontDestroyOnLoad`, then runs the builder (inside a
/// BuildScope), then raises `sceneLoaded`. The new scene's components start in the next frame.
class SceneManager {
public:
    /// Creates the scene's objects.
    using Builder = std::function<void()>;

    /// Registers or replaces (with a warning) the scene `name`.
    static void Register(std::string name, Builder builder);
    static bool HasScene(std::string_view name);

    /// Loads `name`. Outside a frame it happens at once; during a frame it happens at the frame's
    /// scene-switch point (after the end-of-frame destroys), so no callback sees the world torn
    /// down under it. Returns false (and logs an error) for an unknown scene.
    static bool LoadScene(std::string_view name);
    /// Starts a background load; see `SceneLoadOperation`. Loads queue up and activate in the
    /// order they were started. A held load whose operation nobody keeps any more is dropped
    /// (with a warning) so that it cannot block the queue; a released one activates even if its
    /// operation was let go. An unknown name logs an error and returns a failed, done operation.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

    /// The name of the scene loaded last; empty before the first load.
    static const std::string& ActiveSceneName();

    /// Raised with the scene's name after each load, once the builder's components are awake
    /// and enabled and before they start.
    static Notification<const std::string&>& sceneLoaded();
};

}  // namespace platform
