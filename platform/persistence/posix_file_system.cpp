/*
 * Carries out the file steps with POSIX calls and holds the pointer that selects the file system
 * the persistence code uses. An open file is a stdio stream kept in a table, and its handle is the
 * index there; write, flush, sync and close look the stream up again and return EBADF if the slot
 * is empty or out of range. Callers must flush before they sync, because fsync covers only bytes
 * that have left the stdio buffer.
 */
#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/persistence/file_system.h"

namespace platform {
namespace {

// stdio on top of a descriptor opened with O_EXCL: the buffer makes Flush a real step (a full
// disk may only show there), and O_EXCL guarantees we never write into someone else's file.
class PosixFileSystem final : public FileSystem {
public:
    int CreateNew(const std::string& path, Handle& handle) override {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            return errno;
        }
        // On success the stream owns fd and fclose closes both; on failure fd is still ours, and
        // the empty file just created has to go as well.
        std::FILE* file = ::fdopen(fd, "wb");
        if (file == nullptr) {
            // Saved first, because close and unlink may overwrite errno.
            int error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            return error;
        }
        handle = Store(file);
        return 0;
    }

    int Write(Handle handle, std::string_view bytes) override {
        std::FILE* file = Lookup(handle);
        if (file == nullptr) {
            return EBADF;
        }
        // A short fwrite need not set errno, so a stale value is cleared and EIO is used if it
        // stays 0. Empty input succeeds, since 0 bytes written equals 0 requested.
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            return errno != 0 ? errno : EIO;
        }
        return 0;
    }

    int Flush(Handle handle) override {
        std::FILE* file = Lookup(handle);
        if (file == nullptr) {
            return EBADF;
        }
        return std::fflush(file) == 0 ? 0 : (errno != 0 ? errno : EIO);
    }

    int Sync(Handle handle) override {
        std::FILE* file = Lookup(handle);
        if (file == nullptr) {
            return EBADF;
        }
        while (::fsync(::fileno(file)) != 0) {
            if (errno != EINTR) {
                return errno;
            }
        }
        return 0;
    }

    int Close(Handle handle) override {
        std::FILE* file = Lookup(handle);
        if (file == nullptr) {
            return EBADF;
        }
        // Cleared before fclose, which invalidates the stream even when it fails; a second Close
        // then gets EBADF.
        files_[static_cast<std::size_t>(handle)] = nullptr;
        return std::fclose(file) == 0 ? 0 : (errno != 0 ? errno : EIO);
    }

    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }

    int SyncDirectory(const std::string& directory) override {
        int fd = ::open(directory.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return errno;
        }
        int error = 0;
        while (::fsync(fd) != 0) {
            if (errno != EINTR) {
                error = errno;
                break;
            }
        }
        ::close(fd);
        return error;
    }

    int Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

private:
    Handle Store(std::FILE* file) {
        // Slots of closed files are reused: with 0 and 1 open, closing 0 makes the next file
        // handle 0. A handle must therefore not be used after Close.
        for (std::size_t i = 0; i < files_.size(); ++i) {
            if (files_[i] == nullptr) {
                files_[i] = file;
                return static_cast<Handle>(i);
            }
        }
        files_.push_back(file);
        return static_cast<Handle>(files_.size() - 1);
    }

    std::FILE* Lookup(Handle handle) const {
        if (handle < 0 || static_cast<std::size_t>(handle) >= files_.size()) {
            return nullptr;
        }
        return files_[static_cast<std::size_t>(handle)];
    }

    std::vector<std::FILE*> files_;
};

FileSystem* active = nullptr;

}  // namespace

FileSystem& PosixFiles() {
    static PosixFileSystem files;
    return files;
}

FileSystem& ActiveFileSystem() {
    return active != nullptr ? *active : PosixFiles();
}

FileSystem* SetFileSystem(FileSystem* files) {
    // Never null: with no replacement set this is the address of PosixFiles(), and passing it back
    // later has the same effect as nullptr.
    FileSystem* previous = &ActiveFileSystem();
    active = files;
    return previous;
}

}  // namespace platform
