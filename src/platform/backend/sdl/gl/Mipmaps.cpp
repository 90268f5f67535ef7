#include "platform/backend/sdl/gl/Mipmaps.h"

#include <algorithm>
#include <cstddef>

namespace pm {

std::vector<uint8_t> Mipmaps::HalveRgba(const uint8_t* pixels, int width, int height, int& outWidth,
                                        int& outHeight) {
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(pixels[(static_cast<size_t>(y) * width + x) * 4 + c]);
    };
    for (int y = 0; y < outHeight; ++y) {
        // A side of 1 reads its one row or column twice; an odd last one is left out, as a
        // two-by-two box filter does.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < outWidth; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < 4; ++c) {
                int sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                out[(static_cast<size_t>(y) * outWidth + x) * 4 + c] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

}  // namespace pm
