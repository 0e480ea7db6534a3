#include <cerrno>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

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
    if (folder.empty()) {
        return std::string(name);
    }
    if (folder == "/") {
        return "/" + std::string(name);
    }
    return folder + "/" + std::string(name);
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
    return ProbeWritable(folder);
}

}  // namespace platform
