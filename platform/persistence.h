#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

// Files of the private data folder. Every function here is for the game thread only, and
// none throws.

namespace platform {

/// Outcome of an operation that changes files. Nothing in this header throws: every failure
/// comes back here with a readable `error` (file, step and system reason).
struct FileResult {
    bool ok = false;
    std::string error;

    explicit operator bool() const { return ok; }
    static FileResult Success() { return {.ok = true, .error = {}}; }
    static FileResult Failure(std::string message) {
        return {.ok = false, .error = std::move(message)};
    }
};

enum class ReadStatus {
    Ok,          ///< `text` holds the whole file.
    Missing,     ///< There is no file at the path (a first start, not an error).
    Unreadable,  ///< Something is at the path but could not be read: permissions, an I/O error,
                 ///< or it is not a regular file (a folder, a FIFO, a device).
    TooLarge,    ///< A regular file longer than the limit the caller gave; `text` is empty.
};

/// The largest save or preferences file the game reads (4 MiB). Real records are a few
/// kilobytes; a bigger file is treated as corrupt rather than stalling the start.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{4} << 20;
/// The deepest nesting of arrays and objects accepted in a data file. Real records nest three
/// levels; anything deep enough to matter is corrupt.
inline constexpr int kMaxJsonDepth = 64;

/// True when `text`, read as JSON, nests arrays and objects more than `limit` levels deep
/// (brackets inside strings do not count). Linear, without recursion: run it before parsing
/// a file that may be hostile.
bool JsonNestedDeeperThan(std::string_view text, int limit = kMaxJsonDepth);

/// Outcome of ReadTextFile.
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;   ///< the file's bytes, unchanged (UTF-8 expected, no conversion)
    std::string error;  ///< empty when `status` is Ok

    bool ok() const { return status == ReadStatus::Ok; }
    bool missing() const { return status == ReadStatus::Missing; }
};

/// The application's private, writable data folder. The backend sets it once at start-up
/// (desktop: SDL's preference path; headless: --data-dir; web: the IndexedDB-mounted folder),
/// before anything loads or saves.
class DataFolder {
public:
    DataFolder() = delete;

    /// Sets the folder. A trailing separator is allowed. Does not touch the disk.
    static void SetPath(std::string path);
    /// The folder as set, or "" when none was set.
    static const std::string& Path();
    /// `name` joined to the folder with a '/'. With no folder set, `name` itself (relative to
    /// the working directory).
    static std::string FilePath(std::string_view name);
    /// Creates the folder (and its parents) if needed and proves it writable by creating and
    /// removing a probe file. Fails when no folder was set, or it cannot be created or written;
    /// the app reports the error and exits with status 2. Also removes the temporary files of
    /// writes that were cut short (a minute old or more).
    static FileResult EnsureExists();
};

/// Reads a whole file. Distinguishes a missing file from one that exists but cannot be read.
/// Only a regular file is read (a FIFO or a device at the path is Unreadable at once, never
/// waited on); one longer than `maxBytes` is TooLarge.
ReadResult ReadTextFile(const std::string& path,
                        std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

/// Replaces the file at `path` with `text`, atomically: the bytes go to a temporary file in
/// the same folder, which is flushed, synced to disk, closed and renamed over the target;
/// then the folder itself is synced. On any failure up to the rename, the temporary file is
/// removed, the previous file is left byte-identical (or absent, if there was none) and the
/// failure is returned. A failing folder sync after a successful rename is logged as a warning
/// and still reported as success (the new contents are in place; some file systems, such as
/// the browser's, cannot sync folders). After each successful write the after-write hook runs.
FileResult WriteTextFileAtomic(const std::string& path, std::string_view text);

/// Adds `text` at the end of the file at `path`, creating the file when there is none (its
/// folder must exist). Only a regular file is appended to: a folder, a FIFO or a device at the
/// path is left alone and the append fails. A file that already holds `rotateBytes` or more is
/// first renamed to the older name ("events.jsonl" to "events.1.jsonl", replacing an earlier
/// one), and the text starts a new file. Not atomic: for logs that may lose a last line, never
/// for records. After each successful append the after-write hook runs.
FileResult AppendTextFile(const std::string& path, std::string_view text,
                          std::size_t rotateBytes = std::numeric_limits<std::size_t>::max());

/// Renames a file that could not be used to `<path>.corrupt-<UTC stamp>` (for example
/// "prefs.json.corrupt-20261223T071500Z"; "-2", "-3"... is appended if that name is taken, so a
/// second call within one second never overwrites the first). Logs a warning naming both
/// paths. Returns the new path, or "" if the file could not be moved (an error is logged).
std::string MoveAside(const std::string& path);

/// Keeps a copy of a file that is about to be written over with less than it held: writes
/// `bytes` (the file as it was read) atomically to `<path>.corrupt-<UTC stamp>`, named as by
/// MoveAside, and logs a warning naming both paths. Returns the copy's path, or "" when it
/// could not be written (an error is logged); the original is never touched.
std::string KeepCopyAside(const std::string& path, std::string_view bytes);

/// Runs after every successful atomic write, append and move-aside, with the path written. The web
/// build syncs IndexedDB here. Pass an empty function to remove it. A hook that throws is
/// caught and logged.
using AfterWriteHook = std::function<void(const std::string& path)>;
void SetAfterWriteHook(AfterWriteHook hook);

}  // namespace platform
