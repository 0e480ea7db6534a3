#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The file operations an atomic write is made of, one call per step, so that tests can make
/// any step fail and check what is left on disk. Every operation returns 0 on success or an
/// errno value. Not part of the game's interface: only the persistence code and its tests
/// include this header.
class FileSystem {
public:
    using Handle = int;

    virtual ~FileSystem() = default;

    /// Creates a new, empty file for writing; fails with EEXIST if one is there already.
    virtual int CreateNew(const std::string& path, Handle& handle) = 0;
    /// Writes all of `bytes` (retrying partial writes).
    virtual int Write(Handle handle, std::string_view bytes) = 0;
    /// Hands buffered bytes to the operating system.
    virtual int Flush(Handle handle) = 0;
    /// Waits until the file's bytes are on the storage device.
    virtual int Sync(Handle handle) = 0;
    /// Closes the handle; it is gone even when this reports an error.
    virtual int Close(Handle handle) = 0;
    /// Renames `from` to `to`, replacing `to` in one step.
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    /// Waits until the folder's entries (a rename into it) are on the storage device.
    virtual int SyncDirectory(const std::string& directory) = 0;
    virtual int Remove(const std::string& path) = 0;
};

/// The operating system's files, through POSIX calls (also what Emscripten's file system offers).
FileSystem& PosixFiles();

/// The file system the persistence functions use: PosixFiles() unless replaced.
FileSystem& ActiveFileSystem();
/// Replaces the active file system (nullptr restores PosixFiles()); returns the previous one.
/// For tests: the object must outlive its use.
FileSystem* SetFileSystem(FileSystem* files);

}  // namespace platform
