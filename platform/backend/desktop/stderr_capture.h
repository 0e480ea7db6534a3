#pragma once

#include <string>

namespace platform {

/// Holds back what is written to the process's standard error (file descriptor 2) between its
/// construction and Release(): system libraries opened on our behalf (the sound library probing
/// for a card that is not there) print lines a player cannot act on. Single-threaded use only;
/// nothing else may print meanwhile that must be seen at once.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// Restores standard error and returns what was held back (also when called again: "").
    std::string Release();

private:
    int saved_ = -1;
    int held_ = -1;
};

}  // namespace platform
