#pragma once

#include <string>

namespace platform {

/// A problem found while loading an asset: where it is and what is wrong with it.
struct SpriteError {
    std::string file;
    int line = 0;  ///< 1-based; 0 when the problem is with the file as a whole
    std::string reason;

    /// "file:line: reason", the form editors and terminals link to.
    std::string ToString() const {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
    }
};

}  // namespace platform
