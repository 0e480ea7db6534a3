/*
 * Preserves a data file's contents under a new name beside it, either by writing given bytes there
 * or by renaming the file itself. Both ways first pick a free name stamped with the current UTC
 * second, then work through the active file system. Each failure is logged and comes back as an
 * empty string, as does an exception derived from std::exception, so callers test the result with
 * empty().
 */
#include <cerrno>
#include <exception>
#include <string>

#include <sys/stat.h>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/persistence.h"
#include "platform/persistence/file_system.h"
#include "platform/persistence/file_util.h"

namespace platform {
namespace {

// lstat does not follow links, so a dangling symbolic link also counts as a taken name.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A free "<path>.corrupt-<stamp>[-N]" name, or "" when a thousand are taken.
std::string AsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + FormatFileStamp(UtcNow());
    std::string aside = base;
    // rename() would silently replace an earlier copy from the same second.
    for (int suffix = 2; Exists(aside); ++suffix) {
        // Names run from base through base-2 up to base-1000; reaching 1001 means that the last of
        // these thousand was taken too.
        if (suffix > 1000) {
            Logger::LogError("[Persistence] Could not keep " + path +
                             " aside: too many copies named " + base);
            return {};
        }
        aside = base + "-" + std::to_string(suffix);
    }
    return aside;
}

}  // namespace

std::string KeepCopyAside(const std::string& path, std::string_view bytes) {
    try {
        const std::string aside = AsideName(path);
        if (aside.empty()) {
            return {};
        }
        // The atomic write runs the after-write hook for the copy, so it is not called here as it
        // is in MoveAside.
        if (FileResult written = WriteTextFileAtomic(aside, bytes); !written) {
            Logger::LogError("[Persistence] Could not keep a copy of " + path + ": " +
                             written.error);
            return {};
        }
        Logger::LogWarning("[Persistence] Kept a copy of " + path + " as " + aside);
        return aside;
    } catch (const std::exception& error) {
        Logger::LogError("[Persistence] Could not keep a copy of " + path + ": " + error.what());
        return {};
    }
}

std::string MoveAside(const std::string& path) {
    try {
        const std::string aside = AsideName(path);
        if (aside.empty()) {
            return {};
        }
        FileSystem& files = ActiveFileSystem();
        if (int error = files.Rename(path, aside); error != 0) {
            Logger::LogError("[Persistence] Could not move " + path + " aside to " + aside + ": " +
                             detail::ErrorText(error));
            return {};
        }
        // The rename has already taken effect, so a failed folder sync is only logged and the new
        // name is still returned.
        if (int error = files.SyncDirectory(detail::ParentFolder(path)); error != 0) {
            Logger::LogWarning("[Persistence] Moved " + path +
                               " but could not sync its folder: " + detail::ErrorText(error));
        }
        Logger::LogWarning("[Persistence] Moved unusable file " + path + " aside to " + aside);
        detail::RunAfterWriteHook(aside);
        return aside;
    } catch (const std::exception& error) {
        Logger::LogError("[Persistence] Could not move " + path + " aside: " + error.what());
        return {};
    }
}

}  // namespace platform
