#pragma once

namespace platform {

/// The global listener of the default engine. While paused, every source that does not ignore the
/// listener pause holds its place and is silent; the others play on.
class AudioListener {
public:
    static void SetPaused(bool paused);
    static bool paused();
};

}  // namespace platform
