#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Sprite;

/// A moment in a clip, at `normalizedTime` in [0, 1] of one pass. When reached, the animator
/// runs `callback` if set and then the handler its owner registered under `name` (the
/// component operation the event stands for).
struct AnimationEvent {
    float normalizedTime = 0.0f;
    std::string name;
    std::function<void()> callback;
};

/// A sprite animation: frames shown at `fps`, once or looping, with events. A clip without
/// frames lasts `duration` seconds and can still drive other properties through `sample`.
struct AnimationClip {
    std::string name;
    std::vector<const Sprite*> frames;
    float fps = 12.0f;
    bool loop = true;
    /// Length in seconds of a clip without frames.
    float duration = 1.0f;
    std::vector<AnimationEvent> events;
    /// Called after every advance with the seconds into the current pass (a curve).
    std::function<void(float seconds)> sample;

    /// Seconds of one pass.
    float Length() const {
        if (frames.empty() || fps <= 0.0f) {
            return duration > 0.0f ? duration : 1.0f;
        }
        return static_cast<float>(frames.size()) / fps;
    }
};

}  // namespace platform
