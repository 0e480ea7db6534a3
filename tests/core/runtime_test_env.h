#pragma once

#include <functional>

#include "core/scene_loader.h"
#include "platform/frame.h"
#include "platform/objects.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace core::testing {

/// A fresh object runtime with the tween stage plugged in, and helpers to run frames.
class RuntimeEnv {
public:
    RuntimeEnv()
        : tweens_(platform::FrameSlot::Tweens, [] {
              platform::Tweens::Update(platform::Time::deltaTime(),
                                       platform::Time::unscaledDeltaTime());
          }) {
        platform::Tweens::KillAll();
        SceneLoader::Reset();
    }
    ~RuntimeEnv() {
        platform::Tweens::KillAll();
        SceneLoader::Reset();
    }
    RuntimeEnv(const RuntimeEnv&) = delete;
    RuntimeEnv& operator=(const RuntimeEnv&) = delete;

    static constexpr float kFrame = 1.0f / 60.0f;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            platform::FrameLoop::Frame(kFrame);
        }
    }
    /// Runs frames until `done` holds or `limit` frames passed; returns the frames run.
    int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
        int frames = 0;
        while (!done() && frames < limit) {
            platform::FrameLoop::Frame(kFrame);
            ++frames;
        }
        return frames;
    }

private:
    platform::ScopedRuntime runtime_;
    platform::FunctionStage tweens_;
};

}  // namespace core::testing
