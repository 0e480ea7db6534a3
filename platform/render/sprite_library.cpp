/*
 * Builds a two-level table, category then label, that leads to sprite pointers it does not own.
 * Load reads a `.library` file under the sprite root and hands its text to Parse, which resolves
 * each line's sprite through Sprites::Load and stores it with Add. Lookups are linear scans in
 * insertion order, so the name lists come back in the order the entries were first added. A bad
 * line rejects the whole library, but parsing goes on, so one load reports the other bad lines
 * too.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/render/text_util.h"
#include "platform/sprite_assets.h"
#include "platform/sprite_library.h"

namespace platform {

// Adding a label its category already holds swaps the sprite in place, so each pair stays unique
// and keeps its position. Parse refuses duplicates before calling this, so it doesn't rely on the
// overwrite.
void SpriteLibraryAsset::Add(std::string_view category, std::string_view label,
                             const Sprite* sprite) {
    auto found = std::find_if(categories_.begin(), categories_.end(),
                              [&](const Category& c) { return c.name == category; });
    if (found == categories_.end()) {
        categories_.push_back({std::string(category), {}});
        // The push_back may have moved the vector's storage, so the iterator is taken afresh.
        found = categories_.end() - 1;
    }
    for (auto& entry : found->labels) {
        if (entry.first == label) {
            entry.second = sprite;
            return;
        }
    }
    found->labels.emplace_back(std::string(label), sprite);
}

const SpriteLibraryAsset::Category* SpriteLibraryAsset::FindCategory(std::string_view name) const {
    for (const auto& category : categories_) {
        if (category.name == name) {
            return &category;
        }
    }
    return nullptr;
}

// Null can mean a missing pair or a pair stored with a null sprite; Contains tells the two apart.
const Sprite* SpriteLibraryAsset::GetSprite(std::string_view category,
                                            std::string_view label) const {
    if (const Category* c = FindCategory(category)) {
        for (const auto& entry : c->labels) {
            if (entry.first == label) {
                return entry.second;
            }
        }
    }
    return nullptr;
}

bool SpriteLibraryAsset::Contains(std::string_view category, std::string_view label) const {
    if (const Category* c = FindCategory(category)) {
        for (const auto& entry : c->labels) {
            if (entry.first == label) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> SpriteLibraryAsset::GetCategoryNames() const {
    std::vector<std::string> names;
    for (const auto& category : categories_) {
        names.push_back(category.name);
    }
    return names;
}

std::vector<std::string> SpriteLibraryAsset::GetCategoryLabelNames(
    std::string_view category) const {
    std::vector<std::string> names;
    if (const Category* c = FindCategory(category)) {
        for (const auto& entry : c->labels) {
            names.push_back(entry.first);
        }
    }
    return names;
}

std::optional<SpriteLibraryAsset> SpriteLibraryAsset::Parse(std::string_view text,
                                                            std::string_view file,
                                                            std::vector<SpriteError>& errors) {
    using namespace render_detail;
    SpriteLibraryAsset library;
    // The caller's list may already hold errors, so success is judged by whether it grew, not by
    // whether it is empty.
    const std::size_t before = errors.size();
    const auto lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const auto words = Words(Trim(StripComment(lines[i])));
        if (words.empty()) {
            continue;
        }
        if (words.size() != 3) {
            errors.push_back({std::string(file), lineNo, "expected \"category label sprite\""});
            continue;
        }
        // The sprite's own load errors go to the log; here it is enough to say which line.
        const Sprite* sprite = Sprites::Load(words[2]);
        if (!sprite) {
            errors.push_back(
                {std::string(file), lineNo, "sprite \"" + std::string(words[2]) + "\" not loaded"});
            continue;
        }
        // Tested after the load, so a repeated line whose sprite also fails is reported only as
        // not loaded.
        if (library.Contains(words[0], words[1])) {
            std::string reason = "entry given twice: ";
            reason.append(words[0]).append(" ").append(words[1]);
            errors.push_back({std::string(file), lineNo, std::move(reason)});
            continue;
        }
        library.Add(words[0], words[1], sprite);
    }
    if (errors.size() != before) {
        return std::nullopt;
    }
    return library;
}

std::shared_ptr<const SpriteLibraryAsset> SpriteLibraryAsset::Load(std::string_view name) {
    const auto path =
        std::filesystem::path(Sprites::Root()) / "sprites" / (std::string(name) + ".library");
    std::ifstream in(path, std::ios::binary);
    std::vector<SpriteError> errors;
    std::optional<SpriteLibraryAsset> library;
    if (!in) {
        errors.push_back({path.string(), 0, "cannot read the file"});
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        library = Parse(text.str(), path.string(), errors);
    }
    for (const auto& error : errors) {
        Logger::LogError("[Sprites] " + error.ToString());
    }
    // Null covers both an unreadable file and a rejected one; the reasons are in the log by now.
    return library ? std::make_shared<const SpriteLibraryAsset>(std::move(*library)) : nullptr;
}

}  // namespace platform
