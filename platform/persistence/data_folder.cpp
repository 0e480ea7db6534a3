#include <cerrno>
#include <chrono>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/persistence/file_util.h"

namespace platform {
namespace {

std::string& FolderPath() {
    static std::string path;
    return path;
}

// Creating, writing and removing a file is the only sure test: access(W_OK) says yes to
// root on a read-only mount and says nothing about a full disk.
FileResult ProbeWritable(const std::string& folder) {
    const std::string probe = folder + "/.write-probe-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return FileResult::Failure("Data folder " + folder +
                                   " is not writable: " + detail::ErrorText(errno));
    }
    const char byte = '\n';
    int error = ::write(fd, &byte, 1) == 1 ? 0 : (errno != 0 ? errno : EIO);
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    ::unlink(probe.c_str());
    if (error != 0) {
        return FileResult::Failure("Data folder " + folder +
                                   " is not writable: " + detail::ErrorText(error));
    }
    return FileResult::Success();
}

// ".<name>.tmp-<pid>-<count>", the names WriteTextFileAtomic gives its temporary files.
bool IsTemporaryName(const std::string& name) {
    const std::size_t tag = name.rfind(".tmp-");
    if (name.empty() || name[0] != '.' || tag == std::string::npos || tag == 0) {
        return false;
    }
    const std::string rest = name.substr(tag + 5);
    const std::size_t dash = rest.find('-');
    auto digits = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    return dash != std::string::npos && digits(rest.substr(0, dash)) &&
           digits(rest.substr(dash + 1));
}

// A writer killed between creating its temporary file and the rename leaves the file behind.
// Only old ones go: a young one may belong to a second copy of the game writing right now.
void RemoveStaleTemporaryFiles(const std::string& folder) {
    using Clock = std::filesystem::file_time_type::clock;
    const auto cutoff = Clock::now() - std::chrono::minutes(1);
    std::error_code error;
    // Stepping with an error code: a range-for's ++ throws when a step fails, which would
    // escape start-up for the sake of a clean-up.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name)) {
            continue;
        }
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entry.last_write_time(entryError) > cutoff ||
            entryError) {
            continue;
        }
        if (std::filesystem::remove(entry.path(), entryError)) {
            Logger::Log("[Persistence] Removed unfinished write " + entry.path().string());
        }
    }
}

}  // namespace

void DataFolder::SetPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    FolderPath() = std::move(path);
}

const std::string& DataFolder::Path() {
    return FolderPath();
}

std::string DataFolder::FilePath(std::string_view name) {
    const std::string& folder = FolderPath();
    std::string path = folder;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path.append(name);
    return path;
}

FileResult DataFolder::EnsureExists() {
    const std::string& folder = FolderPath();
    if (folder.empty()) {
        return FileResult::Failure("No data folder was set");
    }
    try {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            return FileResult::Failure("Could not create data folder " + folder + ": " +
                                       error.message());
        }
        if (!std::filesystem::is_directory(folder, error)) {
            return FileResult::Failure("Data folder " + folder + " is not a folder");
        }
    } catch (const std::exception& error) {
        return FileResult::Failure("Could not create data folder " + folder + ": " + error.what());
    }
    FileResult writable = ProbeWritable(folder);
    if (writable) {
        RemoveStaleTemporaryFiles(folder);
    }
    return writable;
}

}  // namespace platform
