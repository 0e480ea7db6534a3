#include "app/engine_services.h"

#include <cstdio>
#include <filesystem>

#include "platform/ads.h"
#include "platform/animation.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/audio_stage.h"
#include "platform/cameras.h"
#include "platform/frame.h"
#include "platform/host.h"
#include "platform/physics.h"
#include "platform/sprites.h"
#include "platform/tween.h"
#include "platform/ui_stage.h"

namespace app {

// Each stage joins its frame slot when constructed; within a slot, member order is run order.
struct EngineServices::Stages {
    explicit Stages(platform::Framebuffer& target) : render(target), ui(target) {}

    // The advertisement service's reports arrive at the start of the frame, on this thread.
    platform::AdsStage ads;
    platform::PhysicsStage physics;
    platform::TweenStage tweens;
    // Animators and timelines, then the virtual cameras (which must see this frame's motion).
    platform::AnimationFrameStages animation;
    platform::RenderStage render;
    // The interface draws over the world, so it joins the Render slot after the renderer.
    platform::UiFrameStages ui;
    platform::AudioMixStage audio;
    std::unique_ptr<platform::AudioDevice> device;
    platform::Subscription suspended;
    platform::Subscription resumed;
    bool recording = false;
};

EngineServices::EngineServices() = default;
EngineServices::~EngineServices() = default;

std::string DefaultAssetFolder() {
#ifndef __EMSCRIPTEN__
    // An installed copy carries its assets beside the executable, wherever it was put.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path() / "assets";
        if (std::filesystem::is_regular_file(beside / "palette.txt", ec))
            return beside.string();
    }
#endif
    return TILERUN_ASSET_DIR;
}

bool EngineServices::Start(const Config& config) {
    auto& audio = platform::AudioEngine::Default();

    platform::Camera::SetTargetSize(config.framebuffer->Width(), config.framebuffer->Height());
    stages_ = std::make_unique<Stages>(*config.framebuffer);

    if (!config.audioOutPath.empty()) {
        if (!audio.StartRecording(config.audioOutPath)) {
            std::fprintf(stderr, "tilerun: --audio-out: cannot write '%s'\n",
                         config.audioOutPath.c_str());
            return false;
        }
        stages_->recording = true;
    } else if (!config.mute) {
        stages_->device = platform::CreateAudioDevice();
        // Not an error: the game plays on in silence, and the player is told once.
        if (!audio.OpenOutput(*stages_->device))
            std::fputs("tilerun: no audio device: playing without sound\n", stderr);
        // In the background the sound thread stops pulling, so nothing is mixed there either.
        platform::AudioDevice* device = stages_->device.get();
        stages_->suspended =
            platform::Application::suspended().Subscribe([device] { device->SetPaused(true); });
        stages_->resumed =
            platform::Application::resumed().Subscribe([device] { device->SetPaused(false); });
    }
    return true;
}

bool EngineServices::Finish() {
    if (!stages_)
        return true;
    auto& audio = platform::AudioEngine::Default();
    bool ok = true;
    if (stages_->recording)
        ok = audio.StopRecording();
    if (stages_->device)
        audio.CloseOutput();
    return ok;
}

}  // namespace app
