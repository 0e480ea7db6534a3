/*
 * Loads the palette and sprite sheets from a root folder on first use and keeps them in one
 * process-wide cache. Load splits a frame number off the name and asks LoadSheet, which answers
 * from the cache or reads the file through ReadSheet, and that in turn pulls in the palette.
 * Failures are cached as well, so a bad file is not read again until Clear. Sheets live behind
 * unique_ptr, so pointers handed out survive growth of the map and replacement by Add, but not
 * Clear or a change of root.
 */
#include "platform/sprite_assets.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "platform/log.h"
#include "platform/sprite_library.h"
#include "platform/sprite_loader.h"

namespace platform {

namespace {

struct Cache {
    std::string root = "assets";
    std::optional<Palette> palette;
    // Null entries remember files that failed, so the error is logged once.
    std::unordered_map<std::string, std::unique_ptr<SpriteSheet>> sheets;
    // Sheets replaced by Add stay alive until Clear, so renderers holding their frames are safe.
    std::vector<std::unique_ptr<SpriteSheet>> replaced;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // No value means the file could not be opened; an empty file gives an empty string.
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void LogErrors(const std::vector<SpriteError>& errors) {
    for (const auto& error : errors) {
        Logger::LogError("[Sprites] " + error.ToString());
    }
}

// Splits "hero:2" into ("hero", 2); a plain name is frame 0. A bad index gives -1.
std::pair<std::string_view, int> SplitFrame(std::string_view name) {
    // The last colon counts: "a:b:2" gives "a:b" and 2, and LoadSheet then refuses the name for
    // its remaining colon.
    const auto colon = name.rfind(':');
    if (colon == std::string_view::npos) {
        return {name, 0};
    }
    int index = 0;
    const std::string_view digits = name.substr(colon + 1);
    if (digits.empty()) {
        return {name.substr(0, colon), -1};
    }
    for (char c : digits) {
        // The limit is tested before multiplying, so the largest result is 100000 * 10 + 9 =
        // 1000009 and int cannot overflow.
        if (c < '0' || c > '9' || index > 100000) {
            return {name.substr(0, colon), -1};
        }
        index = index * 10 + (c - '0');
    }
    return {name.substr(0, colon), index};
}

std::unique_ptr<SpriteSheet> ReadSheet(const std::string& name, std::vector<SpriteError>& errors) {
    const auto path = std::filesystem::path(TheCache().root) / "sprites" / (name + ".sprite");
    const auto text = ReadFile(path);
    if (!text) {
        errors.push_back({path.string(), 0, "cannot read the file"});
        return nullptr;
    }
    auto sheet = SpriteLoader::Parse(*text, path.string(), Sprites::palette(), errors);
    if (!sheet) {
        return nullptr;
    }
    // Files are cached under the name asked for and Add caches under the sheet's own name, so the
    // two must agree or one sheet could sit under two keys.
    if (sheet->name() != name) {
        errors.push_back(
            {path.string(), 0,
             "declares name \"" + sheet->name() + "\" but the file is named \"" + name + "\""});
        return nullptr;
    }
    return std::make_unique<SpriteSheet>(std::move(*sheet));
}

}  // namespace

void Sprites::SetRoot(std::string root) {
    // Setting the same root again keeps the cache and the pointers into it; a different one drops
    // both.
    if (root == TheCache().root) {
        return;
    }
    Clear();
    TheCache().root = std::move(root);
}

const std::string& Sprites::Root() {
    return TheCache().root;
}

const Palette& Sprites::palette() {
    auto& cache = TheCache();
    if (!cache.palette) {
        const auto path = std::filesystem::path(cache.root) / "palette.txt";
        std::vector<SpriteError> errors;
        if (const auto text = ReadFile(path)) {
            cache.palette = Palette::Parse(*text, path.string(), errors);
        } else {
            errors.push_back({path.string(), 0, "cannot read the file"});
        }
        if (!cache.palette) {
            LogErrors(errors);
            // An empty palette takes the place of one that failed, so later calls neither read the
            // file nor log again until Clear.
            cache.palette = Palette();
        }
    }
    return *cache.palette;
}

const SpriteSheet* Sprites::LoadSheet(std::string_view name) {
    auto& cache = TheCache();
    const std::string key(name);
    // A null sheet found here is an earlier failure and is returned without another attempt.
    if (const auto found = cache.sheets.find(key); found != cache.sheets.end()) {
        return found->second.get();
    }
    std::vector<SpriteError> errors;
    std::unique_ptr<SpriteSheet> sheet;
    // A name with a path separator could read outside the sprites folder.
    if (key.empty() || key.find_first_of("/\\:.") != std::string::npos) {
        errors.push_back({key, 0, "not a sprite name"});
    } else {
        sheet = ReadSheet(key, errors);
    }
    LogErrors(errors);
    // The raw pointer is taken before the move, which leaves sheet null.
    const auto* result = sheet.get();
    cache.sheets.emplace(key, std::move(sheet));
    return result;
}

const Sprite* Sprites::Load(std::string_view name) {
    const auto [sheetName, index] = SplitFrame(name);
    const SpriteSheet* sheet = LoadSheet(sheetName);
    if (!sheet) {
        return nullptr;
    }
    // A malformed index arrives as -1, so "hero:x" is reported here as a missing frame, after the
    // sheet itself was found.
    if (index < 0 || index >= sheet->frameCount()) {
        Logger::LogError("[Sprites] \"" + std::string(name) + "\": no such frame (the sheet has " +
                         std::to_string(sheet->frameCount()) + ")");
        return nullptr;
    }
    return &sheet->frame(index);
}

std::span<const Sprite> Sprites::LoadFrames(std::string_view name) {
    // The name goes on whole, so "hero:1" is refused here and does not select a frame.
    const SpriteSheet* sheet = LoadSheet(name);
    return sheet ? sheet->frames() : std::span<const Sprite>{};
}

const Sprite* Sprites::Add(SpriteSheet sheet) {
    auto& cache = TheCache();
    // A new name creates a null slot, and a name that failed before already has one; in both cases
    // there is nothing to set aside. The name is read before the sheet is moved from.
    auto& slot = cache.sheets[sheet.name()];
    if (slot) {
        cache.replaced.push_back(std::move(slot));
    }
    slot = std::make_unique<SpriteSheet>(std::move(sheet));
    return slot->frameCount() > 0 ? &slot->frame(0) : nullptr;
}

std::vector<SpriteError> Sprites::LoadAll() {
    std::vector<SpriteError> all;
    const auto folder = std::filesystem::path(TheCache().root) / "sprites";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> libraries;
    // If the folder cannot be opened, ec is set and the iterator equals the end, so the loop is
    // skipped and the error is reported below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".sprite") {
            files.push_back(entry.path());
        } else if (entry.path().extension() == ".library") {
            libraries.push_back(entry.path());
        }
    }
    if (ec) {
        all.push_back({folder.string(), 0, "cannot list the folder: " + ec.message()});
        return all;
    }
    // Directory order is unspecified; sorting makes the order of loading and of the reported
    // errors repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        auto& cache = TheCache();
        // Sheets loaded or added before are kept and not read again. The lookup by [] below cannot
        // insert, because the name is known to be there.
        if (cache.sheets.contains(name)) {
            if (!cache.sheets[name]) {
                all.push_back({file.string(), 0, "failed to load earlier (see the log)"});
            }
            continue;
        }
        std::vector<SpriteError> errors;
        auto sheet = ReadSheet(name, errors);
        // Unlike in LoadSheet, the sheet's errors go to the caller and not to the log.
        all.insert(all.end(), errors.begin(), errors.end());
        cache.sheets.emplace(name, std::move(sheet));
    }
    // Libraries name sprites, so they are checked once every sprite has had its chance.
    std::sort(libraries.begin(), libraries.end());
    for (const auto& file : libraries) {
        std::vector<SpriteError> errors;
        if (const auto text = ReadFile(file)) {
            // The parsed library is discarded; only its errors are wanted here.
            SpriteLibraryAsset::Parse(*text, file.string(), errors);
        } else {
            errors.push_back({file.string(), 0, "cannot read the file"});
        }
        all.insert(all.end(), errors.begin(), errors.end());
    }
    return all;
}

void Sprites::Clear() {
    // Pointers, spans and the palette reference handed out before are invalid after this. The root
    // stays, so the next use reads from the same folder again.
    auto& cache = TheCache();
    cache.sheets.clear();
    cache.replaced.clear();
    cache.palette.reset();
}

}  // namespace platform
