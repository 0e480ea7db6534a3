/*
 * Turns folders of .json records into rendered clips kept by name. Both folder loaders go through
 * LoadFolder, which parses each record, renders it and stores the clip under the file's stem. A
 * bad record is logged and returned as an error while loading goes on with the next. Sounds and
 * music share one map, so a name can be used only once across both.
 */
#include "platform/audio_clip_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace platform {

std::vector<AudioAssetError> AudioClipLibrary::LoadAssets(const std::filesystem::path& assetsRoot) {
    auto errors = LoadSoundFolder(assetsRoot / "sounds");
    auto music = LoadMusicFolder(assetsRoot / "music");
    errors.insert(errors.end(), music.begin(), music.end());
    return errors;
}

std::vector<AudioAssetError> AudioClipLibrary::LoadSoundFolder(
    const std::filesystem::path& folder) {
    return LoadFolder(folder, Kind::Sound);
}

std::vector<AudioAssetError> AudioClipLibrary::LoadMusicFolder(
    const std::filesystem::path& folder) {
    return LoadFolder(folder, Kind::Music);
}

std::vector<AudioAssetError> AudioClipLibrary::LoadFolder(const std::filesystem::path& folder,
                                                          Kind kind) {
    std::vector<AudioAssetError> errors;
    auto report = [&errors](AudioAssetError error) {
        Logger::LogError("[Audio] " + error.ToString());
        errors.push_back(std::move(error));
    };

    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code forms end the loop on failure, so a missing folder becomes one reported
    // error.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path());
    }
    if (ec) {
        report(
            {.file = folder.string(), .message = "cannot read the folder (" + ec.message() + ")"});
        return errors;
    }
    // Directory order is unspecified; sorting makes the load and error order repeatable.
    std::sort(files.begin(), files.end());

    for (const auto& path : files) {
        const std::string file = path.string();
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        if (in.is_open())
            text << in.rdbuf();
        if (!in.is_open() || in.bad()) {
            report({.file = file, .message = "cannot read the file"});
            continue;
        }
        const std::string name = path.stem().string();
        // Tested before parsing, so a duplicate costs no rendering and the earlier clip stays.
        // With sounds/a.json and music/a.json, LoadAssets keeps the sound, because it loads that
        // folder first.
        if (clips_.contains(name)) {
            report({.file = file, .message = "another record is already named '" + name + "'"});
            continue;
        }
        AudioClip clip;
        if (kind == Kind::Sound) {
            auto result = ParseSoundEffect(text.str(), file);
            if (!result) {
                report(std::move(result.error));
                continue;
            }
            clip = RenderSoundEffect(*result.value, name);
        } else {
            auto result = ParseMusicTrack(text.str(), file);
            if (!result) {
                report(std::move(result.error));
                continue;
            }
            clip = RenderMusicTrack(*result.value, name);
        }
        clips_.emplace(name, std::move(clip));
    }
    return errors;
}

// An existing name is not replaced: emplace leaves the old clip in place and this returns false.
bool AudioClipLibrary::Add(std::string name, AudioClip clip) {
    return clips_.emplace(std::move(name), std::move(clip)).second;
}

// An unknown name logs a warning and gives a clip without data, which AudioSource::Play ignores.
// Contains asks the same question without the warning.
AudioClip AudioClipLibrary::Get(std::string_view name) const {
    const auto it = clips_.find(name);
    if (it == clips_.end()) {
        Logger::LogWarning("[Audio] No clip named '" + std::string(name) + "'.");
        return {};
    }
    return it->second;
}

bool AudioClipLibrary::Contains(std::string_view name) const {
    return clips_.find(name) != clips_.end();
}

std::vector<std::string> AudioClipLibrary::names() const {
    std::vector<std::string> result;
    for (const auto& [name, clip] : clips_)
        result.push_back(name);
    return result;
}

}  // namespace platform
