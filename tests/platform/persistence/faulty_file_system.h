#pragma once

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/persistence/file_system.h"

namespace platform::testing {

enum class FileStep { CreateNew, Write, Flush, Sync, Close, Rename, SyncDirectory };

inline const char* StepName(FileStep step) {
    switch (step) {
        case FileStep::CreateNew:
            return "create";
        case FileStep::Write:
            return "write";
        case FileStep::Flush:
            return "flush";
        case FileStep::Sync:
            return "fsync";
        case FileStep::Close:
            return "close";
        case FileStep::Rename:
            return "rename";
        case FileStep::SyncDirectory:
            return "sync folder";
    }
    return "?";
}

/// The real file system, except that one chosen step fails with a chosen errno value. A
/// failing write first writes half of its bytes, as a disk that fills up does. `beforeStep`
/// runs before every step (the kill test parks the process there).
class FaultyFileSystem final : public FileSystem {
public:
    std::optional<FileStep> failAt;
    int failWith = EIO;
    std::function<void(FileStep)> beforeStep;

    int CreateNew(const std::string& path, Handle& handle) override {
        if (int error = Enter(FileStep::CreateNew)) {
            return error;
        }
        return real_.CreateNew(path, handle);
    }
    int Write(Handle handle, std::string_view bytes) override {
        if (int error = Enter(FileStep::Write)) {
            real_.Write(handle, bytes.substr(0, bytes.size() / 2));
            return error;
        }
        return real_.Write(handle, bytes);
    }
    int Flush(Handle handle) override {
        if (int error = Enter(FileStep::Flush)) {
            return error;
        }
        return real_.Flush(handle);
    }
    int Sync(Handle handle) override {
        if (int error = Enter(FileStep::Sync)) {
            return error;
        }
        return real_.Sync(handle);
    }
    int Close(Handle handle) override {
        if (int error = Enter(FileStep::Close)) {
            // A failed close still releases the handle.
            real_.Close(handle);
            return error;
        }
        return real_.Close(handle);
    }
    int Rename(const std::string& from, const std::string& to) override {
        if (int error = Enter(FileStep::Rename)) {
            return error;
        }
        return real_.Rename(from, to);
    }
    int SyncDirectory(const std::string& directory) override {
        if (int error = Enter(FileStep::SyncDirectory)) {
            return error;
        }
        return real_.SyncDirectory(directory);
    }
    int Remove(const std::string& path) override { return real_.Remove(path); }

private:
    int Enter(FileStep step) {
        if (beforeStep) {
            beforeStep(step);
        }
        return failAt == step ? failWith : 0;
    }

    FileSystem& real_ = PosixFiles();
};

/// Installs a file system for the life of the object.
class ScopedFileSystem {
public:
    explicit ScopedFileSystem(FileSystem& files) : previous_(SetFileSystem(&files)) {}
    ~ScopedFileSystem() { SetFileSystem(previous_); }
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

private:
    FileSystem* previous_;
};

}  // namespace platform::testing
