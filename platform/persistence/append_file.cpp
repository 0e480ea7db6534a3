/*
 * Appends text to a regular file, first renaming one that has reached the size limit. The path is
 * checked before opening, to refuse folders and devices and to learn the size, and the open
 * descriptor is checked again because the path may have changed in between. The after-write hook
 * runs only once the file has closed without error.
 */
#include <cerrno>
#include <cstdint>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/persistence.h"
#include "platform/persistence/file_util.h"

namespace platform {
namespace {

// "events.jsonl" becomes "events.1.jsonl": the older file keeps the kind of the newer.
std::string OlderPath(const std::string& path) {
    const std::string name = detail::BaseName(path);
    const std::size_t dot = name.find_last_of('.');
    // Only a dot inside the file name counts, not one in a folder. For "/d/events.jsonl" the cut
    // is 15 - 12 + 6 = 9, just before ".jsonl". With no dot, or only a leading one, ".1" goes at
    // the end: ".log" becomes ".log.1".
    const std::size_t cut =
        path.size() - name.size() + (dot == std::string::npos || dot == 0 ? name.size() : dot);
    return path.substr(0, cut) + ".1" + path.substr(cut);
}

std::string NotRegular(const struct stat& info) {
    return S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
}

}  // namespace

FileResult AppendTextFile(const std::string& path, std::string_view text, std::size_t rotateBytes) {
    if (path.empty()) {
        return FileResult::Failure("Could not append to a file: the path is empty");
    }
    struct stat info {};
    // A failed stat is not reported here: open then creates the missing file or gives the reason.
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return FileResult::Failure("Could not append to " + path + ": " + NotRegular(info));
        }
        // A rotation that fails leaves the file growing; the line itself still counts more.
        if (static_cast<std::uintmax_t>(info.st_size) >= rotateBytes) {
            ::rename(path.c_str(), OlderPath(path).c_str());
        }
    }
    // Non-blocking, so that a FIFO put at the path since cannot hold the game.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        return FileResult::Failure("Could not append to " + path + ": " + detail::ErrorText(errno));
    }
    if (::fstat(fd, &info) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return FileResult::Failure("Could not append to " + path + ": " + detail::ErrorText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileResult::Failure("Could not append to " + path + ": " + NotRegular(info));
    }
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            return FileResult::Failure("Could not append to " + path + ": " +
                                       detail::ErrorText(error));
        }
        // A write may take only part of the text; the loop goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) {
        return FileResult::Failure("Could not append to " + path + ": " + detail::ErrorText(errno));
    }
    detail::RunAfterWriteHook(path);
    return FileResult::Success();
}

}  // namespace platform
