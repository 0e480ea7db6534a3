/*
 * Loads the synthesized clips and then the sound bank files of an asset folder, and hands banks
 * out by name. Clips must load first, because parsing a bank checks its clip names against them.
 * Problems are gathered as text rather than stopping the load.
 */
#include "audio/game_audio.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "audio/sound_bank_loader.h"

namespace audio {

GameAudio& GameAudio::Default() {
    static GameAudio instance;
    return instance;
}

std::vector<std::string> GameAudio::Load(const std::filesystem::path& assetsRoot) {
    std::vector<std::string> errors;
    for (const auto& error : clips_.LoadAssets(assetsRoot)) {
        errors.push_back(error.file + ": " + (error.field.empty() ? "(file)" : error.field) + ": " +
                         error.message);
    }
    const auto folder = assetsRoot / "sound_banks";
    std::error_code code;
    std::vector<std::filesystem::path> files;
    // The error_code overloads keep a missing folder from throwing: the loop ends and the check
    // below reports it.
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end;
         it.increment(code)) {
        if (it->path().extension() == ".json" && it->is_regular_file(code)) {
            files.push_back(it->path());
        }
    }
    if (code) {
        errors.push_back(folder.string() + ": (folder): cannot be read");
    }
    // Directory order is unspecified, so sorting keeps the load and error order stable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Only a failed read stops here; an empty file goes on and is reported by the parser.
        if (!in) {
            errors.push_back(file.string() + ": (file): cannot be read");
            continue;
        }
        auto result = ParseSoundBank(text.str(), file.string(), file.stem().string(), clips_);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        AddBank(std::move(result.bank));
    }
    return errors;
}

SoundBank* GameAudio::Bank(std::string_view name) {
    const auto found = banks_.find(name);
    return found == banks_.end() ? nullptr : &found->second;
}

// Map nodes do not move, so pointers from Bank stay valid when other banks are added.
SoundBank& GameAudio::AddBank(SoundBank bank) {
    std::string name = bank.name;
    auto& stored = banks_.insert_or_assign(std::move(name), std::move(bank)).first->second;
    // The id map refers into the stored entries, so it is built where they now live.
    stored.Build();
    return stored;
}

}  // namespace audio
