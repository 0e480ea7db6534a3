#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// What Load() found on disk.
enum class PreferencesLoad {
    Loaded,      ///< the file was read and parsed
    Missing,     ///< no file yet: the store starts empty
    Corrupt,     ///< read but not a JSON object (or too large or too deeply nested): moved
                 ///< aside, the store starts empty
    Unreadable,  ///< there but not readable (permissions, I/O error, not a regular file): left
                 ///< as it is, the store starts empty and Save() refuses to write over it
};

/// A key-value store of integers and strings, kept as one compact JSON object in a file
/// (`{"MusicVolume":1,"TimeGatedClaims":"{...}"}`), keys in the order they were first set.
/// Changes stay in memory until Save(). Main thread only.
class PreferencesStore {
public:
    /// A store backed by the file at `filePath`. Nothing is read until Load().
    explicit PreferencesStore(std::string filePath);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// Replaces the in-memory values with the file's. A missing file gives an empty store. A
    /// file that cannot be parsed, whose top level is not an object, that is larger than
    /// kMaxDataFileBytes or nested deeper than kMaxJsonDepth is moved aside (see MoveAside), a
    /// warning is logged and the store starts empty. A file that cannot be read at all, or that
    /// could not be moved aside, is left where it is and the store will not write over it (so a
    /// passing read error never costs the player their settings); the next Load tries again.
    /// Never throws.
    PreferencesLoad Load();
    /// Writes every value to the file atomically. Returns false (and logs an error) if the
    /// file could not be written, or must not be (see Load); the previous file is then
    /// unchanged.
    bool Save();
    /// False when Load found a file it could neither read nor move aside: Save() then refuses.
    bool CanSave() const { return canSave_; }

    /// The integer under `key`; `defaultValue` when the key is absent or holds another type
    /// (a string, or a number that is not a whole 32-bit value).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    /// The string under `key`; `defaultValue` when the key is absent or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Stores `value`. Bytes that are not valid UTF-8 are saved as U+FFFD.
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::string& FilePath() const { return filePath_; }

private:
    struct Values;
    std::string filePath_;
    std::unique_ptr<Values> values_;
    bool canSave_ = true;
};

/// The process-wide preferences store: "prefs.json" in the data folder (DataFolder). It is
/// created and loaded on first use, and again whenever the data folder's path has changed since
/// (unsaved changes of the old store are then dropped), so set the data folder first.
class Preferences {
public:
    Preferences() = delete;

    static constexpr std::string_view FileName = "prefs.json";

    /// The store itself, loaded on first use.
    static PreferencesStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    /// Flushes the store to disk (atomic write). False if the write failed.
    static bool Save() { return Store().Save(); }
    /// Drops the in-memory store; the next use reloads it from disk. For tests and restarts.
    static void Reset();
};

}  // namespace platform
