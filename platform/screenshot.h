#pragma once

#include <string>

#include "platform/framebuffer.h"

namespace platform {

/// Writes the framebuffer as an RGBA PNG. Returns false, and logs why, if the file cannot
/// be written; never throws.
bool WritePng(const Framebuffer& framebuffer, const std::string& path);

}  // namespace platform
