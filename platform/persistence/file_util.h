#pragma once

#include <string>

namespace platform::detail {

/// "No such file or directory (errno 2)": the system's reason for an errno value.
std::string ErrorText(int error);
/// The folder holding `path` ("." for a bare name).
std::string ParentFolder(const std::string& path);
/// The last part of `path`.
std::string BaseName(const std::string& path);
/// Calls the after-write hook, if any, catching whatever it throws.
void RunAfterWriteHook(const std::string& path);

}  // namespace platform::detail
