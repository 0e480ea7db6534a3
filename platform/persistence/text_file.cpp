/*
 * Reads whole files up to a size limit, and writes them so that the target holds either its old
 * contents or the complete new ones. A write fills a hidden temporary file in the same folder,
 * pushes it to the storage device, closes it and only then renames it over the target; after a
 * failure the temporary file is removed, and after a success the after-write hook runs. Writing
 * goes through the active file system, while reading calls POSIX directly. Failures are returned
 * as results with a message naming the path.
 */
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/persistence/file_system.h"
#include "platform/persistence/file_util.h"

namespace platform {
namespace detail {
namespace {

AfterWriteHook& Hook() {
    // A function-local static is built on first use, so a hook can be set even during another
    // file's static initialisation.
    static AfterWriteHook hook;
    return hook;
}

}  // namespace

std::string ErrorText(int error) {
    return std::generic_category().message(error) + " (errno " + std::to_string(error) + ")";
}

std::string ParentFolder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For "/name" the substring below would be empty, so the root is returned explicitly.
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void RunAfterWriteHook(const std::string& path) {
    if (!Hook()) {
        return;
    }
    // The file is already in place by now, so an exception from the hook must not make a finished
    // write look failed.
    try {
        Hook()(path);
    } catch (const std::exception& error) {
        Logger::LogError("[Persistence] After-write hook failed for " + path + ": " + error.what());
    } catch (...) {
        Logger::LogError("[Persistence] After-write hook failed for " + path);
    }
}

}  // namespace detail

void SetAfterWriteHook(AfterWriteHook hook) {
    detail::Hook() = std::move(hook);
}

// Counts open brackets without recursion or growing memory. With a limit of 2, "[[]]" passes and
// "[[[" returns true at the third bracket. False does not mean that the text is valid JSON.
bool JsonNestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // Brackets inside strings do not count. The character after a backslash is skipped, so
            // \" does not end the string, and in \\" the quote does.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket is ignored; a negative depth would hide later nesting.
            --depth;
        }
    }
    return false;
}

ReadResult ReadTextFile(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking, so that a FIFO without a writer cannot hold the start; the type check below
    // then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int error = errno;
        // ENOTDIR: a parent is a plain file, so the file cannot exist either.
        result.status =
            (error == ENOENT || error == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Unreadable;
        result.error = "Could not open " + path + ": " + detail::ErrorText(error);
        return result;
    }
    struct stat info {};
    // Asks the open descriptor and not the path, so the type and size belong to the file being
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        result.status = ReadStatus::Unreadable;
        result.error = "Could not read " + path + ": " + detail::ErrorText(error);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        result.status = ReadStatus::Unreadable;
        result.error = "Could not read " + path + ": " +
                       (S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
        return result;
    }
    // Serves both the reported size and the count made while reading. It closes fd, so the caller
    // must return at once.
    auto tooLarge = [&] {
        ::close(fd);
        result.status = ReadStatus::TooLarge;
        result.text.clear();
        result.error =
            "Could not read " + path + ": it is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    };
    // Refuses a large file before reading any of it; exactly maxBytes is still allowed.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return tooLarge();
    }
    try {
        char buffer[16384];
        while (true) {
            ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                int error = errno;
                ::close(fd);
                result.status = ReadStatus::Unreadable;
                // Drops what was read so far, so that half a file is not returned along with an
                // error.
                result.text.clear();
                result.error = "Could not read " + path + ": " + detail::ErrorText(error);
                return result;
            }
            if (count == 0) {
                break;
            }
            // The file may grow while it is read.
            if (static_cast<std::size_t>(count) > maxBytes - result.text.size()) {
                // The text never exceeds maxBytes, so the subtraction above cannot wrap. With a
                // limit of 10 and 8 bytes held, 2 more fit and 3 are refused.
                return tooLarge();
            }
            result.text.append(buffer, static_cast<std::size_t>(count));
        }
    } catch (const std::exception& error) {
        ::close(fd);
        result.status = ReadStatus::Unreadable;
        result.text.clear();
        result.error = "Could not read " + path + ": " + error.what();
        return result;
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

namespace {

// Writes `text` to a fresh temporary file and renames it over `path`. `temp` is set as soon as
// the temporary file exists, so the caller can remove it whatever step failed.
FileResult WriteThenRename(FileSystem& files, const std::string& path, std::string_view text,
                           std::string& temp) {
    // Shared by all threads, so two writes of the same path get different temporary names; the pid
    // separates processes.
    static std::atomic<unsigned> counter{0};
    const std::string folder = detail::ParentFolder(path);
    // The temporary file sits in the target's folder because rename cannot cross file systems. For
    // "data/a.json" a name looks like "data/.a.json.tmp-123-0".
    const std::string prefix =
        folder + "/." + detail::BaseName(path) + ".tmp-" + std::to_string(::getpid()) + "-";

    FileSystem::Handle handle = -1;
    // Starts as EEXIST so that the loop is entered; other errors end it at once, and after 16
    // taken names EEXIST itself is reported.
    int error = EEXIST;
    // A temporary name can only be taken by a leftover of an earlier process with our pid.
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        temp = prefix + std::to_string(counter++);
        error = files.CreateNew(temp, handle);
    }
    if (error != 0) {
        // Nothing was created here, and the name may belong to another file, so the caller must
        // not remove it.
        temp.clear();
        return FileResult::Failure("Could not write " + path + ": creating a temporary file in " +
                                   folder + " failed: " + detail::ErrorText(error));
    }

    // `temp` stays set on these paths, which is what makes the caller delete the unfinished file.
    auto fail = [&](const char* step, int stepError) {
        return FileResult::Failure("Could not write " + path + ": " + step +
                                   " failed: " + detail::ErrorText(stepError));
    };
    if ((error = files.Write(handle, text)) != 0) {
        files.Close(handle);
        return fail("write", error);
    }
    if ((error = files.Flush(handle)) != 0) {
        files.Close(handle);
        return fail("flush", error);
    }
    // Comes after Flush, which hands over the bytes, and before Rename: otherwise a power cut
    // could leave the target's name on incomplete contents.
    if ((error = files.Sync(handle)) != 0) {
        files.Close(handle);
        return fail("fsync", error);
    }
    // An error here also stops the rename, but Close is not repeated because the handle is already
    // gone.
    if ((error = files.Close(handle)) != 0) {
        return fail("close", error);
    }
    if ((error = files.Rename(temp, path)) != 0) {
        return fail("rename", error);
    }
    // The temporary name no longer exists after the rename, so there is nothing left to remove.
    temp.clear();

    // The new contents are in place; only their survival of a power cut is in doubt.
    if ((error = files.SyncDirectory(folder)) != 0) {
        Logger::LogWarning("[Persistence] Wrote " + path +
                           " but could not sync its folder: " + detail::ErrorText(error));
    }
    return FileResult::Success();
}

}  // namespace

FileResult WriteTextFileAtomic(const std::string& path, std::string_view text) {
    if (path.empty()) {
        return FileResult::Failure("Could not write a file: the path is empty");
    }
    // Fetched once, so the cleanup below uses the same file system as the write.
    FileSystem& files = ActiveFileSystem();
    // Lives outside the try block so that the name is still known after an exception.
    std::string temp;
    FileResult result;
    try {
        result = WriteThenRename(files, path, text, temp);
    } catch (const std::exception& error) {
        result = FileResult::Failure("Could not write " + path + ": " + error.what());
    }
    if (!temp.empty()) {
        // The outcome is ignored, so the caller sees the error that stopped the write and not one
        // from the cleanup.
        files.Remove(temp);
    }
    if (result.ok) {
        // Also reached when only the folder sync failed, since that counts as a successful write.
        detail::RunAfterWriteHook(path);
    }
    return result;
}

}  // namespace platform
