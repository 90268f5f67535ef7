// Writes RGBA pixels (rows from the top) as a PNG file: screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pm {

// False, with the path in the log, when the pixels do not fill width x height or the file
// cannot be written.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace pm
