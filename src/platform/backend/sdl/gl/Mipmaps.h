// Mipmap levels made on the CPU: a software GL (llvmpipe, as under Xvfb) compiles a shader
// for the first glGenerateMipmap of a process, which costs the start-up more than halving
// the pictures here does.
#pragma once

#include <cstdint>
#include <vector>

namespace pm {

class Mipmaps {
public:
    // The next smaller level of an RGBA8 picture, sized as GL sizes it (each side halved,
    // rounded down, at least 1); each texel the rounded mean of the up to four it covers.
    static std::vector<uint8_t> HalveRgba(const uint8_t* pixels, int width, int height,
                                          int& outWidth, int& outHeight);
};

}  // namespace pm
