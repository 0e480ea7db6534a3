#include "platform/screenshot.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/log.h"

// Private to this file, so that another copy of stb in the process cannot clash with ours;
// the writers we do not call are then unused statics.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

static_assert(sizeof(Color32) == 4, "the framebuffer must be tightly packed RGBA bytes");

bool WritePng(const Framebuffer& framebuffer, const std::string& path) {
    if (framebuffer.Width() <= 0 || framebuffer.Height() <= 0) {
        Logger::LogError("[Screenshot] Nothing to write to " + path + ": the framebuffer is empty");
        return false;
    }
    // Encode in memory first: stb's own file writer does not notice a failed write.
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, framebuffer.Width(), framebuffer.Height(), 4,
                               framebuffer.Pixels().data(), framebuffer.Width() * 4) == 0) {
        Logger::LogError("[Screenshot] Cannot encode " + path);
        return false;
    }
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        out.close();
    }
    if (!out) {
        const char* why = errno != 0 ? std::strerror(errno) : "write failed";
        Logger::LogError("[Screenshot] Cannot write " + path + ": " + why);
        return false;
    }
    return true;
}

}  // namespace platform
