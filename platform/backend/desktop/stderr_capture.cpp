/*
 * Points descriptor 2 at an unlinked temporary file on construction; release points it back and
 * returns the file's text. Both descriptors at -1 mean nothing is held, which makes a second
 * release harmless.
 */
#include "platform/backend/desktop/stderr_capture.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

StderrCapture::StderrCapture() {
    char name[] = "/tmp/tilerun-stderr-XXXXXX";
    held_ = ::mkstemp(name);
    if (held_ < 0)
        return;
    ::unlink(name);
    // Text already buffered must leave through the old descriptor, or it would land in the
    // capture.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(held_, STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            ::close(saved_);
        ::close(held_);
        saved_ = held_ = -1;
    }
}

StderrCapture::~StderrCapture() {
    Release();
}

std::string StderrCapture::Release() {
    if (held_ < 0)
        return {};
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::string text;
    if (::lseek(held_, 0, SEEK_SET) == 0) {
        char buffer[4096];
        ssize_t count = 0;
        while ((count = ::read(held_, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(held_);
    saved_ = held_ = -1;
    return text;
}

}  // namespace platform
