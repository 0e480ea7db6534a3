#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/animation.h"
#include "platform/framebuffer.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/sprites.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace bench {

/// Which engine stages a scene benchmark runs in its frame, beside the scripts.
struct SceneBenchStages {
    bool physics = false;
    bool tweens = false;
    bool animators = false;
    /// The world render and the interface into the framebuffer.
    bool draw = false;
};

/// What a benchmark of a whole scene stands on: a data folder of its own (removed afterwards)
/// with fresh preferences and settings, the log silenced, the sprites of the source tree, a fresh
/// physics world, the fixed seed, a runtime of its own, and the stages it asks for. The
/// benchmark then assembles its scene and warms it up with `Frames`.
class SceneBench {
public:
    /// `name` tells the data folder apart from other benchmarks running at the same time.
    SceneBench(std::string_view name, SceneBenchStages stages,
               int height = platform::Framebuffer::kDefaultHeight);
    ~SceneBench();
    SceneBench(const SceneBench&) = delete;
    SceneBench& operator=(const SceneBench&) = delete;

    /// One frame at the headless frame time, with the input cleared after it as the app does.
    static void Frame();
    static void Frames(int count);
    /// The game manager on the object that outlives scene loads, as the app's boot leaves it.
    static void AddGameManager();

    platform::Framebuffer& framebuffer() { return framebuffer_; }

private:
    std::filesystem::path folder_;
    platform::ScopedRuntime runtime_;
    platform::Framebuffer framebuffer_;
    std::optional<platform::PhysicsStage> physics_;
    std::optional<platform::TweenStage> tweens_;
    std::optional<platform::AnimatorStage> animators_;
    std::optional<platform::RenderStage> render_;
    std::optional<platform::UiFrameStages> ui_;
};

}  // namespace bench
