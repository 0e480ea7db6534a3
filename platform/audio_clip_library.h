#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/audio_synth.h"

namespace platform {

/// The game's clips by name, synthesized once from the records in the asset folders and kept.
/// A record's name is its file name without ".json" ("assets/sounds/jump.json" gives "jump").
class AudioClipLibrary {
public:
    AudioClipLibrary() = default;
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    /// Loads every "*.json" of `assetsRoot`/sounds (effects) and `assetsRoot`/music (loops), in
    /// file-name order. Each bad record is logged as an error with its file and field and left
    /// out; returns the problems found (none when all is well).
    std::vector<AudioAssetError> LoadAssets(const std::filesystem::path& assetsRoot);
    std::vector<AudioAssetError> LoadSoundFolder(const std::filesystem::path& folder);
    std::vector<AudioAssetError> LoadMusicFolder(const std::filesystem::path& folder);

    /// Adds a clip under a name; false (and no change) when the name is taken.
    bool Add(std::string name, AudioClip clip);

    /// The clip, or no clip (with a warning) for an unknown name.
    AudioClip Get(std::string_view name) const;
    bool Contains(std::string_view name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }

private:
    enum class Kind { Sound, Music };
    std::vector<AudioAssetError> LoadFolder(const std::filesystem::path& folder, Kind kind);

    std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace platform
