#pragma once

#include <string>

#include "platform/objects.h"

namespace audio {

/// Placed in each scene: names the bank ("menu", "game", "tutorial") whose sounds the scene
/// plays. When created it makes that bank the sound manager's current one.
class SceneSoundBank final : public platform::Component {
public:
    std::string soundBank;

    void Awake() override;
};

/// Lets scene-bound actions (button clicks, animation events) play a sound or stop the music.
class SoundHandler final : public platform::Component {
public:
    void PlaySound(std::string_view soundName);
    void StopMusic(float fadeDuration);
};

}  // namespace audio
