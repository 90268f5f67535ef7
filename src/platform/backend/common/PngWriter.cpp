/*
 * Checks the buffer against the picture's size, then lets stb_image_write encode it, logging the
 * path on either failure.
 */
#include "platform/backend/common/PngWriter.h"

// Static: another part of the program may carry its own copy of the writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/core/Log.h"

namespace pm {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // The signs are tested first because a negative size cast to size_t becomes huge; a 2x3
    // picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("screenshot: " + std::to_string(rgba.size()) + " bytes are not a " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA picture; " + path +
                   " not written");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace pm
