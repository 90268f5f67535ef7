// Reads the frame drawn so far from the default framebuffer of the current GL context, for
// screenshots; shared by the native and the browser window.
#pragma once

#include <cstdint>
#include <vector>

namespace pm {

class GlFrameReader {
public:
    // RGBA rows from the top; false (and a logged warning) when GL reports an error.
    static bool Read(int width, int height, std::vector<uint8_t>& rgba);
};

}  // namespace pm
