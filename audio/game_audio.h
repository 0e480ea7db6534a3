#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_bank.h"
#include "platform/audio_clip_library.h"

namespace audio {

/// The game's synthesized clips and its sound banks, loaded once at start from the asset folder:
/// effects from sounds/, music from music/, banks from sound_banks/ ("menu", "game",
/// "tutorial", named after their files).
class GameAudio {
public:
    GameAudio() = default;
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    /// The process's audio assets (empty until Load).
    static GameAudio& Default();

    /// Synthesizes every record and reads every bank. Returns every problem found as
    /// "<file>: <field path>: <reason>"; what is good is kept either way.
    std::vector<std::string> Load(const std::filesystem::path& assetsRoot);

    platform::AudioClipLibrary& clips() { return clips_; }
    const platform::AudioClipLibrary& clips() const { return clips_; }

    /// The bank named `name`, or nullptr.
    SoundBank* Bank(std::string_view name);
    /// Adds or replaces a bank under its name (tests, tools).
    SoundBank& AddBank(SoundBank bank);

private:
    platform::AudioClipLibrary clips_;
    std::map<std::string, SoundBank, std::less<>> banks_;
};

}  // namespace audio
